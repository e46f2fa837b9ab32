// Where data crosses into other programs: input that is not text ends the run
// at once with what to do; one run writes into a folder or a file at a time;
// a CSV never carries a formula; control characters in every output format.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

#include "tests/liquidar/proceso.h"

namespace {

using namespace prueba;

// The Python of the system, with python3-openpyxl: it makes and reads the
// workbooks, and reads the CSV files as a program other than ours would.
const QString python = QStringLiteral("/usr/bin/python3");

std::string leerarchivo(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// Runs `python3 -c programa argumentos…`; its standard output, or fails.
std::string enpython(const QString &programa, const QStringList &argumentos = {}, const std::string &entrada = {})
{
    QProcess p;
    p.start(python, QStringList{QStringLiteral("-c"), programa} + argumentos);
    EXPECT_TRUE(p.waitForStarted());
    p.write(entrada.data(), static_cast<qint64>(entrada.size()));
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput().toStdString();
}

// Every name in `carpeta`, hidden ones too, sorted.
QStringList nombresen(const QString &carpeta)
{
    QStringList n = QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    n.sort();
    return n;
}

// liquidar with its standard input read from the file `entrada` (or fed
// `datos`), timed: the fastest of up to three runs, so that a machine busy
// with other work does not count.
struct medida {
    ejecucion e;
    qint64 milisegundos = 0;
};

medida corrermedido(const QStringList &argumentos, const QString &entrada, const std::string &datos = {})
{
    medida m;
    for (int intento = 0; intento < 3; ++intento) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        p.setProcessEnvironment(env);
        if (!entrada.isEmpty()) {
            p.setStandardInputFile(entrada);
        }
        QElapsedTimer reloj;
        reloj.start();
        p.start(QStringLiteral(LIQUIDAR_PROGRAMA), argumentos);
        EXPECT_TRUE(p.waitForStarted());
        if (entrada.isEmpty()) {
            p.write(datos.data(), static_cast<qint64>(datos.size()));
            p.closeWriteChannel();
        }
        if (!p.waitForFinished(10000)) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << "liquidar no terminó en 10 segundos";
        }
        const qint64 tiempo = reloj.elapsed();
        m.e.normal = p.exitStatus() == QProcess::NormalExit;
        m.e.estado = p.exitCode();
        m.e.salida = p.readAllStandardOutput().toStdString();
        m.e.errores = p.readAllStandardError().toStdString();
        m.milisegundos = intento == 0 ? tiempo : std::min(m.milisegundos, tiempo);
        if (m.milisegundos < 1000) {
            break;
        }
    }
    return m;
}

// --- Input that is not text ---------------------------------------------------

// A literal with NUL bytes in it, whole.
template <std::size_t n>
std::string bytes(const char (&literal)[n])
{
    return std::string(literal, n - 1);
}

std::string utf16le(const std::string &ascii)
{
    std::string s;
    for (const char c : ascii) {
        s += c;
        s += '\0';
    }
    return s;
}

std::string utf16be(const std::string &ascii)
{
    std::string s;
    for (const char c : ascii) {
        s += '\0';
        s += c;
    }
    return s;
}

// How each file is made: its bytes, or a Python program that writes it at
// the path given as its argument.
struct casonotexto {
    const char *nombre;
    const char *archivo;
    std::string bytes;
    const char *programa;  // nullptr: `bytes`
    const char *mensaje;
};

const char *const mensajecomprimido =
    "es un archivo comprimido, no texto: descomprimilo (y si adentro hay un libro de hoja de cálculo, guardalo "
    "como CSV UTF-8)";
const char *const mensajeutf16 =
    "está en UTF-16, no en UTF-8: guardalo como CSV UTF-8 (o, en el editor, «Guardar como…» con codificación UTF-8)";
const char *const mensajenulos =
    "tiene bytes nulos, no es texto (es un archivo binario): guardá los datos como CSV UTF-8";

const char *const libroopenpyxl = R"(import openpyxl, sys
libro = openpyxl.Workbook()
hoja = libro.active
hoja.append(["docente", "basecalculo", "codigocargo"])
hoja.append(["Ana", "cargo", "604"])
libro.save(sys.argv[1]))";

const char *const zipcomun = R"(import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("planilla.csv", "docente;basecalculo;codigocargo\nAna;cargo;604\n"))";

