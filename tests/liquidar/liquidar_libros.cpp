// Workbooks read directly: the first sheet of an .xlsx or an .ods, written at
// test time by the spreadsheets' own writers (openpyxl, odfpy), read as the CSV
// table a user would have saved from it; and damaged or hostile workbooks,
// refused quickly with a message and little memory.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "planilla/libro.h"
#include "tests/liquidar/proceso.h"

namespace {

using namespace prueba;

const QStringList fijo = {QStringLiteral("LC_ALL=C.UTF-8"), QStringLiteral("TZ=UTC"),
                          QStringLiteral("SOURCE_DATE_EPOCH=1700000000")};

const QString ejemplos = QStringLiteral(HABERES_FUENTE "/ejemplos");

// Debian's python3, where python3-openpyxl and python3-odf are installed.
QString python()
{
    const QString debian = QStringLiteral("/usr/bin/python3");
    return QFile::exists(debian) ? debian : QStandardPaths::findExecutable(QStringLiteral("python3"));
}

// The workbooks that tests/liquidar/libros.py writes, in a folder of their own.
class Libros : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(carpeta_.isValid());
        if (python().isEmpty()) {
            GTEST_SKIP() << "sin python3 no hay quien escriba los libros";
        }
    }

    void escribir(const QStringList &nombres)
    {
        QProcess escritor;
        escritor.start(python(), QStringList{QStringLiteral(HABERES_FUENTE "/tests/liquidar/libros.py"),
                                             carpeta_.path(), ejemplos + "/planta.csv"} +
                                     nombres);
        ASSERT_TRUE(escritor.waitForFinished(120000));
        ASSERT_EQ(escritor.exitCode(), 0) << escritor.readAllStandardError().toStdString();
    }

    QString ruta(const QString &nombre) const { return carpeta_.filePath(nombre); }

    QTemporaryDir carpeta_;
};

// --- The same staff as CSV, .xlsx and .ods ------------------------------------

TEST_F(Libros, ElPersonalDeEjemploDaLosMismosBytesEnCsvXlsxYOds)
{
    ASSERT_NO_FATAL_FAILURE(escribir({"planta.xlsx", "planta.ods"}));
    for (const char *formato : {"json", "csv", "texto"}) {
        const ejecucion csv = correr({"--locale", "es_AR", "--formato", formato, ejemplos + "/planta.csv"}, {}, fijo);
        EXPECT_EQ(csv.estado, 1) << "the example holds one bad line";
        EXPECT_EQ(lineas(csv.salida).size() > 11, true);
        // Written here, and as they stand in ejemplos/ for the README's calls.
        for (const QString &libro : {ruta("planta.xlsx"), ruta("planta.ods"), ejemplos + "/planta.xlsx",
                                     ejemplos + "/planta.ods"}) {
            const ejecucion e = correr({"--locale", "es_AR", "--formato", formato, libro}, {}, fijo);
            EXPECT_EQ(e.estado, 1) << libro.toStdString() << ": " << e.errores;
            EXPECT_EQ(e.errores, "") << libro.toStdString();
            EXPECT_EQ(e.salida, csv.salida) << libro.toStdString() << " --formato " << formato;
        }
    }
}

// What the user sees in each cell, as the CSV text a spreadsheet would save:
// numbers with the decimal comma, a fixed format's decimals, no float noise;
// booleans; dates in the period as month and year; formulas by their value;
// empty rows as blank lines; texts with commas, quotes and line breaks; the
// first sheet only.
const std::string variadocsv =
    "docente,basecalculo,codigocargo,numerohorasmed,antiguedad,opincentivo,zona,Iosper,APORTEJUB,periodo,legajo,"
    "escuela,cantkm\n"
    "\"Gómez, Ana\",cargo,604,,4,true,,true,true,03/2010,00123,\"Escuela \"\"Normal\"\"\",\"3257,02\"\n"
    "\n"
    "\"Acuña, Beatriz\",horasmedio,,\"12,5\",,true,,false,,07/2011\n"
    "\n"
    "\n"
    "\"Pérez, Carlos\",horasmedio,,\"0,3\",3,false,2,true,true,04/2012,7,,\"333,333333333333\"\n"
    "\"Fernández, Lucía\",cargo,604,,6,true,,,,,,\"Línea 1\nLínea 2\"\n";

