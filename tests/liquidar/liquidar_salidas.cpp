// The files liquidar writes never lie: none is written over the input or over
// a file not meant to be replaced, none is left half written under any
// status, no amount ends the program with an abort, and every failure is
// said in Spanish.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/liquidar/proceso.h"

using namespace prueba;

namespace {

std::string leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// The hidden files of a folder: temporaries left behind.
QStringList ocultos(const QString &carpeta)
{
    QStringList r;
    for (const QString &n : QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (n.startsWith(QLatin1Char('.'))) {
            r << n;
        }
    }
    return r;
}

bool contiene(const std::string &texto, const std::string &parte)
{
    return texto.find(parte) != std::string::npos;
}

// --- Nothing replaced unasked ----------------------------------------------

// What stands at the output's name before the run.
enum class ocupante {
    archivoajeno,  // a file of the user, not the input
    entrada,       // the input itself, by its own name
    enlaceduro,    // a hard link to the input
    simbolico,     // a symbolic link to the input
};

struct casosobre {
    const char *nombre;
    const char *opcion;
    ocupante que;
    bool reemplazar;
    const char *mensaje;
};

class SalidaSobreArchivo : public testing::TestWithParam<casosobre> {};

// The run stops before computing, with status 2 and nothing on standard
// output, and the file at the name is the same bytes as before.
TEST_P(SalidaSobreArchivo, NoSeEscribeNiSeCalcula)
{
    const casosobre &c = GetParam();
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString entrada = carpeta.filePath(QStringLiteral("personal.jsonl"));
    const std::string datos = ejemplo + "\n";
    ASSERT_TRUE(escribirarchivo(entrada, datos));
    QString salida = carpeta.filePath(QStringLiteral("salida.bin"));
    const std::string ajeno = "no es un libro ni una planilla";
    switch (c.que) {
    case ocupante::archivoajeno:
        ASSERT_TRUE(escribirarchivo(salida, ajeno));
        break;
    case ocupante::entrada:
        salida = entrada;
        break;
    case ocupante::enlaceduro:
        ASSERT_EQ(::link(QFile::encodeName(entrada).constData(), QFile::encodeName(salida).constData()), 0);
        break;
    case ocupante::simbolico:
        ASSERT_TRUE(QFile::link(entrada, salida));
        break;
    }
    QStringList argumentos{"--locale", "es_AR", QString::fromUtf8(c.opcion), salida};
    if (c.reemplazar) {
        argumentos << QStringLiteral("--reemplazar");
    }
    const ejecucion e = correr(argumentos << entrada, "");
    EXPECT_TRUE(e.normal);
    EXPECT_EQ(e.estado, 2) << e.errores;
    EXPECT_EQ(e.salida, "");
    EXPECT_TRUE(contiene(e.errores, c.mensaje)) << e.errores;
    EXPECT_EQ(leer(entrada), datos);
    EXPECT_EQ(leer(salida), c.que == ocupante::archivoajeno ? ajeno : datos);
    EXPECT_EQ(ocultos(carpeta.path()), QStringList{});
}

constexpr char yaexiste[] = "ya existe y se reemplazaría; no se calculó nada: usá --reemplazar";
constexpr char eslaentrada[] = "es el archivo que se está leyendo";

INSTANTIATE_TEST_SUITE_P(
    Liquidar, SalidaSobreArchivo,
    testing::Values(
        casosobre{"libro_sobre_un_archivo", "--xlsx", ocupante::archivoajeno, false, yaexiste},
        casosobre{"libro_sobre_la_entrada", "--xlsx", ocupante::entrada, false, eslaentrada},
        casosobre{"libro_sobre_la_entrada_reemplazando", "--xlsx", ocupante::entrada, true, eslaentrada},
        casosobre{"libro_sobre_un_enlace_duro", "--xlsx", ocupante::enlaceduro, true, eslaentrada},
        casosobre{"libro_sobre_un_enlace_simbolico", "--xlsx", ocupante::simbolico, true, eslaentrada},
        casosobre{"planilla_sobre_la_entrada_reemplazando", "--pdf-planilla", ocupante::entrada, true, eslaentrada},
        casosobre{"planilla_sobre_un_enlace_duro", "--pdf-planilla", ocupante::enlaceduro, true, eslaentrada},
        casosobre{"planilla_sobre_un_enlace_simbolico", "--pdf-planilla", ocupante::simbolico, true,
                  eslaentrada}),
    [](const testing::TestParamInfo<casosobre> &i) { return std::string(i.param.nombre); });

// With --reemplazar, a workbook of an earlier run is replaced.
TEST(LiquidarLibro, ConReemplazarReemplazaUnLibroAnterior)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString libro = carpeta.filePath(QStringLiteral("planta.xlsx"));
    ASSERT_TRUE(escribirarchivo(libro, "viejo"));
    const ejecucion e = correr({"--locale", "es_AR", "--xlsx", libro, "--reemplazar"}, ejemplo + "\n");
    EXPECT_EQ(e.estado, 0) << e.errores;
    EXPECT_EQ(leer(libro).rfind("PK\x03\x04", 0), 0u);
}