class NoEsTexto : public testing::TestWithParam<casonotexto> {};

// By name and through standard input: status 2, the message, nothing on
// standard output, within a second.
TEST_P(NoEsTexto, TerminaEnseguidaDiciendoQueEsYQueHacer)
{
    const casonotexto &c = GetParam();
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = carpeta.filePath(QString::fromUtf8(c.archivo));
    if (c.programa != nullptr) {
        enpython(QString::fromUtf8(c.programa), {ruta});
    } else {
        ASSERT_TRUE(escribirarchivo(ruta, c.bytes));
    }
    ASSERT_TRUE(QFile::exists(ruta));

    const medida pornombre = corrermedido({"--locale", "es_AR", ruta}, {});
    EXPECT_EQ(pornombre.e.estado, 2);
    EXPECT_EQ(pornombre.e.salida, "");
    EXPECT_EQ(pornombre.e.errores, "liquidar: no se puede leer «" + ruta.toStdString() + "»: " + c.mensaje + "\n");
    EXPECT_LT(pornombre.milisegundos, 1000);

    const medida porentrada = corrermedido({"--locale", "es_AR", "--entrada", "csv", "--formato", "csv"}, ruta);
    EXPECT_EQ(porentrada.e.estado, 2);
    EXPECT_EQ(porentrada.e.salida, "");
    EXPECT_EQ(porentrada.e.errores, std::string("liquidar: no se puede leer la entrada estándar: ") + c.mensaje + "\n");
    EXPECT_LT(porentrada.milisegundos, 1000);
}

INSTANTIATE_TEST_SUITE_P(
    Liquidar, NoEsTexto,
    testing::Values(
        casonotexto{"zip", "personal.zip", {}, zipcomun, mensajecomprimido},
        casonotexto{"gzip", "personal.csv.gz", bytes("\x1F\x8B\x08\0\0\0\0\0\0\x03"), nullptr,
                    mensajecomprimido},
        casonotexto{"pdf", "recibo.pdf", "%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\nendobj\n%%EOF\n", nullptr,
                    "es un documento PDF, no texto: liquidar lee una tabla CSV UTF-8 o un objeto JSON por línea"},
        casonotexto{"xls", "personal.xls", bytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") + std::string(504, '\0'),
                    nullptr,
                    "es un libro de hoja de cálculo en el formato antiguo (.xls): guardalo como CSV UTF-8"},
        casonotexto{"utf16_con_marca", "personal.jsonl", "\xFF\xFE" + utf16le(ejemplo + "\n"), nullptr, mensajeutf16},
        casonotexto{"utf16_al_reves_con_marca", "personal.jsonl", "\xFE\xFF" + utf16be(ejemplo + "\n"), nullptr,
                    mensajeutf16},
        casonotexto{"utf16_sin_marca", "personal.csv", utf16le("docente;basecalculo\r\nAna;cargo\r\n"), nullptr,
                    mensajeutf16},
        casonotexto{"nulos_en_la_primera_linea", "personal.jsonl",
                    bytes("{\"docente\":\"A\0na\"}\n") + ejemplo + "\n", nullptr, mensajenulos},
        casonotexto{"solo_nulos", "ceros.csv", std::string(3 << 20, '\0'), nullptr, mensajenulos}),
    [](const testing::TestParamInfo<casonotexto> &i) { return std::string(i.param.nombre); });

// A workbook is read as one whatever its name, and through standard input
// whatever --entrada says: its first sheet is the table.
TEST(LiquidarNoEsTexto, UnLibroConOtroNombreSeLeeComoLibro)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = carpeta.filePath(QStringLiteral("personal.csv"));
    enpython(QString::fromUtf8(libroopenpyxl), {ruta});
    ASSERT_TRUE(QFile::exists(ruta));
    for (const QStringList &argumentos :
         {QStringList{"--locale", "es_AR", ruta}, QStringList{"--locale", "es_AR", "--entrada", "csv"},
          QStringList{"--locale", "es_AR"}}) {
        const medida m = corrermedido(argumentos, argumentos.size() == 3 ? QString() : ruta);
        EXPECT_EQ(m.e.estado, 0) << m.e.errores;
        EXPECT_EQ(m.e.errores, "");
        EXPECT_EQ(m.e.salida.rfind("{\"linea\": 2, \"cabecera\": {\"docente\": \"Ana\"", 0), 0u) << m.e.salida;
        EXPECT_NE(m.e.salida.find("\"valorbase\": \"604\""), std::string::npos) << m.e.salida;
        EXPECT_LT(m.milisegundos, 1000);
    }
}

