// What liquidar reads and writes at its edges: any input read once (standard
// input, "-", a FIFO, an endless line), the PDF folder and the file of every
// page (links, special files, files of an earlier run), a page that cannot be
// written, and a signal in the middle of a run.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "tests/liquidar/proceso.h"

extern char **environ;

namespace {

using namespace prueba;

// The files of a folder, hidden ones too, sorted.
QStringList archivosen(const QString &carpeta)
{
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot,
                                   QDir::Name);
}

// A whole PDF file ends with its end-of-file mark.
bool pdfentero(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray bytes = f.readAll();
    return bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF");
}

std::string leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("(no se pudo leer)");
}

// --- Standard input, "-", FIFOs, long lines ----------------------------------

TEST(LiquidarEntrada, GuionEsLaEntradaEstandar)
{
    const ejecucion e = correr({"--locale", "es_AR", "-"}, ejemplo + "\n");
    EXPECT_EQ(e.estado, 0) << e.errores;
    EXPECT_EQ(sinfecha(e.salida), conlinea(1, ejemplojson) + "\n");
}

// Every output object carries its input line; a blank line gives nothing
// but is counted.
TEST(LiquidarEntrada, CadaSalidaLlevaSuLinea)
{
    const ejecucion e = correr({"--locale", "es_AR"}, ejemplo + "\n\n   \n{\"zona\":9}\n" + ejemplo + "\n");
    EXPECT_EQ(e.estado, 1);
    const std::vector<std::string> l = lineas(sinfecha(e.salida));
    ASSERT_EQ(l.size(), 3u) << e.salida;
    EXPECT_EQ(l[0], conlinea(1, ejemplojson));
    EXPECT_EQ(l[1], R"({"linea": 4, "error": "\"zona\": 9 debe ser un número entero de -1 a 4"})");
    EXPECT_EQ(l[2], conlinea(5, ejemplojson));
}

// A line longer than 16 MiB is one error naming its number; the lines
// around it are read, and the run goes on.
TEST(LiquidarEntrada, LineaDemasiadoLarga)
{
    const std::string larga(17u << 20, 'x');
    const ejecucion e = correr({"--locale", "es_AR"}, ejemplo + "\n" + larga + "\n" + ejemplo + "\n");
    EXPECT_EQ(e.estado, 1);
    EXPECT_EQ(e.errores, "");
    const std::vector<std::string> l = lineas(sinfecha(e.salida));
    ASSERT_EQ(l.size(), 3u) << e.salida.substr(0, 300);
    EXPECT_EQ(l[0], conlinea(1, ejemplojson));
    EXPECT_EQ(l[1], R"({"linea": 2, "error": "La línea tiene más de 16 MiB: no se lee"})");
    EXPECT_EQ(l[2], conlinea(3, ejemplojson));
}

// The same limit for a row of a CSV table, a quoted cell included: the row
// is an error of its own, and the rows after it are read.
TEST(LiquidarEntrada, FilaCsvDemasiadoLarga)
{
    const std::string larga = "\"" + std::string(17u << 20, 'x') + "\";cargo;604";
    const ejecucion e = correr({"--locale", "es_AR", "--entrada", "csv"},
                               "docente;basecalculo;codigocargo\nAna;cargo;604\n" + larga + "\nEva;cargo;604\n");
    EXPECT_EQ(e.estado, 1);
    EXPECT_EQ(e.errores, "");
    const std::vector<std::string> l = lineas(sinfecha(e.salida));
    ASSERT_EQ(l.size(), 3u) << e.salida.substr(0, 300);
    EXPECT_EQ(l[0].rfind(R"({"linea": 2, "cabecera": {"docente": "Ana", )", 0), 0u) << l[0];
    EXPECT_EQ(l[1], R"({"linea": 3, "error": "Fila 3: la fila tiene más de 16 MiB: no se lee"})");
    EXPECT_EQ(l[2].rfind(R"({"linea": 4, "cabecera": {"docente": "Eva", )", 0), 0u) << l[2];
}

