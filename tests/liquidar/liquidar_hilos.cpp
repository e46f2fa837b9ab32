// liquidar on several threads gives what it gives on one: the same bytes in
// the same order, the same exit status, the same quiet end when the reader
// goes away, and memory that does not grow with the input.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "tests/liquidar/proceso.h"

namespace {

using namespace prueba;

// The kinds of line the mixed staff list is made of, and what each gives
// (in JSON; nothing for a blank line).
struct tipolinea {
    std::string linea;
    std::string salida;
};

const std::vector<tipolinea> &tipos()
{
    static const std::vector<tipolinea> t{
        {ejemplo, ejemplojson},
        {"", ""},
        {R"({"zona":9})", R"({"error": "\"zona\": 9 debe ser un número entero de -1 a 4"})"},
        {" \t\r", ""},
        {R"({"docente":"Bea","basecalculo":"horasmedio","numerohorasmed":"12,5"})", horasmediojson},
        {R"({"docente":"Ana")", ""},  // bad JSON: checked by its start only
        {R"({"docente":"Ana"})", R"({"error": "No seleccionaste cargo ni horas"})"},
    };
    return t;
}

// A few thousand lines of every kind in an order that changes along the file,
// so that errors and blank lines fall anywhere in a batch and batches of
// blank lines alone occur too.
struct planilla {
    std::string texto;
    std::vector<std::size_t> tipo;  // of each line
};

planilla planillamezclada(std::size_t cantidad)
{
    planilla p;
    std::uint32_t azar = 2010;
    for (std::size_t i = 0; i < cantidad; ++i) {
        azar = azar * 1664525u + 1013904223u;
        std::size_t t = (azar >> 16) % tipos().size();
        if (i >= 1000 && i < 1600) {
            t = 1;  // a long stretch of blank lines
        }
        p.tipo.push_back(t);
        p.texto += tipos()[t].linea + "\n";
    }
    return p;
}