TEST_F(Libros, CadaCeldaComoLaVeElUsuario)
{
    ASSERT_NO_FATAL_FAILURE(escribir({"variado.xlsx", "variado.ods"}));
    for (const char *nombre : {"variado.xlsx", "variado.ods"}) {
        const auto tipo = liquidar::tipolibrode(nombre);
        ASSERT_TRUE(tipo);
        std::string csv;
        std::string motivo;
        EXPECT_TRUE(liquidar::leerlibro(ruta(nombre).toStdString(), *tipo, csv, motivo, ','))
            << nombre << ": " << motivo;
        EXPECT_EQ(csv, variadocsv) << nombre;
        EXPECT_EQ(motivo, "");
    }
    // Under a decimal-point locale the same numbers, with a point.
    std::string csv;
    std::string motivo;
    ASSERT_TRUE(liquidar::leerlibro(ruta("variado.ods").toStdString(), liquidar::tipolibro::ods, csv, motivo, '.'));
    EXPECT_NE(csv.find(",3257.02\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",12.5,"), std::string::npos) << csv;
}

TEST_F(Libros, LiquidarLeeElLibroComoLaTablaQueSeVe)
{
    ASSERT_NO_FATAL_FAILURE(escribir({"variado.xlsx", "variado.ods"}));
    ASSERT_TRUE(escribirarchivo(ruta("variado.csv"), variadocsv));
    const ejecucion csv = correr({"--locale", "es_AR", ruta("variado.csv")}, {}, fijo);
    EXPECT_EQ(csv.estado, 0) << csv.errores << csv.salida;
    // The row numbers are the sheet's: empty rows count.
    EXPECT_NE(csv.salida.find("{\"linea\": 7, "), std::string::npos) << csv.salida;
    for (const QStringList &argumentos :
         {QStringList{ruta("variado.xlsx")}, QStringList{ruta("variado.ods")},
          QStringList{"--entrada", "xlsx", ruta("variado.xlsx")}}) {
        const ejecucion e = correr(QStringList{"--locale", "es_AR"} + argumentos, {}, fijo);
        EXPECT_EQ(e.estado, 0) << argumentos.join(' ').toStdString() << ": " << e.errores;
        EXPECT_EQ(e.salida, csv.salida) << argumentos.join(' ').toStdString();
    }
}

TEST_F(Libros, DeLaEntradaEstandarYConOtroNombre)
{
    ASSERT_NO_FATAL_FAILURE(escribir({"planta.ods"}));
    QFile libro(ruta("planta.ods"));
    ASSERT_TRUE(libro.open(QIODevice::ReadOnly));
    const std::string bytes = libro.readAll().toStdString();
    const ejecucion csv = correr({"--locale", "es_AR", ejemplos + "/planta.csv"}, {}, fijo);
    const ejecucion entrada = correr({"--locale", "es_AR", "--entrada", "ods", "-"}, bytes, fijo);
    EXPECT_EQ(entrada.estado, 1) << entrada.errores;
    EXPECT_EQ(entrada.salida, csv.salida);
    // An .ods saved under an .xlsx name is read as what it is.
    ASSERT_TRUE(QFile::copy(ruta("planta.ods"), ruta("otro.xlsx")));
    const ejecucion otro = correr({"--locale", "es_AR", ruta("otro.xlsx")}, {}, fijo);
    EXPECT_EQ(otro.salida, csv.salida) << otro.errores;
}

// A hidden first sheet (another staff) is passed over: the staff read is the
// sheet the user sees, and the run says which.
TEST_F(Libros, LaPrimeraHojaOcultaNoSeLee)
{
    ASSERT_NO_FATAL_FAILURE(escribir({"oculta.xlsx", "oculta.ods"}));
    const ejecucion csv = correr({"--locale", "es_AR", ejemplos + "/planta.csv"}, {}, fijo);
    for (const char *nombre : {"oculta.xlsx", "oculta.ods"}) {
        const ejecucion e = correr({"--locale", "es_AR", ruta(nombre)}, {}, fijo);
        EXPECT_EQ(e.estado, 1) << nombre << ": " << e.errores;
        EXPECT_EQ(e.salida, csv.salida) << nombre;
        EXPECT_EQ(e.errores, "liquidar: del libro «" + ruta(nombre).toStdString() +
                                 "» se lee la hoja «Planta», la primera que no está oculta\n")
            << nombre;
    }
}

// A cell longer than the longest line read is an error of its row alone,
// read with bounded memory; the rows around it give their receipts.
TEST_F(Libros, UnaCeldaDeMasDe16MiBEsErrorDeSuFila)
{
    ASSERT_NO_FATAL_FAILURE(escribir({"larga.xlsx"}));
    const ejecucion e = correr({"--locale", "es_AR", ruta("larga.xlsx")}, {}, fijo);
    EXPECT_EQ(e.estado, 1) << e.errores;
    const std::vector<std::string> l = lineas(e.salida);
    ASSERT_EQ(l.size(), 3u) << e.errores;
    EXPECT_TRUE(l[0].starts_with("{\"linea\": 2, \"cabecera\": {\"docente\": \"Ana\"")) << l[0];
    EXPECT_TRUE(l[1].starts_with("{\"linea\": 3, \"error\": ")) << l[1].substr(0, 200);
    EXPECT_LT(l[1].size(), 1000u) << "the cell is not copied into the message";
    EXPECT_TRUE(l[2].starts_with("{\"linea\": 4, \"cabecera\": {\"docente\": \"Luis\"")) << l[2];
    rusage uso{};
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &uso), 0);
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(uso.ru_maxrss, 256L * 1024) << "KiB";
#endif
}