// An endless line (/dev/zero made into letters) is read with bounded memory:
// under a limit of 256 MiB of address space liquidar keeps reading, without
// dying. (/dev/zero itself is not text: it ends the run at once.)
TEST(LiquidarEntrada, LineaSinFinConMemoriaAcotada)
{
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer reserves far more address space than the limit at start.
    GTEST_SKIP() << "con AddressSanitizer el límite de memoria no se puede poner";
#endif
    QProcess letras;
    QProcess p;
    letras.setStandardInputFile(QStringLiteral("/dev/zero"));
    letras.setStandardOutputProcess(&p);
    p.setChildProcessModifier([] {
        rlimit limite{};
        limite.rlim_cur = limite.rlim_max = rlim_t{256} << 20;
        ::setrlimit(RLIMIT_AS, &limite);
    });
    letras.start(QStringLiteral("tr"), {"\\000", "x"});
    p.start(QStringLiteral(LIQUIDAR_PROGRAMA), {"--locale", "es_AR"});
    ASSERT_TRUE(letras.waitForStarted());
    ASSERT_TRUE(p.waitForStarted());
    EXPECT_FALSE(p.waitForFinished(3000)) << p.readAllStandardError().toStdString();
    EXPECT_EQ(p.state(), QProcess::Running);
    p.kill();
    p.waitForFinished(10000);
    letras.kill();
    letras.waitForFinished(10000);
}

// A FIFO is read once: with --pdf the run ends, with every page.
TEST(LiquidarEntrada, FifoConPaginas)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString fifo = carpeta.filePath(QStringLiteral("planilla"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QProcess escritor;
    escritor.start(QStringLiteral("sh"),
                   {"-c", QStringLiteral("printf '%s\\n%s\\n' '%1' '%1' > '%2'")
                              .arg(QString::fromStdString(ejemplo), fifo)});
    ASSERT_TRUE(escritor.waitForStarted());
    const QString destino = carpeta.filePath(QStringLiteral("recibos"));
    QProcess p;
    p.start(QStringLiteral(LIQUIDAR_PROGRAMA), {"--locale", "es_AR", "--pdf", destino, fifo});
    ASSERT_TRUE(p.waitForStarted());
    const bool termino = p.waitForFinished(30000);
    if (!termino) {
        p.kill();
        p.waitForFinished();
    }
    escritor.waitForFinished(5000);
    ASSERT_TRUE(termino) << "liquidar sigue esperando la FIFO";
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(archivosen(destino), (QStringList{"0001-ana.pdf", "0002-ana.pdf"}));
}

// From standard input as from a file, every page number has the digits of
// the largest: page 1 of 10 001 lines sorts before page 10 001.
TEST(LiquidarEntrada, NumerosDeIgualAnchoDesdeLaEntradaEstandar)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    std::string entrada = ejemplo + "\n" + repetida("{}\n", 9999);
    entrada += R"({"docente":"Bea","basecalculo":"horassup","numerohorassup":"4"})" "\n";
    const QString destino = carpeta.filePath(QStringLiteral("recibos"));
    const ejecucion e = correr({"--locale", "es_AR", "--pdf", destino}, entrada);
    EXPECT_EQ(e.estado, 1);
    EXPECT_EQ(archivosen(destino), (QStringList{"00001-ana.pdf", "10001-bea.pdf"}));
}

// --- Options --------------------------------------------------------------------

struct casorepetida {
    const char *nombre;
    QStringList argumentos;
    std::string mensaje;
};

class OpcionRepetida : public testing::TestWithParam<casorepetida> {};

TEST_P(OpcionRepetida, EsUnErrorDeLaLlamada)
{
    const casorepetida &c = GetParam();
    const ejecucion e = correr(c.argumentos, ejemplo + "\n");
    EXPECT_EQ(e.estado, 2);
    EXPECT_EQ(e.salida, "");
    EXPECT_EQ(e.errores, c.mensaje + "\nProbá «liquidar --help» para ver cómo se usa.\n");
}

INSTANTIATE_TEST_SUITE_P(
    Liquidar, OpcionRepetida,
    testing::Values(
        casorepetida{"pdf", {"--pdf", "/tmp/a", "--pdf", "/tmp/b"}, "liquidar: la opción «--pdf» aparece más de una vez"},
        casorepetida{"formato", {"--formato", "json", "--formato", "texto"},
                     "liquidar: la opción «--formato» aparece más de una vez"},
        casorepetida{"locale", {"--locale", "es_AR", "--locale", "en_US"},
                     "liquidar: la opción «--locale» aparece más de una vez"},
        casorepetida{"reemplazar_sin_pdf", {"--reemplazar"},
                     "liquidar: «--reemplazar» va con «--pdf CARPETA», «--pdf-planilla ARCHIVO.pdf» o "
                     "«--xlsx ARCHIVO.xlsx»"}),
    [](const testing::TestParamInfo<casorepetida> &i) { return std::string(i.param.nombre); });

// --- The PDF folder ----------------------------------------------------------------

// What stands at the name of the first page before the run.
enum class ocupante { enlace, fifo, carpeta, pdfanterior };

