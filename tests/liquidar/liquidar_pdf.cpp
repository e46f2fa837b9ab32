// liquidar --pdf: one PDF page a receipt, the page "Imprimir" prints from the
// receipt window, read back with pdftotext and compared with the receipt
// liquidar prints for the same line.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "tests/liquidar/proceso.h"

namespace {

using namespace prueba;

bool hayherramientas()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

QString correrherramienta(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The page's text as pdftotext lays it out, one string a line.
QStringList textodepagina(const QString &pdf)
{
    return correrherramienta(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
        .split(QLatin1Char('\n'));
}

// pdftotext joins a short amount to its "$": spaces say nothing here.
QString sinespacios(QString s)
{
    s.remove(QLatin1Char(' '));
    return s;
}

bool algunalineacontiene(const QStringList &pagina, const QString &pieza)
{
    const QString buscada = sinespacios(pieza);
    for (const QString &linea : pagina) {
        if (sinespacios(linea).contains(buscada)) {
            return true;
        }
    }
    return false;
}

// The text of the box under a caption of the header column (the caption ends
// its line): the first line below it with text from the caption's column on.
std::string bajoeltitulo(const QStringList &pagina, const QString &titulo)
{
    for (qsizetype i = 0; i < pagina.size(); ++i) {
        const qsizetype columna = pagina[i].lastIndexOf(titulo);
        if (columna < 0 || pagina[i].mid(columna).trimmed() != titulo) {
            continue;
        }
        for (qsizetype j = i + 1; j < pagina.size(); ++j) {
            const QString resto = pagina[j].mid(columna).trimmed();
            if (!resto.isEmpty()) {
                return resto.toStdString();
            }
        }
    }
    return "(sin «" + titulo.toStdString() + "»)";
}

QStringList archivosde(const QString &carpeta)
{
    return QDir(carpeta).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

struct casopagina {
    const char *nombre;
    std::string linea;
    const char *archivo;
};

class PaginaPdf : public testing::TestWithParam<casopagina> {};

// The page shows what the receipt shows: the teacher, the header boxes, each
// line with its code, quantity, concept and amount, the three totals and the
// date, with the decorations and without buttons or hints.
TEST_P(PaginaPdf, MuestraElReciboEntero)
{
    if (!hayherramientas()) {
        GTEST_SKIP() << "sin pdftotext ni pdfinfo";
    }
    const casopagina &c = GetParam();
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString destino = carpeta.filePath(QStringLiteral("recibos"));  // made by liquidar
    const ejecucion e = correr({"--locale", "es_AR", "--pdf", destino}, c.linea + "\n");
    ASSERT_TRUE(e.normal);
    ASSERT_EQ(e.estado, 0) << e.errores;
    EXPECT_EQ(e.errores, "");
    ASSERT_EQ(archivosde(destino).join(QLatin1Char(' ')).toStdString(), c.archivo);
    const QString pdf = QDir(destino).filePath(QString::fromUtf8(c.archivo));
    EXPECT_TRUE(correrherramienta(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(
        QStringLiteral("(?m)^Pages: +1$"))));

    const QJsonObject recibo = QJsonDocument::fromJson(QByteArray::fromStdString(e.salida)).object();
    const QJsonObject cabecera = recibo.value(QStringLiteral("cabecera")).toObject();
    const QStringList pagina = textodepagina(pdf);
    const QString todo = pagina.join(QLatin1Char('\n'));

    EXPECT_TRUE(algunalineacontiene(pagina, cabecera.value(QStringLiteral("docente")).toString())) << todo.toStdString();
    EXPECT_TRUE(algunalineacontiene(pagina, cabecera.value(QStringLiteral("nombrecargo")).toString()));
    EXPECT_TRUE(algunalineacontiene(pagina, cabecera.value(QStringLiteral("fecha")).toString()));
    const QString titulobase = cabecera.value(QStringLiteral("titulobase")).toString();
    EXPECT_EQ(bajoeltitulo(pagina, titulobase), cabecera.value(QStringLiteral("valorbase")).toString().toStdString());
    EXPECT_EQ(bajoeltitulo(pagina, QStringLiteral("Puntaje")),
              cabecera.value(QStringLiteral("puntos")).toString().toStdString());
    // The four point boxes hold, on a position basis only, what "Listo" copied.
    const std::vector<std::pair<QString, QString>> puntos{{QStringLiteral("Ptos. Comp Básico"), QStringLiteral("compbas")},
                                                          {QStringLiteral("Prol jorn"), QStringLiteral("proljor")},
                                                          {QStringLiteral("Jorn Comp"), QStringLiteral("jorcom")},
                                                          {QStringLiteral("Tarea dif"), QStringLiteral("tardif")}};
    for (const auto &[titulo, clave] : puntos) {
        if (cabecera.contains(clave)) {
            EXPECT_EQ(bajoeltitulo(pagina, titulo), cabecera.value(clave).toString().toStdString())
                << titulo.toStdString();
        } else {
            EXPECT_FALSE(todo.contains(titulo)) << titulo.toStdString();
        }
    }

    const QJsonArray renglones = recibo.value(QStringLiteral("renglones")).toArray();
    ASSERT_FALSE(renglones.isEmpty());
    for (const QJsonValue &v : renglones) {
        const QJsonObject r = v.toObject();
        // One row: code, quantity, concept and amount, in this order.
        const QString fila = r.value(QStringLiteral("codigo")).toString() + r.value(QStringLiteral("cantidad")).toString() +
                             r.value(QStringLiteral("concepto")).toString() + r.value(QStringLiteral("monto")).toString();
        EXPECT_TRUE(algunalineacontiene(pagina, fila)) << fila.toStdString() << "\n" << todo.toStdString();
    }
    const QJsonObject totales = recibo.value(QStringLiteral("totales")).toObject();
    EXPECT_TRUE(algunalineacontiene(pagina, QStringLiteral("Total Haberes") + totales.value(QStringLiteral("haberes")).toString()));
    EXPECT_TRUE(algunalineacontiene(pagina, QStringLiteral("Total descuentos") + totales.value(QStringLiteral("descuentos")).toString()));
    EXPECT_TRUE(algunalineacontiene(pagina, QStringLiteral("Liquido a pagar") + totales.value(QStringLiteral("liquido")).toString()))
        << todo.toStdString();

    EXPECT_GE(todo.count(QStringLiteral("SIDEP")), 8);
    for (const char *oculto : {"Volver", "Imprimir", "Salir", "Se imprime en blanco y negro", "Poné tu comentario"}) {
        EXPECT_FALSE(todo.contains(QString::fromUtf8(oculto))) << oculto;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Liquidar, PaginaPdf,
    testing::Values(
        casopagina{"ejemplo_del_cargo_604", ejemplo, "0001-ana.pdf"},
        casopagina{"horas_de_nivel_medio",
                   R"({"docente":"José Pérez","basecalculo":"horasmedio","numerohorasmed":"12,5","numhorascod06":"12,5","zona":2,"hijos":true,"cantidadhijos":"3"})",
                   "0001-jose-perez.pdf"},
        casopagina{"cajas_cambiadas_en_el_dialogo",
                   R"({"docente":"Lía Núñez","basecalculo":"cargo","codigocargo":"974","proljor":"10","jorcom":"20","compbas":"12"})",
                   "0001-lia-nunez.pdf"},
        // 25 lines run past the window's lower edge: the page still holds the totals.
        casopagina{"recibo_largo",
                   R"({"docente":"Rocío Ñañez","basecalculo":"cargo","codigocargo":"974","proljor":"10","jorcom":"20",)"
                   R"("antiguedad":4,"zona":2,"dinasist":"2","transporte":true,"cantkm":"100","hijos":true,"cantidadhijos":"2",)"
                   R"("hijosdisc":true,"cantidadhijosdisc":"1","conyuge":true,"Iosper":true,"Osplad":true,"APORTEJUB":true,)"
                   R"("Ley4035":true,"SIDEP":true,"cajacomp":true,"Seguro3011":true})",
                   "0001-rocio-nanez.pdf"},
        casopagina{"horas_sin_nombre", R"({"basecalculo":"horassup","numerohorassup":"4"})", "0001.pdf"}),
    [](const testing::TestParamInfo<casopagina> &i) { return std::string(i.param.nombre); });

// Each line that gives a receipt gives a page named after its line number and
// teacher; errors give none and are still reported on standard output.
TEST(LiquidarPdf, UnaPaginaPorRecibo)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString planilla = carpeta.filePath(QStringLiteral("planilla.jsonl"));
    ASSERT_TRUE(escribirarchivo(planilla, ejemplo + "\n{\"zona\":9}\n\n" +
                                              R"({"docente":"Bea","basecalculo":"horassup","numerohorassup":"4"})" + "\n"));
    const QString destino = carpeta.filePath(QStringLiteral("recibos"));
    const ejecucion e = correr({"--locale", "es_AR", "--formato", "texto", "--pdf", destino, planilla}, "");
    EXPECT_TRUE(e.normal);
    EXPECT_EQ(e.estado, 1);
    EXPECT_EQ(e.errores, "");
    EXPECT_EQ(archivosde(destino).join(QLatin1Char(' ')).toStdString(), "0001-ana.pdf 0004-bea.pdf");
    EXPECT_NE(e.salida.find("Recibo de sueldos de: Ana"), std::string::npos) << e.salida;
    EXPECT_NE(e.salida.find("Línea 2: \"zona\": 9 debe ser un número entero de -1 a 4"), std::string::npos);
    EXPECT_NE(e.salida.find("Recibo de sueldos de: Bea"), std::string::npos);
}

// A page that cannot be written stops the call with a message before
// anything is computed: here a folder stands where the file must go.
TEST(LiquidarPdf, PaginaQueNoSePuedeEscribir)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    ASSERT_TRUE(QDir(carpeta.path()).mkpath(QStringLiteral("0001-ana.pdf")));
    const ejecucion e = correr({"--locale", "es_AR", "--pdf", carpeta.path()}, ejemplo + "\n");
    EXPECT_TRUE(e.normal);
    EXPECT_EQ(e.estado, 2);
    EXPECT_EQ(e.salida, "");
    EXPECT_EQ(e.errores, "liquidar: «" + QDir(carpeta.path()).filePath(QStringLiteral("0001-ana.pdf")).toStdString() +
                             "» no es un archivo común (un enlace simbólico, una carpeta o un archivo especial): no se "
                             "escribe en su lugar; no se calculó nada\n");
}

// Without --pdf nothing of the windows is loaded or started: a Qt platform
// that does not exist does not matter.
TEST(LiquidarPdf, SinPdfNoHayAplicacionDeVentanas)
{
    const ejecucion e = correr({"--locale", "es_AR"}, ejemplo + "\n",
                               {QStringLiteral("LC_ALL=C.UTF-8"), QStringLiteral("QT_QPA_PLATFORM=ninguna")});
    EXPECT_TRUE(e.normal);
    EXPECT_EQ(e.estado, 0);
    EXPECT_EQ(sinfecha(e.salida), conlinea(1, ejemplojson) + "\n");
    EXPECT_EQ(e.errores, "");
}

// The pages come from a module beside the program (or where it is
// installed); a program copied without it says so and computes nothing.
TEST(LiquidarPdf, SinElModuloDeLasPaginas)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString copia = carpeta.filePath(QStringLiteral("liquidar"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LIQUIDAR_PROGRAMA), copia));
    QProcess p;
    p.start(copia, {QStringLiteral("--pdf"), carpeta.filePath(QStringLiteral("recibos"))});
    ASSERT_TRUE(p.waitForStarted());
    p.write((ejemplo + "\n").c_str());
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_EQ(p.readAllStandardOutput().toStdString(), "");
    EXPECT_EQ(p.readAllStandardError().toStdString(),
              "liquidar: no se puede cargar la parte que escribe las páginas PDF (no se encontró liquidar-pdf.so)\n");
}

// On a terminal a long run tells how far it has gone, on one line.
TEST(LiquidarPdf, ProgresoEnLaTerminal)
{
    if (QStandardPaths::findExecutable(QStringLiteral("script")).isEmpty()) {
        GTEST_SKIP() << "sin «script» no hay terminal para la prueba";
    }
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString planilla = carpeta.filePath(QStringLiteral("planilla.jsonl"));
    ASSERT_TRUE(escribirarchivo(planilla, ejemplo + "\n" + ejemplo + "\n{}\n"));
    const QString salida = carpeta.filePath(QStringLiteral("salida.jsonl"));
    QProcess p;
    p.start(QStringLiteral("script"),
            {"-qec",
             QStringLiteral("'%1' --locale es_AR --pdf '%2' '%3' > '%4'")
                 .arg(QStringLiteral(LIQUIDAR_PROGRAMA), carpeta.filePath(QStringLiteral("recibos")), planilla, salida),
             "/dev/null"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    const QString terminal = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(terminal.startsWith(QLatin1Char('\r'))) << terminal.toStdString();
    EXPECT_TRUE(terminal.endsWith(QStringLiteral("\r3 de 3 líneas, 2 recibos\r\n"))) << terminal.toStdString();
    QFile json(salida);
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    EXPECT_EQ(json.readAll().count('\n'), 3);
}

}  // namespace