// An .ods or an .xlsx is known by its content, whatever its name says and
// without --entrada on standard input: the same receipts as the CSV table.
struct casonombre {
    const char *libro;   // as libros.py writes it
    const char *nombre;  // as the user gives it; "-" for standard input
};

class LibroPorContenido : public Libros, public testing::WithParamInterface<casonombre> {};

TEST_P(LibroPorContenido, SeLeeComoLibro)
{
    const casonombre &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(escribir({c.libro}));
    const ejecucion csv = correr({"--locale", "es_AR", ejemplos + "/planta.csv"}, {}, fijo);
    ASSERT_GT(lineas(csv.salida).size(), 11U);
    ejecucion e;
    if (std::string(c.nombre) == "-") {
        QFile libro(ruta(c.libro));
        ASSERT_TRUE(libro.open(QIODevice::ReadOnly));
        e = correr({"--locale", "es_AR"}, libro.readAll().toStdString(), fijo);
    } else {
        ASSERT_TRUE(QFile::rename(ruta(c.libro), ruta(c.nombre)));
        e = correr({"--locale", "es_AR", ruta(c.nombre)}, {}, fijo);
    }
    EXPECT_EQ(e.estado, 1) << "the example holds one bad line: " << e.errores;
    EXPECT_EQ(e.errores, "");
    EXPECT_EQ(e.salida, csv.salida);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LibroPorContenido,
    testing::Values(casonombre{"planta.ods", "-"}, casonombre{"planta.ods", "planta.csv"},
                    casonombre{"planta.ods", "planta.jsonl"}, casonombre{"planta.ods", "planta"},
                    casonombre{"planta.ods", "planta.ODS.bak"}, casonombre{"planta.xlsx", "-"},
                    casonombre{"planta.xlsx", "planta.csv"}, casonombre{"planta.xlsx", "planta"}),
    [](const testing::TestParamInfo<casonombre> &i) {
        std::string n = std::string(i.param.libro) + "_" + (std::string(i.param.nombre) == "-" ? "entrada" : i.param.nombre);
        for (char &ch : n) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return n;
    });