// --- A file output is whole or absent ----------------------------------------

struct casoarchivo {
    const char *nombre;
    const char *opcion;
    const char *archivo;
};

const casoarchivo archivossalida[] = {{"planilla", "--pdf-planilla", "boletas.pdf"}, {"libro", "--xlsx", "planta.xlsx"}};

class SalidaCortada : public testing::TestWithParam<casoarchivo> {};

// Standard output closed after one line (`| head -n 1`): no file, status 2,
// and the message says why.
TEST_P(SalidaCortada, LaSalidaEstandarCerradaNoDejaArchivo)
{
    const casoarchivo &c = GetParam();
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString entrada = carpeta.filePath(QStringLiteral("personal.jsonl"));
    ASSERT_TRUE(escribirarchivo(entrada, repetida(ejemplo + "\n", 3000)));
    const QString archivo = carpeta.filePath(QString::fromUtf8(c.archivo));
    ejecucion e;
    correrconlector({"--locale", "es_AR", "--formato", "json", QString::fromUtf8(c.opcion), archivo, entrada}, e);
    EXPECT_TRUE(e.normal);
    EXPECT_EQ(e.estado, 2) << e.errores;
    EXPECT_EQ(lineas(e.salida).size(), 1u);
    EXPECT_TRUE(contiene(e.errores, "liquidar: la salida estándar se cerró en la línea ")) << e.errores;
    EXPECT_TRUE(contiene(e.errores, "no se escribió")) << e.errores;
    EXPECT_FALSE(QFile::exists(archivo));
    EXPECT_EQ(ocultos(carpeta.path()), QStringList{});
}

// A NUL byte after some good lines: their receipts are written, the file is
// not, status 2.
TEST_P(SalidaCortada, UnNuloDespuesDeAlgunasLineasNoDejaArchivo)
{
    const casoarchivo &c = GetParam();
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString archivo = carpeta.filePath(QString::fromUtf8(c.archivo));
    for (const int buenas : {1, 100}) {
        const ejecucion e = correr({"--locale", "es_AR", "--formato", "json", QString::fromUtf8(c.opcion), archivo},
                                   repetida(ejemplo + "\n", buenas) + std::string("{\"docente\": \"A\0B\"}\n", 19));
        EXPECT_TRUE(e.normal);
        EXPECT_EQ(e.estado, 2) << e.errores;
        EXPECT_EQ(lineas(e.salida).size(), static_cast<std::size_t>(buenas));
        EXPECT_TRUE(contiene(e.errores, "liquidar: la lectura se interrumpió en la línea " + std::to_string(buenas + 1)))
            << e.errores;
        EXPECT_TRUE(contiene(e.errores, "no se escribió")) << e.errores;
        EXPECT_FALSE(QFile::exists(archivo)) << buenas;
        EXPECT_EQ(ocultos(carpeta.path()), QStringList{});
    }
}