// Which file the occupant stands in the way of: the first page, the first
// page of a line that gives its period, the file of every page; or the first
// page's name without the period, while the line gives one (another month).
enum class blanco { pagina, conperiodo, planilla, otromes };

struct casocarpeta {
    const char *nombre;
    ocupante que;
    bool reemplazar;
    int estado;
    std::string mensaje;  // a piece of standard error; empty: nothing
    blanco donde = blanco::pagina;
};

// The example with the month it pays.
std::string conperiodo(std::string linea)
{
    linea.insert(linea.size() - 1, R"(,"periodo":"03/2010")");
    return linea;
}

class CarpetaPdf : public testing::TestWithParam<casocarpeta> {};

// Nothing at a page's name is followed, opened or replaced unless
// --reemplazar allows a regular file; a refused call computes nothing.
TEST_P(CarpetaPdf, NadaSeSigueNiSePisa)
{
    const casocarpeta &c = GetParam();
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString destino = carpeta.filePath(QStringLiteral("recibos"));
    ASSERT_TRUE(QDir().mkpath(destino));
    const QString nombre = c.donde == blanco::conperiodo ? QStringLiteral("0001-ana-2010-03.pdf")
                           : c.donde == blanco::planilla ? QStringLiteral("planilla.pdf")
                                                         : QStringLiteral("0001-ana.pdf");
    const QString pagina = QDir(destino).filePath(nombre);
    const QString ajeno = carpeta.filePath(QStringLiteral("ajeno.txt"));
    ASSERT_TRUE(escribirarchivo(ajeno, "no tocar"));
    switch (c.que) {
    case ocupante::enlace:
        ASSERT_TRUE(QFile::link(ajeno, pagina));
        break;
    case ocupante::fifo:
        ASSERT_EQ(::mkfifo(QFile::encodeName(pagina).constData(), 0600), 0);
        break;
    case ocupante::carpeta:
        ASSERT_TRUE(QDir().mkpath(pagina));
        break;
    case ocupante::pdfanterior:
        ASSERT_TRUE(escribirarchivo(pagina, "el recibo del mes pasado"));
        break;
    }
    QStringList argumentos{"--locale", "es_AR"};
    if (c.donde == blanco::planilla) {
        argumentos << QStringLiteral("--pdf-planilla") << pagina;
    } else {
        argumentos << QStringLiteral("--pdf") << destino;
    }
    if (c.reemplazar) {
        argumentos << QStringLiteral("--reemplazar");
    }
    const std::string ana = c.donde == blanco::conperiodo || c.donde == blanco::otromes ? conperiodo(ejemplo) : ejemplo;
    const ejecucion e = correr(argumentos, ana + "\n" + R"({"docente":"Bea","basecalculo":"horassup","numerohorassup":"4"})" "\n");
    EXPECT_TRUE(e.normal);
    EXPECT_EQ(e.estado, c.estado) << e.errores;
    if (c.mensaje.empty()) {
        EXPECT_EQ(e.errores, "");
    } else {
        EXPECT_NE(e.errores.find(c.mensaje), std::string::npos) << e.errores;
    }
    EXPECT_EQ(leer(ajeno), "no tocar");
    const QFileInfo info(pagina);
    if (c.estado != 0) {
        EXPECT_EQ(e.salida, "");  // refused before anything was computed
        EXPECT_EQ(archivosen(destino), QStringList{nombre});
    }
    switch (c.que) {
    case ocupante::enlace:
        EXPECT_TRUE(info.isSymLink());
        break;
    case ocupante::fifo: {
        struct stat datos {};
        ASSERT_EQ(::lstat(QFile::encodeName(pagina).constData(), &datos), 0);
        EXPECT_TRUE(S_ISFIFO(datos.st_mode));
        break;
    }
    case ocupante::carpeta:
        EXPECT_TRUE(info.isDir());
        break;
    case ocupante::pdfanterior:
        if (c.donde == blanco::otromes) {
            // Another month's page is not in the way.
            EXPECT_EQ(leer(pagina), "el recibo del mes pasado");
            EXPECT_TRUE(pdfentero(QDir(destino).filePath(QStringLiteral("0001-ana-2010-03.pdf"))));
            EXPECT_EQ(archivosen(destino), (QStringList{"0001-ana-2010-03.pdf", "0001-ana.pdf", "0002-bea.pdf"}));
        } else if (c.reemplazar) {
            EXPECT_TRUE(pdfentero(pagina));
            EXPECT_EQ(archivosen(destino), c.donde == blanco::planilla ? QStringList{nombre}
                                                                       : (QStringList{nombre, "0002-bea.pdf"}));
        } else {
            EXPECT_EQ(leer(pagina), "el recibo del mes pasado");
        }
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Liquidar, CarpetaPdf,
    testing::Values(
        casocarpeta{"enlace_simbolico", ocupante::enlace, false, 2, "no es un archivo común"},
        casocarpeta{"enlace_simbolico_con_reemplazar", ocupante::enlace, true, 2, "no es un archivo común"},
        casocarpeta{"fifo", ocupante::fifo, false, 2, "no es un archivo común"},
        casocarpeta{"fifo_con_reemplazar", ocupante::fifo, true, 2, "no es un archivo común"},
        casocarpeta{"carpeta", ocupante::carpeta, true, 2, "no es un archivo común"},
        casocarpeta{"pdf_anterior", ocupante::pdfanterior, false, 2,
                    "liquidar: 1 de las páginas PDF ya existe en «"},
        casocarpeta{"pdf_anterior_con_reemplazar", ocupante::pdfanterior, true, 0, ""},
        casocarpeta{"pdf_anterior_del_mismo_mes", ocupante::pdfanterior, false, 2,
                    "liquidar: 1 de las páginas PDF ya existe en «", blanco::conperiodo},
        casocarpeta{"pdf_anterior_del_mismo_mes_con_reemplazar", ocupante::pdfanterior, true, 0, "",
                    blanco::conperiodo},
        casocarpeta{"enlace_simbolico_del_mismo_mes", ocupante::enlace, true, 2, "no es un archivo común",
                    blanco::conperiodo},
        casocarpeta{"pdf_de_otro_mes", ocupante::pdfanterior, false, 0, "", blanco::otromes},
        casocarpeta{"planilla_enlace_simbolico", ocupante::enlace, false, 2, "no es un archivo común",
                    blanco::planilla},
        casocarpeta{"planilla_enlace_simbolico_con_reemplazar", ocupante::enlace, true, 2, "no es un archivo común",
                    blanco::planilla},
        casocarpeta{"planilla_fifo_con_reemplazar", ocupante::fifo, true, 2, "no es un archivo común",
                    blanco::planilla},
        casocarpeta{"planilla_carpeta", ocupante::carpeta, true, 2, "planilla.pdf»: es una carpeta\n",
                    blanco::planilla},
        casocarpeta{"planilla_anterior", ocupante::pdfanterior, false, 2,
                    "planilla.pdf»: ya existe y se reemplazaría; no se calculó nada", blanco::planilla},
        casocarpeta{"planilla_anterior_con_reemplazar", ocupante::pdfanterior, true, 0, "", blanco::planilla}),
    [](const testing::TestParamInfo<casocarpeta> &i) { return std::string(i.param.nombre); });

// --- Pages that cannot be written, and signals ---------------------------------

// What a run writes into the folder "recibos": a page for each line (the
// folder made by liquidar), or the file of every page (in a folder already
// there).
enum class escritura { paginas, planilla };

std::string nombreescritura(escritura que) { return que == escritura::paginas ? "paginas" : "planilla"; }

// The options of a run writing into `destino` as `que` says.
QStringList opcionespdf(escritura que, const QString &destino)
{
    if (que == escritura::paginas) {
        return {QStringLiteral("--pdf"), destino};
    }
    return {QStringLiteral("--pdf-planilla"), QDir(destino).filePath(QStringLiteral("planilla.pdf"))};
}

// A file size limit (as a full disk would): status 2, the file and the cause
// named, and no partial or temporary file left. Pages stop the run at the
// first that does not fit; the file of every page is written at the end or
// not at all, after the receipts.
struct casollena {
    escritura que;
    std::string archivo;  // the file named, in the folder
    std::string antes;    // the message before the file's name
    std::string despues;  // and after it
    std::string salida;   // a piece of standard output; empty: not looked at
};

class DiscoLleno : public testing::TestWithParam<casollena> {};

TEST_P(DiscoLleno, NoDejaArchivosRotos)
{
    const casollena &c = GetParam();
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString destino = carpeta.filePath(QStringLiteral("recibos"));
    if (c.que == escritura::planilla) {
        ASSERT_TRUE(QDir().mkpath(destino));
    }
    const QString planilla = carpeta.filePath(QStringLiteral("planilla.jsonl"));
    ASSERT_TRUE(escribirarchivo(planilla, ejemplo + "\n" + ejemplo + "\n" + ejemplo + "\n"));
    QProcess p;
    p.setChildProcessModifier([] {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limite{};
        ::getrlimit(RLIMIT_FSIZE, &limite);
        limite.rlim_cur = 8000;  // room for the input, not for a page
        ::setrlimit(RLIMIT_FSIZE, &limite);
    });
    p.start(QStringLiteral(LIQUIDAR_PROGRAMA),
            QStringList{"--locale", "es_AR"} + opcionespdf(c.que, destino) + QStringList{planilla});
    ASSERT_TRUE(p.waitForStarted());
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 2);
    const std::string errores = p.readAllStandardError().toStdString();
    EXPECT_NE(errores.find(c.antes + QDir(destino).filePath(QString::fromStdString(c.archivo)).toStdString() +
                           c.despues),
              std::string::npos)
        << errores;
    const std::string salida = p.readAllStandardOutput().toStdString();
    if (!c.salida.empty()) {
        EXPECT_NE(salida.find(c.salida), std::string::npos) << salida;
    }
    EXPECT_EQ(archivosen(destino), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(
    Liquidar, DiscoLleno,
    testing::Values(casollena{escritura::paginas, "0001-ana.pdf", "liquidar: no se pudo escribir la página PDF «",
                              "» de la línea 1: el archivo supera el tamaño permitido", ""},
                    casollena{escritura::planilla, "planilla.pdf", "liquidar: no se pudo escribir la planilla PDF «",
                              "»: el archivo supera el tamaño permitido", R"({"linea": 3, "cabecera": )"}),
    [](const testing::TestParamInfo<casollena> &i) { return nombreescritura(i.param.que); });

// Whether the run is well into its writing: five pages in the folder, or the
// temporary file of every page past 100 000 bytes.
bool avanzada(escritura que, const QString &destino)
{
    if (que == escritura::paginas) {
        return QDir(destino).entryList(QDir::Files).size() >= 5;
    }
    for (const QFileInfo &f : QDir(destino).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (f.size() > 100000) {
            return true;
        }
    }
    return false;
}

// SIGINT or SIGTERM in the middle of a run: the program ends by that signal,
// and no temporary file remains. Every page left in the folder is whole; of
// the file of every page, nothing is left, whole or not.
class SenalEnMedio : public testing::TestWithParam<std::tuple<escritura, int>> {};

TEST_P(SenalEnMedio, SoloQuedanPdfEnteros)
{
    const auto [que, senal] = GetParam();
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString destino = carpeta.filePath(QStringLiteral("recibos"));
    if (que == escritura::planilla) {
        ASSERT_TRUE(QDir().mkpath(destino));
    }
    const QString planilla = carpeta.filePath(QStringLiteral("planilla.jsonl"));
    // Enough pages that the run is still writing when the signal comes.
    ASSERT_TRUE(escribirarchivo(planilla, repetida(ejemplo + "\n", 4000)));

    std::vector<std::string> argumentos{LIQUIDAR_PROGRAMA};
    const QStringList opciones = opcionespdf(que, destino) << planilla;
    for (const QString &a : opciones) {
        argumentos.push_back(QFile::encodeName(a).toStdString());
    }
    std::vector<char *> argv;
    for (std::string &a : argumentos) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, argv[0], &acciones, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&acciones);

    // Some pages written, more on their way.
    const auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!avanzada(que, destino) && std::chrono::steady_clock::now() < hasta) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(avanzada(que, destino));
    ::kill(pid, senal);
    int estado = 0;
    ASSERT_EQ(::waitpid(pid, &estado, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(estado));
    if (WIFSIGNALED(estado)) {
        EXPECT_EQ(WTERMSIG(estado), senal);
    }
    const QStringList quedan = archivosen(destino);
    if (que == escritura::planilla) {
        EXPECT_EQ(quedan, QStringList{});
        return;
    }
    EXPECT_GE(quedan.size(), 5);
    EXPECT_LT(quedan.size(), 4000);
    for (const QString &a : quedan) {
        EXPECT_TRUE(a.endsWith(QStringLiteral(".pdf")) && !a.startsWith(QLatin1Char('.'))) << a.toStdString();
        EXPECT_TRUE(pdfentero(QDir(destino).filePath(a))) << a.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Liquidar, SenalEnMedio,
                         testing::Combine(testing::Values(escritura::paginas, escritura::planilla),
                                          testing::Values(SIGINT, SIGTERM)),
                         [](const testing::TestParamInfo<std::tuple<escritura, int>> &i) {
                             return nombreescritura(std::get<0>(i.param)) + "_" +
                                    (std::get<1>(i.param) == SIGINT ? "SIGINT" : "SIGTERM");
                         });

}  // namespace