// --- Cells as the spreadsheet shows them ---------------------------------------

// The rows of the CSV text of a sheet of two or three columns, by the text of
// the first: the other cells, their quotes taken off.
std::map<std::string, std::vector<std::string>> filaspor(const std::string &csv)
{
    std::map<std::string, std::vector<std::string>> filas;
    std::size_t i = 0;
    while (i < csv.size()) {
        const std::size_t fin = csv.find('\n', i);
        const std::string linea = csv.substr(i, fin == std::string::npos ? std::string::npos : fin - i);
        i = fin == std::string::npos ? csv.size() : fin + 1;
        std::vector<std::string> celdas;
        std::string celda;
        bool comillas = false;
        for (const char ch : linea) {
            if (ch == '"') {
                comillas = !comillas;
            } else if (ch == ',' && !comillas) {
                celdas.push_back(celda);
                celda.clear();
            } else {
                celda += ch;
            }
        }
        celdas.push_back(celda);
        if (!celdas.empty()) {
            const std::string clave = celdas.front();
            celdas.erase(celdas.begin());
            filas[clave] = celdas;
        }
    }
    return filas;
}

// The workbooks of these tests, written once for all their cases.
class Celdas : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        carpeta_ = new QTemporaryDir;
        if (python().isEmpty()) {
            return;
        }
        QProcess escritor;
        escritor.start(python(), QStringList{QStringLiteral(HABERES_FUENTE "/tests/liquidar/libros.py"),
                                             carpeta_->path(), ejemplos + "/planta.csv", "fechas1900.xlsx",
                                             "fechas1904.xlsx", "mitades.xlsx", "mitades.ods"});
        escrito_ = escritor.waitForFinished(120000) && escritor.exitCode() == 0;
    }
    static void TearDownTestSuite()
    {
        delete carpeta_;
        carpeta_ = nullptr;
    }
    void SetUp() override
    {
        if (python().isEmpty()) {
            GTEST_SKIP() << "sin python3 no hay quien escriba los libros";
        }
        ASSERT_TRUE(escrito_) << "libros.py failed";
    }
    // The rows of the workbook `nombre`, read with the decimal comma.
    static std::map<std::string, std::vector<std::string>> leer(const char *nombre)
    {
        std::string csv;
        std::string motivo;
        const auto tipo = liquidar::tipolibrode(nombre);
        EXPECT_TRUE(tipo);
        EXPECT_TRUE(liquidar::leerlibro(carpeta_->filePath(nombre).toStdString(), *tipo, csv, motivo, ','))
            << nombre << ": " << motivo;
        return filaspor(csv);
    }

    static inline QTemporaryDir *carpeta_ = nullptr;
    static inline bool escrito_ = false;
};

// A serial day number of an .xlsx counts from 1899-12-31 (with the 29th of
// February 1900 that never was) or, in a workbook of the 1904 date system,
// from 1904-01-01: as a date, DD/MM/AAAA; in the column `periodo`, MM/AAAA.
struct casofecha {
    const char *libro;
    int serial;
    const char *fecha;
    const char *periodo;
};

class FechaDeLibro : public Celdas, public testing::WithParamInterface<casofecha> {};