// The temporary files of a run that died (its process gone) beside the
// output are removed by the next run; those of a running process stay.
TEST_P(SalidaCortada, LosTemporalesDeUnaCorridaMuertaSeBorran)
{
    const casoarchivo &c = GetParam();
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    // A process that has ended: its number is free.
    const pid_t muerto = ::fork();
    if (muerto == 0) {
        ::_exit(0);
    }
    ASSERT_GT(muerto, 0);
    ASSERT_EQ(::waitpid(muerto, nullptr, 0), muerto);
    const QString nombre = QString::fromUtf8(c.archivo);
    const QString deunmuerto = QStringLiteral(".%1.%2-0~").arg(nombre).arg(muerto);
    const QString deotromuerto = QStringLiteral(".otro.pdf.%1-3~").arg(muerto);
    const QString deunvivo = QStringLiteral(".%1.%2-0~").arg(nombre).arg(::getpid());
    for (const QString &n : {deunmuerto, deotromuerto, deunvivo}) {
        ASSERT_TRUE(escribirarchivo(carpeta.filePath(n), "a medias"));
    }
    const ejecucion e = correr({"--locale", "es_AR", QString::fromUtf8(c.opcion), carpeta.filePath(nombre)},
                               ejemplo + "\n");
    EXPECT_EQ(e.estado, 0) << e.errores;
    EXPECT_TRUE(QFile::exists(carpeta.filePath(nombre)));
    EXPECT_EQ(ocultos(carpeta.path()), QStringList{deunvivo});
}

INSTANTIATE_TEST_SUITE_P(Liquidar, SalidaCortada, testing::ValuesIn(archivossalida),
                         [](const testing::TestParamInfo<casoarchivo> &i) { return std::string(i.param.nombre); });

// The workbook being written when a signal comes: nothing is left.
class LibroConSenal : public testing::TestWithParam<int> {};

TEST_P(LibroConSenal, NoQuedaNada)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString libro = carpeta.filePath(QStringLiteral("planta.xlsx"));
    QProcess p;
    p.start(QStringLiteral(LIQUIDAR_PROGRAMA), {"--locale", "es_AR", "--xlsx", libro, "-"});
    ASSERT_TRUE(p.waitForStarted());
    p.write(QByteArray::fromStdString(repetida(ejemplo + "\n", 10)));
    ASSERT_TRUE(p.waitForBytesWritten(10000));
    QElapsedTimer espera;
    espera.start();
    while (ocultos(carpeta.path()).isEmpty()) {
        ASSERT_LT(espera.elapsed(), 20000) << "no empezó a escribir el libro";
        QThread::msleep(10);
    }
    ::kill(static_cast<pid_t>(p.processId()), GetParam());
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Liquidar, LibroConSenal, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int> &i) {
                             return std::string(i.param == SIGINT ? "SIGINT" : i.param == SIGTERM ? "SIGTERM" : "SIGHUP");
                         });

// --- No abort on any amount ----------------------------------------------------

// Hours so many that each receipt is in range and twenty of them are not.
const std::string enorme =
    R"({"docente": "Ana", "basecalculo": "horasmedio", "numerohorasmed": "1000000000000"})";

struct casototal {
    const char *nombre;
    QStringList opciones;  // `ARCHIVO` stands for a file in the test's folder
    int estado;
    const char *mensaje;   // part of standard error
    bool sinarchivo;       // the file named is not left
};

class TotalFueraDeRango : public testing::TestWithParam<casototal> {};