// /dev/zero, by name and as standard input: an endless run of NUL bytes ends
// within a second.
TEST(LiquidarNoEsTexto, DevZeroTerminaEnseguida)
{
    const std::string mensaje = std::string(mensajenulos) + "\n";
    const medida pornombre = corrermedido({"/dev/zero"}, {});
    EXPECT_EQ(pornombre.e.estado, 2);
    EXPECT_EQ(pornombre.e.errores, "liquidar: no se puede leer «/dev/zero»: " + mensaje);
    EXPECT_LT(pornombre.milisegundos, 1000);
    for (const QStringList &argumentos : {QStringList{}, QStringList{"--entrada", "csv"}}) {
        const medida porentrada = corrermedido(argumentos, QStringLiteral("/dev/zero"));
        EXPECT_EQ(porentrada.e.estado, 2);
        EXPECT_EQ(porentrada.e.errores, "liquidar: no se puede leer la entrada estándar: " + mensaje);
        EXPECT_LT(porentrada.milisegundos, 1000);
    }
}

// JSON Lines and a CSV table, by name and through standard input, are text:
// each gives its receipt with status 0, at once.
TEST(LiquidarNoEsTexto, JsonYCsvSonTexto)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString json = carpeta.filePath(QStringLiteral("personal.jsonl"));
    const QString csv = carpeta.filePath(QStringLiteral("personal.csv"));
    ASSERT_TRUE(escribirarchivo(json, ejemplo + "\n"));
    ASSERT_TRUE(escribirarchivo(csv, "\xEF\xBB\xBF" "docente;basecalculo;codigocargo;antiguedad;Iosper;APORTEJUB\r\n"
                                     "Ana;cargo;604;4;x;x\r\n"));
    for (const auto &[ruta, linea] : {std::pair{json, 1}, std::pair{csv, 2}}) {
        for (const bool porentrada : {false, true}) {
            const QStringList argumentos =
                porentrada && ruta == csv ? QStringList{"--locale", "es_AR", "--entrada", "csv"}
                : porentrada             ? QStringList{"--locale", "es_AR"}
                                         : QStringList{"--locale", "es_AR", ruta};
            const medida m = corrermedido(argumentos, porentrada ? ruta : QString());
            EXPECT_EQ(m.e.estado, 0) << m.e.errores;
            EXPECT_EQ(m.e.errores, "");
            EXPECT_EQ(sinfecha(m.e.salida), conlinea(linea, ejemplojson) + "\n");
            EXPECT_LT(m.milisegundos, 1000);
        }
    }
}