// The one-thread output is right line by line: each non-blank line its
// receipt or its error, in input order.
TEST(LiquidarEnHilos, UnHiloDaCadaLineaEnOrden)
{
    const planilla p = planillamezclada(3000);
    const ejecucion e = correr({"--locale", "es_AR", "--hilos", "1"}, p.texto);
    EXPECT_EQ(e.estado, 1);
    const std::vector<std::string> l = lineas(sinfecha(e.salida));
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.tipo.size(); ++i) {
        const tipolinea &t = tipos()[p.tipo[i]];
        if (t.linea.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        ASSERT_LT(k, l.size());
        if (t.salida.empty()) {
            EXPECT_EQ(l[k].rfind(conlinea(static_cast<long>(i + 1), R"({"error": "La línea no es JSON válido)"), 0), 0u)
                << "línea " << i + 1;
        } else {
            EXPECT_EQ(l[k], conlinea(static_cast<long>(i + 1), t.salida)) << "línea " << i + 1;
        }
        ++k;
    }
    EXPECT_EQ(k, l.size());
}

struct casohilos {
    const char *nombre;
    QStringList argumentos;
    bool archivo;  // the list named as a file, or on standard input
};

class MismoResultado : public testing::TestWithParam<casohilos> {};

TEST_P(MismoResultado, QueConUnHilo)
{
    const casohilos &c = GetParam();
    const planilla p = planillamezclada(3000);
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = carpeta.filePath(QStringLiteral("planilla.jsonl"));
    ASSERT_TRUE(escribirarchivo(ruta, p.texto));
    const auto correrpedido = [&](const QString &hilos) {
        QStringList a = c.argumentos;
        a << QStringLiteral("--locale") << QStringLiteral("es_AR") << QStringLiteral("--hilos") << hilos;
        return c.archivo ? correr(a << ruta, "") : correr(a, p.texto);
    };
    const ejecucion uno = correrpedido(QStringLiteral("1"));
    EXPECT_EQ(uno.estado, 1);
    EXPECT_EQ(uno.errores, "");
    for (const char *hilos : {"2", "3", "4", "7"}) {
        const ejecucion varios = correrpedido(QString::fromLatin1(hilos));
        EXPECT_TRUE(varios.normal);
        EXPECT_EQ(varios.estado, uno.estado) << hilos << " hilos";
        EXPECT_EQ(varios.errores, uno.errores) << hilos << " hilos";
        EXPECT_EQ(sinfecha(varios.salida), sinfecha(uno.salida)) << hilos << " hilos";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Liquidar, MismoResultado,
    testing::Values(casohilos{"json_de_un_archivo", {}, true}, casohilos{"json_de_la_entrada", {}, false},
                    casohilos{"texto_de_un_archivo", {"--formato", "texto"}, true},
                    casohilos{"texto_de_la_entrada", {"--formato", "texto"}, false}),
    [](const testing::TestParamInfo<casohilos> &i) { return std::string(i.param.nombre); });

// Without errors the status is 0 on any number of threads; blank lines alone
// give nothing.
struct casoestado {
    const char *nombre;
    std::string entrada;
    int estado;
    std::string salida;
};

class EstadoEnHilos : public testing::TestWithParam<casoestado> {};

TEST_P(EstadoEnHilos, ComoConUnHilo)
{
    const casoestado &c = GetParam();
    for (const char *hilos : {"1", "2", "4"}) {
        const ejecucion e = correr({"--locale", "es_AR", "--hilos", hilos}, c.entrada);
        EXPECT_EQ(e.estado, c.estado) << hilos << " hilos";
        EXPECT_EQ(sinfecha(e.salida), c.salida) << hilos << " hilos";
        EXPECT_EQ(e.errores, "") << hilos << " hilos";
    }
}

// The example's receipt for lines `desde` to `hasta`, one JSON line each.
std::string recibosdesde(long desde, long hasta)
{
    std::string s;
    for (long n = desde; n <= hasta; ++n) {
        s += conlinea(n, ejemplojson) + "\n";
    }
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Liquidar, EstadoEnHilos,
    testing::Values(casoestado{"sin_errores", repetida(ejemplo + "\n", 700), 0, recibosdesde(1, 700)},
                    casoestado{"un_error_al_final", repetida(ejemplo + "\n", 700) + "{\"zona\":9}", 1,
                               recibosdesde(1, 700) + conlinea(701, R"({"error": "\"zona\": 9 debe ser un número entero de -1 a 4"})") + "\n"},
                    casoestado{"solo_lineas_en_blanco", repetida("\n \n", 900), 0, ""},
                    casoestado{"vacia", "", 0, ""}),
    [](const testing::TestParamInfo<casoestado> &i) { return std::string(i.param.nombre); });

// The number of threads is a whole number from 1 on.
struct casollamadahilos {
    const char *nombre;
    QStringList argumentos;
    int estado;
    std::string errores;
};

class LlamadaHilos : public testing::TestWithParam<casollamadahilos> {};

TEST_P(LlamadaHilos, EstadoYMensaje)
{
    const casollamadahilos &c = GetParam();
    const ejecucion e = correr(QStringList{"--locale", "es_AR"} + c.argumentos, ejemplo + "\n");
    EXPECT_TRUE(e.normal);
    EXPECT_EQ(e.estado, c.estado);
    EXPECT_EQ(e.errores, c.errores);
    EXPECT_EQ(sinfecha(e.salida), c.estado == 0 ? conlinea(1, ejemplojson) + "\n" : "");
}

const std::string probaayuda = "Probá «liquidar --help» para ver cómo se usa.\n";

INSTANTIATE_TEST_SUITE_P(
    Liquidar, LlamadaHilos,
    testing::Values(
        casollamadahilos{"uno", {"--hilos", "1"}, 0, ""}, casollamadahilos{"tres", {"--hilos=3"}, 0, ""},
        casollamadahilos{"el_maximo", {"--hilos", "1024"}, 0, ""},
        casollamadahilos{"cero", {"--hilos", "0"}, 2,
                         "liquidar: la cantidad de hilos «0» no sirve: debe ser un número entero de 1 a 1024\n" +
                             probaayuda},
        casollamadahilos{"negativo", {"--hilos=-2"}, 2,
                         "liquidar: la cantidad de hilos «-2» no sirve: debe ser un número entero de 1 a 1024\n" +
                             probaayuda},
        casollamadahilos{"demasiados", {"--hilos", "1025"}, 2,
                         "liquidar: la cantidad de hilos «1025» no sirve: debe ser un número entero de 1 a 1024\n" +
                             probaayuda},
        casollamadahilos{"con_decimales", {"--hilos", "2.5"}, 2,
                         "liquidar: la cantidad de hilos «2.5» no sirve: debe ser un número entero de 1 a 1024\n" +
                             probaayuda},
        casollamadahilos{"palabra", {"--hilos", "todos"}, 2,
                         "liquidar: la cantidad de hilos «todos» no sirve: debe ser un número entero de 1 a 1024\n" +
                             probaayuda},
        casollamadahilos{"vacio", {"--hilos="}, 2,
                         "liquidar: la cantidad de hilos «» no sirve: debe ser un número entero de 1 a 1024\n" +
                             probaayuda},
        casollamadahilos{"marcas_de_formato", {"--hilos", "%2%1"}, 2,
                         "liquidar: la cantidad de hilos «%2%1» no sirve: debe ser un número entero de 1 a 1024\n" +
                             probaayuda},
        casollamadahilos{"sin_valor", {"--hilos"}, 2, "liquidar: a la opción «--hilos» le falta su valor\n" + probaayuda}),
    [](const testing::TestParamInfo<casollamadahilos> &i) { return std::string(i.param.nombre); });

// A reader that stops early (`liquidar --hilos 4 planilla | head -n 1`) ends
// liquidar quietly, with the status of what was written, as on one thread.
struct casolectorhilos {
    const char *nombre;
    QStringList argumentos;
    std::string primeras;  // the first lines of the list, then the example again and again
    int estado;
    std::string primera;   // the first line the reader gets
};

class LectorQueSeVaEnHilos : public testing::TestWithParam<casolectorhilos> {};

TEST_P(LectorQueSeVaEnHilos, AntesDeTiempo)
{
    const casolectorhilos &c = GetParam();
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = carpeta.filePath(QStringLiteral("planilla.jsonl"));
    ASSERT_TRUE(escribirarchivo(ruta, c.primeras + repetida(ejemplo + "\n", 30000)));

    for (const char *hilos : {"1", "2", "4"}) {
        ejecucion e;
        ASSERT_NO_FATAL_FAILURE(
            correrconlector(c.argumentos + QStringList{"--locale", "es_AR", "--hilos", hilos, ruta}, e, {}));
        EXPECT_TRUE(e.normal) << hilos << " hilos";
        EXPECT_EQ(e.estado, c.estado) << hilos << " hilos";
        EXPECT_EQ(e.errores, "") << hilos << " hilos";
        EXPECT_EQ(sinfecha(e.salida), c.primera) << hilos << " hilos";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Liquidar, LectorQueSeVaEnHilos,
    testing::Values(casolectorhilos{"json", {}, "", 0, conlinea(1, ejemplojson) + "\n"},
                    casolectorhilos{"texto", {"--formato", "texto"}, "", 0, "Recibo de sueldos de: Ana\n"},
                    casolectorhilos{"blancos_y_un_error_primero", {}, "\n\n{\"zona\":9}\n", 1,
                                    conlinea(3, R"({"error": "\"zona\": 9 debe ser un número entero de -1 a 4"})") + "\n"}),
    [](const testing::TestParamInfo<casolectorhilos> &i) { return std::string(i.param.nombre); });

// Each receipt goes out as soon as its line is in, on any number of threads:
// a user typing lines sees each answer before typing the next.
class RespondeEnHilos : public testing::TestWithParam<const char *> {};

TEST_P(RespondeEnHilos, CadaLineaSinEsperarElFin)
{
    QProcess p;
    p.start(QStringLiteral(LIQUIDAR_PROGRAMA), {"--locale", "es_AR", "--hilos", GetParam()});
    ASSERT_TRUE(p.waitForStarted());
    long numero = 0;
    for (const std::string &linea : {ejemplo, std::string(R"({"zona":9})"), ejemplo}) {
        ++numero;
        p.write((linea + "\n").c_str());
        ASSERT_TRUE(p.waitForBytesWritten(10000));
        std::string salida;
        while (salida.find('\n') == std::string::npos && p.waitForReadyRead(10000)) {
            salida += p.readAllStandardOutput().toStdString();
        }
        EXPECT_EQ(sinfecha(salida), conlinea(numero, linea == ejemplo ? ejemplojson : std::string(R"({"error": "\"zona\": 9 debe ser un número entero de -1 a 4"})")) + "\n");
    }
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 1);
}

INSTANTIATE_TEST_SUITE_P(Liquidar, RespondeEnHilos, testing::Values("2", "4"),
                         [](const testing::TestParamInfo<const char *> &i) {
                             return std::string("hilos_") + i.param;
                         });

#if !defined(__SANITIZE_ADDRESS__)
// The most memory the run takes, in kilobytes, as `time` measures it; the
// output is thrown away.
long memoriamaxima(const QString &ruta, const QString &hilos, const QTemporaryDir &carpeta)
{
    const QString medida = carpeta.filePath(QStringLiteral("memoria"));
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral("/usr/bin/time"),
            {"-f", "%M", "-o", medida, QStringLiteral(LIQUIDAR_PROGRAMA), "--locale", "es_AR", "--hilos", hilos, ruta});
    if (!p.waitForFinished(300000) || p.exitCode() != 0) {
        return -1;
    }
    QFile f(medida);
    if (!f.open(QIODevice::ReadOnly)) {
        return -1;
    }
    return f.readAll().trimmed().toLong();
}

// Ten times the lines take no more memory: no part of the input or of the
// output is kept beyond the batches in flight.
TEST(LiquidarEnHilos, LaMemoriaNoCreceConLaEntrada)
{
    if (!QFile::exists(QStringLiteral("/usr/bin/time"))) {
        GTEST_SKIP() << "sin /usr/bin/time no hay medida de la memoria";
    }
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString corta = carpeta.filePath(QStringLiteral("corta.jsonl"));
    const QString larga = carpeta.filePath(QStringLiteral("larga.jsonl"));
    ASSERT_TRUE(escribirarchivo(corta, repetida(ejemplo + "\n", 20000)));
    ASSERT_TRUE(escribirarchivo(larga, repetida(ejemplo + "\n", 200000)));
    for (const char *hilos : {"1", "4"}) {
        const long poca = memoriamaxima(corta, QString::fromLatin1(hilos), carpeta);
        const long mucha = memoriamaxima(larga, QString::fromLatin1(hilos), carpeta);
        ASSERT_GT(poca, 0);
        ASSERT_GT(mucha, 0);
        // 200 000 receipts are some 300 MB of output and 22 MB of input.
        EXPECT_LT(mucha - poca, 8 * 1024) << hilos << " hilos: " << poca << " kB y " << mucha << " kB";
    }
}
#endif

}  // namespace