// Every receipt reaches standard output, in order; the total out of range is
// said after them, and no file is left half true.
TEST_P(TotalFueraDeRango, SeDiceDespuesDeLosRecibos)
{
    const casototal &c = GetParam();
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString archivo = carpeta.filePath(QStringLiteral("salida.out"));
    QStringList argumentos{"--locale", "es_AR", "--formato", "json"};
    for (const QString &o : c.opciones) {
        argumentos << (o == QLatin1String("ARCHIVO") ? archivo : o);
    }
    const ejecucion e = correr(argumentos, repetida(enorme + "\n", 20));
    ASSERT_TRUE(e.normal) << e.errores;
    EXPECT_EQ(e.estado, c.estado) << e.errores;
    const std::vector<std::string> recibos = lineas(e.salida);
    ASSERT_EQ(recibos.size(), 20u) << e.errores;
    for (std::size_t i = 0; i < recibos.size(); ++i) {
        EXPECT_EQ(recibos[i].rfind("{\"linea\": " + std::to_string(i + 1) + ", \"cabecera\"", 0), 0u) << recibos[i];
    }
    EXPECT_TRUE(contiene(e.errores, c.mensaje)) << e.errores;
    EXPECT_FALSE(contiene(e.errores, "terminate")) << e.errores;
    if (c.sinarchivo) {
        EXPECT_FALSE(QFile::exists(archivo));
    }
    EXPECT_EQ(ocultos(carpeta.path()), QStringList{});
}

constexpr char fuera[] = "de los 20 recibos calculados sale del rango de los importes";

INSTANTIATE_TEST_SUITE_P(
    Liquidar, TotalFueraDeRango,
    testing::Values(casototal{"resumen", {"--resumen"}, 2, fuera, false},
                    casototal{"libro", {"--xlsx", "ARCHIVO"}, 2, fuera, true},
                    casototal{"libro_y_resumen", {"--xlsx", "ARCHIVO", "--resumen"}, 2, "no hay resumen y no se escribió el libro", true},
                    // The planilla has no totals: every page is there.
                    casototal{"planilla", {"--pdf-planilla", "ARCHIVO"}, 0, "", false},
                    casototal{"sin_totales", {}, 0, "", false}),
    [](const testing::TestParamInfo<casototal> &i) { return std::string(i.param.nombre); });

// The amounts paid so far from the computed ones that their difference, or
// the sum of the differences, leaves the money range.
struct casocobrado {
    const char *nombre;
    const char *formato;
    const char *cobrado;  // the amounts paid on Ana's row, as CSV columns: header, then cells
    const char *mensaje;  // the error of her line
};

class ComparacionFueraDeRango : public testing::TestWithParam<casocobrado> {};

// The line whose comparison cannot be written is an error of that line; the
// lines before and after it give their receipts, in order.
TEST_P(ComparacionFueraDeRango, EsUnErrorDeSuLinea)
{
    const casocobrado &c = GetParam();
    const std::string cobrado = c.cobrado;
    const std::string columnas = cobrado.substr(0, cobrado.find('|'));
    const std::string celdas = cobrado.substr(cobrado.find('|') + 1);
    const std::string vacias(static_cast<std::size_t>(std::count(celdas.begin(), celdas.end(), ';')), ';');
    const std::string tabla = "docente;basecalculo;numerohorasmed;" + columnas + "\nBea;horasmedio;1;" + vacias +
                              "\nAna;horasmedio;1;" + celdas + "\nBea;horasmedio;1;" + vacias + "\n";
    const ejecucion e =
        correr({"--locale", "es_AR", "--entrada", "csv", "--formato", QString::fromUtf8(c.formato)}, tabla);
    ASSERT_TRUE(e.normal) << e.errores;
    EXPECT_EQ(e.estado, 1) << e.errores;
    EXPECT_FALSE(contiene(e.errores, "terminate")) << e.errores;
    const std::size_t error = e.salida.find(c.mensaje);
    ASSERT_NE(error, std::string::npos) << e.salida;
    EXPECT_NE(e.salida.find("da una diferencia fuera de rango", error), std::string::npos) << e.salida;
    // Bea before and after the line in error, whose receipt is not written.
    EXPECT_LT(e.salida.find("Bea"), error);
    EXPECT_GT(e.salida.rfind("Bea"), error);
    EXPECT_EQ(e.salida.find("Ana"), std::string::npos);
}