// NUL bytes further on end the run after the lines before them: their
// receipts are out, then status 2 and the line where reading stopped. With
// pages nothing is computed, since the whole input is looked at first.
TEST(LiquidarNoEsTexto, NulosMasAdelanteTerminanDespuesDeLasLineasAnteriores)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const std::string nulos = bytes("{\"docente\":\"B\0ea\"}\n");
    const std::string json = ejemplo + "\n" + ejemplo + "\n" + nulos + ejemplo + "\n";
    const std::string csv = "docente;basecalculo;codigocargo;antiguedad;Iosper;APORTEJUB\r\nAna;cargo;604;4;x;x\r\n" +
                            bytes("Bea;\0;604\r\n") + "Ana;cargo;604;4;x;x\r\n";
    const std::string mensaje = "la línea tiene bytes nulos: el archivo no es texto (es un archivo binario o texto "
                                "en UTF-16); no se leyó más";
    const QString rutajson = carpeta.filePath(QStringLiteral("personal.jsonl"));
    const QString rutacsv = carpeta.filePath(QStringLiteral("personal.csv"));
    ASSERT_TRUE(escribirarchivo(rutajson, json));
    ASSERT_TRUE(escribirarchivo(rutacsv, csv));

    for (const QString &entrada : {rutajson, QString()}) {
        const medida m = corrermedido(entrada.isEmpty() ? QStringList{"--locale", "es_AR"}
                                                        : QStringList{"--locale", "es_AR", entrada},
                                      {}, json);
        EXPECT_EQ(m.e.estado, 2);
        EXPECT_EQ(sinfecha(m.e.salida), conlinea(1, ejemplojson) + "\n" + conlinea(2, ejemplojson) + "\n");
        EXPECT_EQ(m.e.errores, "liquidar: la lectura se interrumpió en la línea 3: " + mensaje + "\n");
        EXPECT_LT(m.milisegundos, 1000);
    }
    const medida tabla = corrermedido({"--locale", "es_AR", "--formato", "csv", rutacsv}, {});
    EXPECT_EQ(tabla.e.estado, 2);
    EXPECT_EQ(tabla.e.errores, "liquidar: la lectura se interrumpió en la línea 3: " + mensaje + "\n");
    const std::vector<std::string> filas = lineas(tabla.e.salida);
    ASSERT_EQ(filas.size(), 11u) << tabla.e.salida;  // the header, the nine lines of row 2 and its total
    EXPECT_EQ(filas[10], "2;Ana;;;Liquido a pagar;liquido;3257,0219\r");

    const QString paginas = carpeta.filePath(QStringLiteral("recibos"));
    for (const QString &entrada : {rutajson, QString()}) {
        const medida m = corrermedido(entrada.isEmpty() ? QStringList{"--pdf", paginas}
                                                        : QStringList{"--pdf", paginas, entrada},
                                      {}, json);
        EXPECT_EQ(m.e.estado, 2);
        EXPECT_EQ(m.e.salida, "");
        EXPECT_EQ(m.e.errores, "liquidar: la lectura se interrumpió en la línea 3: " + mensaje +
                                   "; no se calculó nada\n");
        EXPECT_EQ(nombresen(paginas), QStringList());
    }
}

// --- One run per output -------------------------------------------------------

// `veces` lines of the worked example, each teacher named `nombre` and a number.
std::string personal(const std::string &nombre, int veces)
{
    std::string s;
    for (int i = 1; i <= veces; ++i) {
        s += R"({"docente":")" + nombre + " " + std::to_string(i) +
             R"(","basecalculo":"cargo","codigocargo":"604","antiguedad":4})" + "\n";
    }
    return s;
}

// A PDF file written whole: its header, and the end of file at the end.
bool pdfentero(const QString &ruta)
{
    const std::string pdf = leerarchivo(ruta);
    return pdf.rfind("%PDF-", 0) == 0 && pdf.size() > 6 && pdf.find("%%EOF", pdf.size() - 7) != std::string::npos;
}

std::string mensajecarpeta(const QString &carpeta)
{
    return "liquidar: otro liquidar está escribiendo en la carpeta «" + carpeta.toStdString() +
           "»: no se calculó nada; esperá a que termine o elegí otra carpeta\n";
}

// The folder held by another process (here the test itself, with flock, as
// liquidar holds it): the run stops before computing and writes nothing;
// once released, the same call writes every page.
TEST(LiquidarUnaCorrida, CarpetaTomadaPorOtro)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString paginas = carpeta.filePath(QStringLiteral("recibos"));
    ASSERT_TRUE(QDir().mkpath(paginas));
    const int fd = ::open(QFile::encodeName(paginas).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const ejecucion tomada = correr({"--locale", "es_AR", "--pdf", paginas}, personal("Ana", 3));
    EXPECT_EQ(tomada.estado, 2);
    EXPECT_EQ(tomada.salida, "");
    EXPECT_EQ(tomada.errores, mensajecarpeta(paginas));
    EXPECT_EQ(nombresen(paginas), QStringList());
    ::close(fd);

    const ejecucion libre = correr({"--locale", "es_AR", "--pdf", paginas}, personal("Ana", 3));
    EXPECT_EQ(libre.estado, 0) << libre.errores;
    EXPECT_EQ(nombresen(paginas), (QStringList{"0001-ana-1.pdf", "0002-ana-2.pdf", "0003-ana-3.pdf"}));
}