TEST_P(FechaDeLibro, ComoLaMuestraLaHoja)
{
    const casofecha &c = GetParam();
    const auto filas = leer(c.libro);
    const auto fila = filas.find("serial " + std::to_string(c.serial));
    ASSERT_NE(fila, filas.end()) << c.libro;
    ASSERT_EQ(fila->second.size(), 2U);
    EXPECT_EQ(fila->second[0], c.fecha) << c.libro << ", serial " << c.serial;
    EXPECT_EQ(fila->second[1], c.periodo) << c.libro << ", serial " << c.serial;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FechaDeLibro,
    testing::Values(casofecha{"fechas1900.xlsx", 1, "01/01/1900", "01/1900"},
                    casofecha{"fechas1900.xlsx", 59, "28/02/1900", "02/1900"},
                    casofecha{"fechas1900.xlsx", 60, "29/02/1900", "02/1900"},
                    casofecha{"fechas1900.xlsx", 61, "01/03/1900", "03/1900"},
                    casofecha{"fechas1900.xlsx", 38776, "28/02/2006", "02/2006"},
                    casofecha{"fechas1900.xlsx", 40238, "01/03/2010", "03/2010"},
                    casofecha{"fechas1904.xlsx", 1, "02/01/1904", "01/1904"},
                    casofecha{"fechas1904.xlsx", 59, "29/02/1904", "02/1904"},
                    casofecha{"fechas1904.xlsx", 60, "01/03/1904", "03/1904"},
                    casofecha{"fechas1904.xlsx", 61, "02/03/1904", "03/1904"},
                    casofecha{"fechas1904.xlsx", 38776, "01/03/2010", "03/2010"},
                    casofecha{"fechas1904.xlsx", 40238, "02/03/2014", "03/2014"}),
    [](const testing::TestParamInfo<casofecha> &i) {
        return std::string(i.param.libro).substr(6, 4) + "_" + std::to_string(i.param.serial);
    });

// A number under a fixed count of decimals, at exactly half of the last one
// shown and near it: rounded half away from zero, as the spreadsheet shows it
// (1.005 is shown 1,01 though its binary value is a hair below).
struct casomitad {
    int fila;
    const char *mostrado;
};

class MitadDeLibro : public Celdas, public testing::WithParamInterface<casomitad> {};

TEST_P(MitadDeLibro, RedondeaComoLaHoja)
{
    const casomitad &c = GetParam();
    for (const char *libro : {"mitades.xlsx", "mitades.ods"}) {
        const auto filas = leer(libro);
        const auto fila = filas.find("fila " + std::to_string(c.fila));
        ASSERT_NE(fila, filas.end()) << libro;
        ASSERT_EQ(fila->second.size(), 1U) << libro;
        EXPECT_EQ(fila->second[0], c.mostrado) << libro << ", fila " << c.fila;
    }
}

// The rows of MITADES in libros.py, in order from row 2.
INSTANTIATE_TEST_SUITE_P(Casos, MitadDeLibro,
                         testing::Values(casomitad{2, "3"}, casomitad{3, "1"}, casomitad{4, "-3"},
                                         casomitad{5, "0,13"}, casomitad{6, "-0,13"}, casomitad{7, "1,01"},
                                         casomitad{8, "10,00"}, casomitad{9, "3257,023"}, casomitad{10, "2,4"},
                                         casomitad{11, "2,50"}, casomitad{12, "0,001"}, casomitad{13, "-0,001"}),
                         [](const testing::TestParamInfo<casomitad> &i) { return "fila" + std::to_string(i.param.fila); });

// --- Damaged and hostile workbooks --------------------------------------------

struct casomalo {
    const char *archivo;
    const char *mensaje;  // a piece of the message
};

class LibroMalo : public Libros, public testing::WithParamInterface<casomalo> {};