constexpr char liquidolejos[] =
    "cobrado_liquido|-922337203685477";
// The comparison names the amount paid that takes it out of the range.
constexpr char mensajeliquido[] = "cobrado liquido";
constexpr char dosmuyaltos[] = "cobrado_001;cobrado_010|900000000000000;900000000000000";
constexpr char mensajesuma[] = "cobrado 010";

INSTANTIATE_TEST_SUITE_P(
    Liquidar, ComparacionFueraDeRango,
    testing::Values(casocobrado{"json_total", "json", liquidolejos, mensajeliquido},
                    casocobrado{"texto_total", "texto", liquidolejos, mensajeliquido},
                    casocobrado{"csv_total", "csv", liquidolejos, mensajeliquido},
                    casocobrado{"texto_suma", "texto", dosmuyaltos, mensajesuma},
                    casocobrado{"json_suma", "json", dosmuyaltos, mensajesuma}),
    [](const testing::TestParamInfo<casocobrado> &i) { return std::string(i.param.nombre); });

// --- Limits ----------------------------------------------------------------

constexpr std::size_t mib16 = std::size_t{16} << 20;

// A JSON line of `largo` bytes, without its line feed: a teacher's name fills it.
std::string lineadelargo(std::size_t largo)
{
    const std::string antes = R"({"basecalculo": "horasmedio", "numerohorasmed": "1", "docente": ")";
    const std::string despues = "\"}";
    return antes + std::string(largo - antes.size() - despues.size(), 'a') + despues;
}

struct casolargo {
    const char *nombre;
    std::size_t largo;
    bool final;  // the last line, with no line feed after it
    int estado;
};

class LineaLarga : public testing::TestWithParam<casolargo> {};