// Two runs into one folder started together, again and again: whichever
// holds the folder first writes all its pages, whole; the other exits 2
// saying why, with no page of its own and none of the first's touched.
TEST(LiquidarUnaCorrida, DosCorridasEnUnaCarpetaALaVez)
{
    constexpr int lineas = 20;
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ana = carpeta.filePath(QStringLiteral("ana.jsonl"));
    const QString bea = carpeta.filePath(QStringLiteral("bea.jsonl"));
    ASSERT_TRUE(escribirarchivo(ana, personal("Ana", lineas)));
    ASSERT_TRUE(escribirarchivo(bea, personal("Bea", lineas)));
    for (int vez = 0; vez < 3; ++vez) {
        const QString paginas = carpeta.filePath(QStringLiteral("recibos-%1").arg(vez));
        QProcess primera;
        QProcess segunda;
        primera.start(QStringLiteral(LIQUIDAR_PROGRAMA), {"--locale", "es_AR", "--pdf", paginas, ana});
        segunda.start(QStringLiteral(LIQUIDAR_PROGRAMA), {"--locale", "es_AR", "--pdf", paginas, bea});
        ASSERT_TRUE(primera.waitForFinished(60000));
        ASSERT_TRUE(segunda.waitForFinished(60000));
        const bool ganaana = primera.exitCode() == 0;
        QProcess &ganadora = ganaana ? primera : segunda;
        QProcess &perdedora = ganaana ? segunda : primera;
        EXPECT_EQ(ganadora.exitCode(), 0) << ganadora.readAllStandardError().toStdString();
        EXPECT_EQ(perdedora.exitCode(), 2);
        EXPECT_EQ(perdedora.readAllStandardError().toStdString(), mensajecarpeta(paginas));
        EXPECT_EQ(perdedora.readAllStandardOutput().toStdString(), "");
        const QStringList nombres = nombresen(paginas);
        ASSERT_EQ(nombres.size(), lineas) << nombres.join(QLatin1Char(' ')).toStdString();
        const QString prefijo = ganaana ? QStringLiteral("-ana-") : QStringLiteral("-bea-");
        for (const QString &n : nombres) {
            EXPECT_TRUE(n.contains(prefijo)) << n.toStdString();
            EXPECT_TRUE(pdfentero(QDir(paginas).filePath(n))) << n.toStdString();
        }
    }
}

// A file held: the workbook or the planilla that one run is writing (it waits
// here for the rest of its input) cannot be written by a second run, which
// exits 2 at once; another file in the same folder can. The first ends whole.
// A run that dies holding it lets the next one write.
struct casoarchivo {
    const char *nombre;
    const char *opcion;
    const char *archivo;
    const char *otro;
    const char *comienzo;  // the file's first bytes
};

class ArchivoTomado : public testing::TestWithParam<casoarchivo> {};