TEST_P(LibroMalo, DiceQuePasaRapidoYConPocaMemoria)
{
    const casomalo &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(escribir({c.archivo}));
    QElapsedTimer reloj;
    reloj.start();
    const ejecucion e = correr({"--locale", "es_AR", ruta(c.archivo)}, {}, fijo);
    const qint64 milisegundos = reloj.elapsed();
    EXPECT_TRUE(e.normal);
    EXPECT_EQ(e.estado, 2);
    EXPECT_EQ(e.salida, "");
    EXPECT_NE(e.errores.find("liquidar: no se puede leer el libro «" + ruta(c.archivo).toStdString() + "»: "),
              std::string::npos)
        << e.errores;
    EXPECT_NE(e.errores.find(c.mensaje), std::string::npos) << e.errores;
    EXPECT_LT(milisegundos, 20000);
    // The largest child this test waited for: liquidar (or the writer of the
    // workbook, far smaller).
    rusage uso{};
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &uso), 0);
#if defined(__SANITIZE_ADDRESS__)
    const long limite = 1024L * 1024;  // KiB: the sanitizer's shadow memory counts too
#else
    const long limite = 256L * 1024;
#endif
    EXPECT_LT(uso.ru_maxrss, limite) << "KiB";
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LibroMalo,
    testing::Values(casomalo{"danado.xlsx", "no se puede abrir como archivo comprimido"},
                    casomalo{"danado.ods", "no se puede abrir como archivo comprimido"},
                    // The sheet is read as it is unpacked, whatever its size: a
                    // part that is not the size its index says is damaged.
                    casomalo{"bomba.xlsx", "«xl/worksheets/sheet1.xml» no ocupa lo que dice el índice"},
                    casomalo{"bombamentirosa.xlsx", "«xl/worksheets/sheet1.xml» no ocupa lo que dice el índice"},
                    casomalo{"entidades.xlsx", "declara un DTD"},
                    casomalo{"sinvalor.xlsx", "la celda B2 tiene una fórmula sin su valor calculado"},
                    casomalo{"repetidas.ods", "la fila 1 de la hoja tiene datos más allá de la columna 16384"},
                    casomalo{"filasrepetidas.ods", "la hoja tiene datos más allá de la fila 1048576"},
                    // Nesting far deeper than any workbook: refused at once.
                    casomalo{"hondo.xlsx", "«xl/worksheets/sheet1.xml» del libro anida elementos a más de 64 niveles"},
                    casomalo{"hondo.ods", "«content.xml» del libro anida elementos a más de 64 niveles"},
                    // Saved with a password: what to do, not "damaged".
                    casomalo{"clave.xlsx", "el libro está protegido con contraseña, y así no se puede leer: abrilo "
                                           "en la hoja de cálculo, guardalo sin contraseña"},
                    casomalo{"clave.ods", "el libro está protegido con contraseña, y así no se puede leer: abrilo "
                                          "en la hoja de cálculo, guardalo sin contraseña"},
                    // An empty first sheet, the staff on the second: not a
                    // staff without teachers.
                    casomalo{"vacia.xlsx", "la hoja «Vacía», la primera que no está oculta, está vacía, y la hoja "
                                           "«Planta» tiene datos"},
                    casomalo{"vacia.ods", "la hoja «Vacía», la primera que no está oculta, está vacía, y la hoja "
                                          "«Planta» tiene datos"}),
    [](const testing::TestParamInfo<casomalo> &i) {
        std::string n = i.param.archivo;
        n.erase(n.find('.'), 1);
        return n;
    });

TEST(LibroNoLibro, UnTextoConNombreDeLibro)
{
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("planta.xlsx"));
    ASSERT_TRUE(escribirarchivo(ruta, "docente\nAna\n"));
    const ejecucion e = correr({"--locale", "es_AR", ruta}, {}, fijo);
    EXPECT_EQ(e.estado, 2);
    EXPECT_NE(e.errores.find("no se puede abrir como archivo comprimido"), std::string::npos) << e.errores;
    const ejecucion mal = correr({"--entrada", "xls", ruta}, {}, fijo);
    EXPECT_EQ(mal.estado, 2);
    EXPECT_NE(mal.errores.find("debe ser json, csv, xlsx u ods"), std::string::npos) << mal.errores;
}

}  // namespace