// Up to 16 MiB a line is read; one byte more is an error of that line, and
// the line after it still gives its receipt.
TEST_P(LineaLarga, HastaDieciseisMiB)
{
    const casolargo &c = GetParam();
    const std::string otra = R"({"docente": "Bea", "basecalculo": "horasmedio", "numerohorasmed": "1"})";
    const std::string entrada = c.final ? otra + "\n" + lineadelargo(c.largo) : lineadelargo(c.largo) + "\n" + otra + "\n";
    const ejecucion e = correr({"--locale", "es_AR", "--formato", "json"}, entrada);
    ASSERT_TRUE(e.normal);
    EXPECT_EQ(e.estado, c.estado) << e.errores;
    const std::vector<std::string> salida = lineas(e.salida);
    ASSERT_EQ(salida.size(), 2u);
    const std::string &larga = salida[c.final ? 1 : 0];
    const std::string error = conlinea(c.final ? 2 : 1, R"({"error": "La línea tiene más de 16 MiB: no se lee"})");
    if (c.estado == 0) {
        EXPECT_EQ(larga.find("\"error\""), std::string::npos);
    } else {
        EXPECT_EQ(larga, error);
    }
    EXPECT_NE(salida[c.final ? 0 : 1].find("Bea"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Liquidar, LineaLarga,
                         testing::Values(casolargo{"dieciseis_mib", mib16, false, 0},
                                         casolargo{"dieciseis_mib_y_uno", mib16 + 1, false, 1},
                                         casolargo{"dieciseis_mib_y_uno_al_final", mib16 + 1, true, 1},
                                         casolargo{"veinte_mib", std::size_t{20} << 20, false, 1}),
                         [](const testing::TestParamInfo<casolargo> &i) { return std::string(i.param.nombre); });

// A CSV row whose quoted cell spans many lines, each short, is bounded as a
// line is: past 16 MiB it is an error of its row, and the next row is read.
TEST(LiquidarLimites, UnaFilaCsvDeMuchasLineasTieneElMismoLimite)
{
#if defined(__SANITIZE_ADDRESS__)
    // Sixteen thousand lines of one row, each checked by the sanitizer's
    // interceptors, take minutes there; the plain build runs it in a second.
    GTEST_SKIP() << "demasiado lento con AddressSanitizer";
#endif
    std::string celda;
    const std::string linea(1023, 'a');
    while (celda.size() <= mib16) {
        celda += linea + "\n";
    }
    const std::string tabla = "docente;basecalculo;numerohorasmed\n\"" + celda + "\";horasmedio;1\nBea;horasmedio;1\n";
    const ejecucion e = correr({"--locale", "es_AR", "--entrada", "csv", "--formato", "json"}, tabla);
    ASSERT_TRUE(e.normal);
    EXPECT_EQ(e.estado, 1) << e.errores;
    const std::vector<std::string> salida = lineas(e.salida);
    ASSERT_EQ(salida.size(), 2u) << e.salida.substr(0, 500);
    EXPECT_EQ(salida[0], conlinea(2, R"({"error": "Fila 2: la fila tiene más de 16 MiB: no se lee"})"));
    EXPECT_NE(salida[1].find("\"linea\": 3"), std::string::npos) << salida[1].substr(0, 200);
    EXPECT_NE(salida[1].find("Bea"), std::string::npos);
}

// A text longer than a workbook cell holds: its line goes to the sheet of
// errors, naming the field, and the run says so with status 1.
TEST(LiquidarLibro, UnTextoMuyLargoEsUnErrorDeSuLineaEnElLibro)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString libro = carpeta.filePath(QStringLiteral("planta.xlsx"));
    const std::string largo =
        R"({"docente": ")" + std::string(40000, 'n') + R"(", "basecalculo": "horasmedio", "numerohorasmed": "1"})";
    const ejecucion e = correr({"--locale", "es_AR", "--formato", "json", "--xlsx", libro}, ejemplo + "\n" + largo + "\n");
    EXPECT_EQ(e.estado, 1) << e.errores;
    EXPECT_EQ(lineas(e.salida).size(), 2u);
    EXPECT_EQ(e.errores, "liquidar: 1 línea tiene un texto de más de 32767 caracteres, más de lo que admite una celda: "
                         "está en la hoja Errores del libro «" +
                             libro.toStdString() + "» y no entre sus renglones; acortá esos textos para tener sus "
                                                   "recibos en el libro\n");
    EXPECT_EQ(leer(libro).rfind("PK\x03\x04", 0), 0u);
    const QString python = QStringLiteral("/usr/bin/python3");
    if (!QFileInfo::exists(python)) {
        return;
    }
    QProcess p;
    p.start(python, {"-c", R"(import openpyxl, sys
libro = openpyxl.load_workbook(sys.argv[1])
print(libro["Errores"].cell(2, 1).value, libro["Errores"].cell(2, 2).value[:60])
print(sum(1 for f in libro["Renglones"].iter_rows(min_row=2, values_only=True) if f[0] == 2))
)",
                     libro});
    ASSERT_TRUE(p.waitForFinished(60000));
    if (p.exitCode() != 0) {
        GTEST_SKIP() << "sin openpyxl: " << p.readAllStandardError().toStdString();
    }
    EXPECT_EQ(p.readAllStandardOutput().toStdString(), "2 El texto de «docente» tiene 40000 caracteres, más de los 327\n0\n");
}

// --- Every message Spanish ---------------------------------------------------

// A small file system of its own: full, or read-only. Only root can mount one.
class DiscoPropio : public testing::TestWithParam<const char *> {};