TEST_P(ArchivoTomado, OtraCorridaNoEscribeAhi)
{
    const casoarchivo &c = GetParam();
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = carpeta.filePath(QString::fromUtf8(c.archivo));
    const QString otro = carpeta.filePath(QString::fromUtf8(c.otro));
    const std::string ocupado = "liquidar: otro liquidar está escribiendo en «" + ruta.toStdString() +
                                "»: no se calculó nada; esperá a que termine o elegí otro archivo\n";

    for (const bool muere : {false, true}) {
        QFile::remove(ruta);
        QProcess primera;
        primera.start(QStringLiteral(LIQUIDAR_PROGRAMA), {"--locale", "es_AR", c.opcion, ruta, "-"});
        ASSERT_TRUE(primera.waitForStarted());
        primera.write(QByteArray::fromStdString(ejemplo + "\n"));
        ASSERT_TRUE(primera.waitForBytesWritten(10000));
        // Its file is being written once its hidden temporary file is there.
        QElapsedTimer espera;
        espera.start();
        const auto escribiendo = [&] {
            const QStringList nombres = nombresen(carpeta.path());
            return std::any_of(nombres.cbegin(), nombres.cend(), [&](const QString &n) {
                return n.startsWith(QLatin1Char('.') + QString::fromUtf8(c.archivo));
            });
        };
        while (!escribiendo()) {
            ASSERT_LT(espera.elapsed(), 20000) << "la primera corrida no empezó a escribir";
            QThread::msleep(10);
        }

        const ejecucion segunda = correr({"--locale", "es_AR", c.opcion, ruta}, ejemplo + "\n");
        EXPECT_EQ(segunda.estado, 2);
        EXPECT_EQ(segunda.salida, "");
        EXPECT_EQ(segunda.errores, ocupado);
        EXPECT_FALSE(QFile::exists(ruta));

        QFile::remove(otro);
        const ejecucion tercera = correr({"--locale", "es_AR", c.opcion, otro}, ejemplo + "\n");
        EXPECT_EQ(tercera.estado, 0) << tercera.errores;
        EXPECT_EQ(leerarchivo(otro).rfind(c.comienzo, 0), 0u);

        if (muere) {
            primera.kill();
            primera.waitForFinished(10000);
            const ejecucion despues = correr({"--locale", "es_AR", c.opcion, ruta}, ejemplo + "\n");
            EXPECT_EQ(despues.estado, 0) << despues.errores;
        } else {
            primera.closeWriteChannel();
            ASSERT_TRUE(primera.waitForFinished(60000));
            EXPECT_EQ(primera.exitCode(), 0) << primera.readAllStandardError().toStdString();
        }
        EXPECT_EQ(leerarchivo(ruta).rfind(c.comienzo, 0), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Liquidar, ArchivoTomado,
                         testing::Values(casoarchivo{"libro", "--xlsx", "haberes.xlsx", "otro.xlsx", "PK\x03\x04"},
                                         casoarchivo{"planilla", "--pdf-planilla", "boletas.pdf", "otras.pdf", "%PDF-"}),
                         [](const testing::TestParamInfo<casoarchivo> &i) { return std::string(i.param.nombre); });

// A run holding a folder that dies lets the next run write there: the lock
// leaves nothing behind.
TEST(LiquidarUnaCorrida, LaCarpetaQuedaLibreSiLaCorridaMuere)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString paginas = carpeta.filePath(QStringLiteral("recibos"));
    QProcess primera;
    primera.start(QStringLiteral(LIQUIDAR_PROGRAMA), {"--locale", "es_AR", "--pdf", paginas, "-"});
    ASSERT_TRUE(primera.waitForStarted());
    primera.write(QByteArray::fromStdString(ejemplo + "\n"));
    ASSERT_TRUE(primera.waitForBytesWritten(10000));
    // It holds the folder while it waits for the rest of its input: the test
    // cannot take it.
    QElapsedTimer espera;
    espera.start();
    for (;;) {
        const int fd = ::open(QFile::encodeName(paginas).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool libre = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (fd >= 0) {
            ::close(fd);
        }
        if (fd >= 0 && !libre) {
            break;
        }
        ASSERT_LT(espera.elapsed(), 20000) << "la primera corrida no tomó la carpeta";
        QThread::msleep(10);
    }
    const ejecucion segunda = correr({"--locale", "es_AR", "--pdf", paginas}, personal("Bea", 1));
    EXPECT_EQ(segunda.estado, 2);
    EXPECT_EQ(segunda.errores, mensajecarpeta(paginas));
    primera.kill();
    primera.waitForFinished(10000);
    const ejecucion despues = correr({"--locale", "es_AR", "--pdf", paginas}, personal("Bea", 1));
    EXPECT_EQ(despues.estado, 0) << despues.errores;
    EXPECT_EQ(nombresen(paginas), QStringList{"0001-bea-1.pdf"});
}

// --- No formulas in a CSV -------------------------------------------------------

// Cells that start with "=", "+", "-" or "@", a tab or a carriage return and
// are not numbers, as Python's csv module reads the file; none may be there.
const char *const formulas = R"(import csv, io, re, sys
numero = re.compile(r"[+-]?(\d+[.,]?\d*|[.,]\d+)$")
texto = sys.stdin.buffer.read().decode("utf-8-sig")
for fila in csv.reader(io.StringIO(texto, newline=""), delimiter=sys.argv[1]):
    for celda in fila:
        if celda[:1] in ("=", "+", "-", "@", "\t", "\r") and not numero.match(celda):
            print(repr(celda)))";

// The teachers' names and school, as liquidar's CSV writes them: an
// apostrophe before a formula, none before a number or a plain text.
TEST(LiquidarSinFormulas, ElCsvMarcaComoTextoLoQueEmpiezaComoUnaFormula)
{
    struct caso {
        std::string docente;  // as JSON writes it
        std::string celda;    // as the CSV carries it
    };
    const std::vector<caso> casos = {
        {R"x(=HYPERLINK(\"http://ejemplo\",\"Ana\"))x", R"x("'=HYPERLINK(""http://ejemplo"",""Ana"")")x"},
        {"+Ana", "'+Ana"},
        {"-Bea", "'-Bea"},
        {"-", "'-"},
        {"@SUM(A1:A9)", "'@SUM(A1:A9)"},
        {"\\t=1+1", "'\t=1+1"},
        {"\\r=1+1", "\"'\r=1+1\""},
        {"-1234,56", "-1234,56"},
        {"Ana=Bea", "Ana=Bea"},
    };
    std::string entrada;
    for (const caso &c : casos) {
        entrada += R"({"docente":")" + c.docente + R"(","escuela":")" + c.docente +
                   R"(","basecalculo":"cargo","codigocargo":"604"})" + "\n";
    }
    const ejecucion e = correr({"--locale", "es_AR", "--formato", "csv"}, entrada);
    EXPECT_EQ(e.estado, 0) << e.errores;
    for (std::size_t i = 0; i < casos.size(); ++i) {
        const std::string fila = "\r\n" + std::to_string(i + 1) + ";" + casos[i].celda + ";001;1;Asign. de la categoría;";
        EXPECT_NE(e.salida.find(fila), std::string::npos) << casos[i].celda;
    }
    EXPECT_EQ(enpython(QString::fromUtf8(formulas), {";"}, e.salida), "");

    // With the identity columns, the school too; in a decimal-point locale too.
    const std::string tabla = "docente,escuela,basecalculo,codigocargo\n\"=1+1\",@escuela,cargo,604\n";
    const ejecucion t = correr({"--locale", "en_US", "--formato", "csv", "--entrada", "csv"}, tabla);
    EXPECT_EQ(t.estado, 0) << t.errores;
    EXPECT_NE(t.salida.find("\r\n2,'=1+1,,,,'@escuela,001,1,"), std::string::npos) << t.salida;
    EXPECT_EQ(enpython(QString::fromUtf8(formulas), {","}, t.salida), "");
}

// A staff table whose cells carry the apostrophe reads as the same teachers
// in JSON: the same receipts.
TEST(LiquidarSinFormulas, ElApostrofoNoEsParteDeLaCelda)
{
    const std::string tabla = "docente;escuela;basecalculo;codigocargo;numerohorasmed\r\n"
                              "\"'=HYPERLINK(\"\"x\"\")\";'@escuela;cargo;604;\r\n"
                              "'-;'+1;horasmedio;;'-3\r\n"
                              "'Ana;''=1;cargo;604;\r\n";
    const std::string json = R"x({"docente":"=HYPERLINK(\"x\")","escuela":"@escuela","basecalculo":"cargo","codigocargo":"604"})x"
                             "\n"
                             R"({"docente":"-","escuela":"+1","basecalculo":"horasmedio","numerohorasmed":"-3"})"
                             "\n"
                             // "''=1" is how "'=1" is written: one apostrophe more.
                             R"({"docente":"'Ana","escuela":"'=1","basecalculo":"cargo","codigocargo":"604"})"
                             "\n";
    const ejecucion desdecsv = correr({"--locale", "es_AR", "--entrada", "csv"}, tabla);
    const ejecucion desdejson = correr({"--locale", "es_AR"}, json);
    const std::vector<std::string> a = lineas(sinfecha(desdecsv.salida));
    const std::vector<std::string> b = lineas(sinfecha(desdejson.salida));
    ASSERT_EQ(a.size(), 3u) << desdecsv.salida << desdecsv.errores;
    ASSERT_EQ(b.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Row i + 2 of the table is line i + 1 of the JSON.
        EXPECT_EQ(a[i], conlinea(static_cast<long>(i + 2), "{" + b[i].substr(b[i].find(',') + 2))) << i;
    }
    EXPECT_EQ(desdecsv.estado, desdejson.estado);
}

// --- Spaces around a cell -------------------------------------------------------

// In CSV, spaces and tabs around a cell do not count, between quotes or not;
// in JSON a string is what it says.
TEST(LiquidarEspacios, AlrededorDeUnaCeldaNoCuentanEnCsv)
{
    const std::string tabla = "docente; basecalculo ;\"codigocargo \";antiguedad;Iosper;APORTEJUB\r\n"
                              "\" Ana \";\" cargo\";\" 604 \";\"\t4\t\"; x ;\" x\"\r\n"
                              "  Ana  ;cargo\t; 604 ;4;\"x\";x\r\n";
    const ejecucion e = correr({"--locale", "es_AR", "--entrada", "csv"}, tabla);
    EXPECT_EQ(e.estado, 0) << e.errores;
    EXPECT_EQ(sinfecha(e.salida), conlinea(2, ejemplojson) + "\n" + conlinea(3, ejemplojson) + "\n");

    const ejecucion j = correr({"--locale", "es_AR"}, R"({"basecalculo":"cargo","codigocargo":" 604 "})" "\n");
    EXPECT_EQ(j.estado, 1);
    EXPECT_EQ(j.salida, R"({"linea": 1, "error": "\"Código del cargo\": \" 604 \" no es un código del catálogo"})" "\n");
}