TEST_P(DiscoPropio, ElLibroDiceQueHacer)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "montar un disco pide ser root";
    }
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString punto = carpeta.filePath(QStringLiteral("disco"));
    ASSERT_TRUE(QDir().mkpath(punto));
    if (QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=64k", "tmpfs", punto}) != 0) {
        GTEST_SKIP() << "no se pudo montar un tmpfs";
    }
    const std::string que = GetParam();
    if (que == "lleno") {
        // Filled but for a few blocks: the temporary file is created, the
        // workbook does not fit.
        QFile relleno(punto + QStringLiteral("/relleno"));
        EXPECT_TRUE(relleno.open(QIODevice::WriteOnly));
        const QByteArray bloque(4096, 'x');
        while (relleno.write(bloque) == bloque.size() && relleno.flush()) {
        }
        relleno.close();
        QFile::resize(relleno.fileName(), relleno.size() - 8192);
    } else {
        EXPECT_EQ(QProcess::execute(QStringLiteral("mount"), {"-o", "remount,ro", punto}), 0);
    }
    const QString libro = punto + QStringLiteral("/planta.xlsx");
    const ejecucion e = correr({"--locale", "es_AR", "--formato", "json", "--xlsx", libro}, repetida(ejemplo + "\n", 200));
    QProcess::execute(QStringLiteral("umount"), {punto});
    EXPECT_EQ(e.estado, 2) << e.errores;
    EXPECT_FALSE(contiene(e.errores, "[ERROR]")) << e.errores;
    EXPECT_FALSE(contiene(e.errores, "Zip")) << e.errores;
    EXPECT_FALSE(contiene(e.errores, "Read-only")) << e.errores;
    EXPECT_FALSE(contiene(e.errores, "No space")) << e.errores;
    if (que == "lleno") {
        EXPECT_TRUE(contiene(e.errores, "liquidar: no se pudo escribir el libro «" + libro.toStdString() +
                                            "»: no queda lugar en el disco: liberá lugar o elegí otra carpeta"))
            << e.errores;
    } else {
        EXPECT_EQ(e.errores, "liquidar: no se puede escribir el libro «" + libro.toStdString() +
                                 "»: el disco es de solo lectura: elegí otra carpeta\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Liquidar, DiscoPropio, testing::Values("lleno", "solo_lectura"),
                         [](const testing::TestParamInfo<const char *> &i) { return std::string(i.param); });

// --- The lock is the user's ------------------------------------------------------

// Another user (nobody) holds, in the abstract namespace, the very name this
// user's run would take for its workbook: the run goes on all the same.
TEST(LiquidarCerrojo, OtroUsuarioNoDetieneLaCorrida)
{
    if (::geteuid() != 0 || !QFileInfo::exists(QStringLiteral("/usr/bin/setpriv"))) {
        GTEST_SKIP() << "hace falta ser root y tener setpriv para correr como nobody";
    }
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString libro = carpeta.filePath(QStringLiteral("planta.xlsx"));
    struct stat datos {};
    ASSERT_EQ(::stat(QFile::encodeName(carpeta.path()).constData(), &datos), 0);
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const char c : std::string("planta.xlsx")) {
        h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    }
    char nombre[200];
    std::snprintf(nombre, sizeof nombre, "liquidar/%lu/%llx:%llx/%016llx/0", static_cast<unsigned long>(::geteuid()),
                  static_cast<unsigned long long>(datos.st_dev), static_cast<unsigned long long>(datos.st_ino),
                  static_cast<unsigned long long>(h));
    QProcess ajeno;
    ajeno.start(QStringLiteral("/usr/bin/setpriv"),
                {"--reuid=nobody", "--regid=nogroup", "--clear-groups", "/usr/bin/python3", "-c",
                 R"(import socket, sys, time
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind(b"\0" + sys.argv[1].encode())
s.listen(8)
print("listo", flush=True)
time.sleep(60)
)",
                 QString::fromLatin1(nombre)});
    ASSERT_TRUE(ajeno.waitForStarted());
    if (!ajeno.waitForReadyRead(20000)) {
        ajeno.kill();
        ajeno.waitForFinished();
        GTEST_SKIP() << "nobody no pudo tomar el nombre: " << ajeno.readAllStandardError().toStdString();
    }
    const ejecucion e = correr({"--locale", "es_AR", "--formato", "json", "--xlsx", libro}, ejemplo + "\n");
    ajeno.kill();
    ajeno.waitForFinished();
    EXPECT_EQ(e.estado, 0) << e.errores;
    EXPECT_EQ(e.errores, "");
    EXPECT_TRUE(QFile::exists(libro));
}

}  // namespace