// --- Control characters in every output format ------------------------------

// Each control character and DEL, in a teacher's name "A…B": JSON escapes
// it; the text table shows a space; the CSV and the workbook keep tabs and
// line breaks (the CSV between quotes) and DEL, and show a space for the rest.
TEST(LiquidarControles, CadaCaracterDeControlEnCadaFormato)
{
    std::vector<unsigned char> controles;
    for (unsigned char c = 0; c < 0x20; ++c) {
        controles.push_back(c);
    }
    controles.push_back(0x7F);
    std::string entrada;
    for (const unsigned char c : controles) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04x", c);
        entrada += R"({"docente":"A)" + std::string(escape) + R"(B","basecalculo":"cargo","codigocargo":"604"})" "\n";
    }
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString libro = carpeta.filePath(QStringLiteral("controles.xlsx"));
    const ejecucion json = correr({"--locale", "es_AR", "--formato", "json", "--xlsx", libro}, entrada);
    const ejecucion texto = correr({"--locale", "es_AR", "--formato", "texto"}, entrada);
    const ejecucion csv = correr({"--locale", "es_AR", "--formato", "csv"}, entrada);
    ASSERT_EQ(json.estado, 0) << json.errores;
    ASSERT_EQ(texto.estado, 0);
    ASSERT_EQ(csv.estado, 0);

    // The workbook's teacher of each receipt's first row, read by openpyxl:
    // the code of each character, one name a line.
    const std::vector<std::string> enlibro = lineas(enpython(QStringLiteral(R"(import openpyxl, sys
hoja = openpyxl.load_workbook(sys.argv[1])["Renglones"]
for fila in hoja.iter_rows(min_row=2, values_only=True):
    if fila[2] == "001":
        print(" ".join("%02x" % ord(c) for c in fila[1])))"),
                                                             {libro}));
    ASSERT_EQ(enlibro.size(), controles.size());

    const std::vector<std::string> enjson = lineas(json.salida);
    ASSERT_EQ(enjson.size(), controles.size());
    for (std::size_t i = 0; i < controles.size(); ++i) {
        const unsigned char c = controles[i];
        const bool guarda = c == '\t' || c == '\n' || c == '\r';
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04x", c);
        const std::string n = std::to_string(i + 1);

        const std::string dejson = c == 0x7F ? "A\x7F" "B" : "A\\u" + std::string(hex) + "B";
        EXPECT_NE(enjson[i].find(R"("docente": ")" + dejson + "\""), std::string::npos) << enjson[i];

        EXPECT_NE(texto.salida.find("Recibo de sueldos de: A B\n"), std::string::npos);

        const std::string decsv = c == '\n' || c == '\r' ? "\"A" + std::string(1, static_cast<char>(c)) + "B\""
                                  : guarda || c == 0x7F  ? "A" + std::string(1, static_cast<char>(c)) + "B"
                                                         : "A B";
        EXPECT_NE(csv.salida.find("\r\n" + n + ";" + decsv + ";001;"), std::string::npos) << "carácter " << hex;

        char codigos[16];
        std::snprintf(codigos, sizeof codigos, "41 %02x 42", (c == '\t' || c == '\n' || c == 0x7F) ? c : 0x20);
        EXPECT_EQ(enlibro[i], codigos) << "carácter " << hex;
    }
    // Every receipt of the text table shows its name so, and no control
    // character but the line feeds of the table is in it.
    std::size_t veces = 0;
    for (std::size_t p = 0; (p = texto.salida.find("Recibo de sueldos de: A B\n", p)) != std::string::npos; ++p) {
        ++veces;
    }
    EXPECT_EQ(veces, controles.size());
    EXPECT_EQ(std::count_if(texto.salida.begin(), texto.salida.end(),
                            [](char c) { return (static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F; }),
              0);
}

}  // namespace
