// liquidar --pdf and --pdf-planilla: the pay slip of each receipt, one A4
// page, read back with pdftotext and compared with the receipt liquidar
// prints for the same line.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <string>
#include <sys/resource.h>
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

// What every slip says of itself, on one line of its page.
const std::string avisonooficial =
    "Cálculo propio según la escala salarial de marzo de 2010; no es un recibo oficial del empleador.";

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

// The page's text without any spaces or line breaks: pdftotext may wrap a
// long name, and spaces between cells say nothing.
QString sinblancos(const QStringList &pagina)
{
    QString t = pagina.join(QString());
    t.remove(QRegularExpression(QStringLiteral("\\s")));
    return t;
}

QStringList archivosde(const QString &carpeta)
{
    return QDir(carpeta).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// The example with who and which month.
const std::string ejemploconidentidad =
    R"({"docente":"Ana","basecalculo":"cargo","codigocargo":"604","antiguedad":4,"Iosper":true,"APORTEJUB":true,)"
    R"("periodo":"03/2010","legajo":"4711","cuil":"20-12345678-6","escuela":"Escuela N.º 12 «Mariano Moreno»"})";

// The lines and totals of the worked example: code, quantity, concept, amount.
const std::vector<std::string> filasdelejemplo{
    "001 1 Asign. de la categoría $2655,5386", "010 30 % Antigüedad $ 796,6616",
    "006 Adic. Art 2 y 3 Dcrto 5863/05 $ 0",   "014 0,7 Product Dcrto 5863/05 $ 0",
    "084 Incentivo de Nación $ 165",           "113 Negro de Nación $ 100",
    "188 7.0 Plus Productividad $ 241,654",    "505 3 % IOSPER $ 110,8156",
    "502 16 % Aporte Jub. $ 591,0167",         "Total Haberes $ 3958,8542",
    "Total descuentos $ 701,8323",             "Liquido a pagar $ 3257,0219"};

std::vector<std::string> mas(std::vector<std::string> a, const std::vector<std::string> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct casopagina {
    const char *nombre;
    std::string linea;
    const char *archivo;
    std::vector<std::string> filas;     // each on one line of the page, in this order of cells
    std::vector<std::string> textos;    // somewhere on the page
    std::vector<std::string> ausentes;  // nowhere on the page
};

class PaginaPdf : public testing::TestWithParam<casopagina> {};

// The pay slip holds the school, the period, the teacher with legajo and
// CUIL, the basis, every line with its code, quantity, concept and amount,
// the three totals, the date and the signature lines; its text is text.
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
    const QString info = correrherramienta(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("(?m)^Pages: +1$")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("(?m)^Page size: +59[45](\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))))
        << info.toStdString();

    const QStringList pagina = textodepagina(pdf);
    const QString todo = pagina.join(QLatin1Char('\n'));
    // Texts that may wrap are looked for in reading order, not in the layout.
    const QString junto = sinblancos(
        correrherramienta(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).split(QLatin1Char('\n')));
    for (const std::string &fila : c.filas) {
        EXPECT_TRUE(algunalineacontiene(pagina, QString::fromStdString(fila))) << fila << "\n" << todo.toStdString();
    }
    for (const std::string &t : mas(c.textos, {"Recibo de haberes", "Firma del docente", "Firma y sello del empleador",
                                               "Escala salarial de marzo de 2010", avisonooficial})) {
        EXPECT_TRUE(junto.contains(sinespacios(QString::fromStdString(t)))) << t << "\n" << todo.toStdString();
    }
    for (const std::string &t : c.ausentes) {
        EXPECT_FALSE(todo.contains(QString::fromStdString(t))) << t << "\n" << todo.toStdString();
    }
    // The date of the receipt, as liquidar wrote it.
    const QJsonObject cabecera = QJsonDocument::fromJson(QByteArray::fromStdString(e.salida))
                                     .object()
                                     .value(QStringLiteral("cabecera"))
                                     .toObject();
    EXPECT_TRUE(algunalineacontiene(pagina, QStringLiteral("Fecha: ") + cabecera.value(QStringLiteral("fecha")).toString()))
        << e.salida << "\n" << todo.toStdString();

    // Every line of the receipt is on the page, however many.
    const QJsonArray renglones =
        QJsonDocument::fromJson(QByteArray::fromStdString(e.salida)).object().value(QStringLiteral("renglones")).toArray();
    for (const QJsonValue &v : renglones) {
        const QJsonObject r = v.toObject();
        const QString fila = r.value(QStringLiteral("codigo")).toString() + r.value(QStringLiteral("cantidad")).toString() +
                             r.value(QStringLiteral("concepto")).toString() + r.value(QStringLiteral("monto")).toString();
        EXPECT_TRUE(algunalineacontiene(pagina, fila)) << fila.toStdString() << "\n" << todo.toStdString();
    }
}

const std::string lineade26 =
    R"({"docente":"María de los Ángeles Fernández de la Santísima Trinidad Rodríguez Peña","basecalculo":"cargo",)"
    R"x("codigocargo":"929","cargox":"Preceptor Ayudante Intern. 1era Cat. Con P. De Jorn. (Pasó A 684)",)x"
    R"("jorcom":"60","proljor":"40","antiguedad":2,"zona":1,"transporte":true,"cantkm":"50","dinasist":"2",)"
    R"("hijos":true,"cantidadhijos":"2","hijosdisc":true,"cantidadhijosdisc":"1","conyuge":true,"Iosper":true,)"
    R"("Osplad":true,"APORTEJUB":true,"Ley4035":true,"SIDEP":true,"cajacomp":true,"Seguro3011":true,)"
    R"("periodo":"12/2024","legajo":"000123456789","cuil":"27234567891",)"
    R"("escuela":"Escuela Normal Superior N.º 4 «Domingo Faustino Sarmiento» de Educación Técnico Profesional"})";

INSTANTIATE_TEST_SUITE_P(
    Liquidar, PaginaPdf,
    testing::Values(
        casopagina{"ejemplo_sin_identidad", ejemplo, "0001-ana.pdf", filasdelejemplo,
                   {"Recibo de sueldos de:", "Ana", "Cargo", "Asesor Pedagógico", "Código del cargo", "604", "Puntaje",
                    "3146"},
                   {"Período", "Legajo", "CUIL", "Escuela", "SIDEP", "Volver", "Imprimir"}},
        // The school with its caption on one line; the scale, named under the
        // period, comes between them in reading order.
        casopagina{"ejemplo_con_identidad", ejemploconidentidad, "0001-ana-2010-03.pdf",
                   mas(filasdelejemplo, {"Escuela: Escuela N.º 12 «Mariano Moreno»"}),
                   {"Período: 03/2010", "Escuela N.º 12 «Mariano Moreno»", "Legajo", "4711", "CUIL",
                    "20-12345678-6", "Asesor Pedagógico", "604", "3146"},
                   {}},
        casopagina{"horas_de_nivel_medio", R"({"docente":"Bea","basecalculo":"horasmedio","numerohorasmed":"12,5"})",
                   "0001-bea.pdf",
                   {"001 12,5 Hs. N. Medio $682,9824", "006 0 Adic. Art 2 y 3 Dcrto 5863/05 $ 0",
                    "014 0,7 Product Dcrto 5863/05 $ 0", "113 0 Negro de Nación $ 0",
                    "188 7.0 Plus Productividad $ 47,8088", "Total Haberes $ 730,7912", "Total descuentos $ 0",
                    "Liquido a pagar $ 730,7912"},
                   {"Bea", "Horas", "Horas de nivel medio", "Cantidad de horas", "12,5", "Puntaje", "809,125"},
                   {"Código del cargo", "Período"}},
        casopagina{"26_lineas_nombres_largos", lineade26, "0001-maria-de-los-angeles-fernandez-de-la-santisima-trinidad-rodr-2024-12.pdf",
                   {"002", "052", "016", "078", "172", "029", "1001", "1002", "1003", "1010", "440", "508", "504",
                    "332", "512", "510"},
                   {"María de los Ángeles Fernández de la Santísima Trinidad Rodríguez Peña",
                    "Preceptor Ayudante Intern. 1era Cat. Con P. De Jorn. (Pasó A 684)",
                    "Escuela Normal Superior N.º 4 «Domingo Faustino Sarmiento» de Educación Técnico Profesional",
                    "Período: 12/2024", "000123456789", "27-23456789-1", "Total Haberes", "Total descuentos",
                    "Liquido a pagar"},
                   {}}),
    [](const testing::TestParamInfo<casopagina> &i) { return std::string(i.param.nombre); });

// The 26 lines of the longest receipt, each a line of its own on the page.
TEST(LiquidarPdf, VeintiseisRenglones)
{
    const ejecucion e = correr({"--locale", "es_AR"}, lineade26 + "\n");
    ASSERT_EQ(e.estado, 0) << e.salida;
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(e.salida))
                  .object()
                  .value(QStringLiteral("renglones"))
                  .toArray()
                  .size(),
              26);
}

// --pdf-planilla: one file, one page a receipt in input order, the fonts
// embedded once; lines in error give no page.
TEST(LiquidarPdf, PlanillaUnaHojaPorRecibo)
{
    if (!hayherramientas()) {
        GTEST_SKIP() << "sin pdftotext ni pdfinfo";
    }
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString planilla = carpeta.filePath(QStringLiteral("planilla.pdf"));
    const std::string entrada = ejemploconidentidad + "\n{\"zona\":9}\n" +
                                R"({"docente":"Bea","basecalculo":"horasmedio","numerohorasmed":"12,5"})" + "\n" +
                                lineade26 + "\n";
    const ejecucion e = correr({"--locale", "es_AR", "--pdf-planilla", planilla}, entrada);
    EXPECT_TRUE(e.normal);
    EXPECT_EQ(e.estado, 1);
    EXPECT_EQ(e.errores, "");
    EXPECT_EQ(lineas(e.salida).size(), 4u);
    const QString info = correrherramienta(QStringLiteral("pdfinfo"), {planilla});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("(?m)^Pages: +3$")))) << info.toStdString();
    // Every page says it is no official receipt; a period long after March
    // 2010 is named with the scale it was computed on.
    const std::vector<std::pair<int, std::string>> hojas{
        {1, "Liquido a pagar $ 3257,0219"}, {2, "Liquido a pagar $ 730,7912"}, {3, "Período: 12/2024"},
        {3, "Escala salarial de marzo de 2010"},   {1, avisonooficial},          {2, avisonooficial},
        {3, avisonooficial}};
    for (const auto &[hoja, texto] : hojas) {
        const QStringList pagina =
            correrherramienta(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"),
                                                            QString::number(hoja), QStringLiteral("-l"),
                                                            QString::number(hoja), planilla, QStringLiteral("-")})
                .split(QLatin1Char('\n'));
        EXPECT_TRUE(algunalineacontiene(pagina, QString::fromStdString(texto))) << hoja << ": " << texto;
    }
    if (!QStandardPaths::findExecutable(QStringLiteral("pdffonts")).isEmpty()) {
        const QStringList fuentes =
            correrherramienta(QStringLiteral("pdffonts"), {planilla}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Two heading lines, then one line a font: regular and bold, each embedded once.
        ASSERT_EQ(fuentes.size(), 4) << fuentes.join(QLatin1Char('\n')).toStdString();
        for (qsizetype i = 2; i < fuentes.size(); ++i) {
            EXPECT_TRUE(fuentes[i].startsWith(QStringLiteral("LiberationSans"))) << fuentes[i].toStdString();
            EXPECT_TRUE(fuentes[i].contains(QStringLiteral(" yes "))) << fuentes[i].toStdString();
        }
    }
}

// No line gives a receipt: no file, and the errors are still reported.
TEST(LiquidarPdf, PlanillaSinRecibosNoDejaArchivo)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString planilla = carpeta.filePath(QStringLiteral("planilla.pdf"));
    const ejecucion e = correr({"--locale", "es_AR", "--pdf-planilla", planilla}, "{}\n");
    EXPECT_EQ(e.estado, 1);
    EXPECT_EQ(e.salida, "{\"linea\": 1, \"error\": \"No seleccionaste cargo ni horas\"}\n");
    EXPECT_TRUE(archivosde(carpeta.path()).isEmpty()) << archivosde(carpeta.path()).join(QLatin1Char(' ')).toStdString();
}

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

// A run whose files may not grow past a size (ulimit -f, RLIMIT_FSIZE): the
// write that passes it fails for real, as on a full disk, and the run says so
// with the reason; nothing is left under the name, no temporary file beside
// it. A planilla smaller than what is written at a time fails only when its
// last bytes go out, as the file is being finished.
struct casotope {
    const char *nombre;
    bool planilla;  // --pdf-planilla; otherwise --pdf into a folder
    int recibos;
    rlim_t tope;    // bytes
};

class LimiteDeTamano : public ::testing::TestWithParam<casotope> {};

TEST_P(LimiteDeTamano, FallaConSuMotivoYNoDejaNada)
{
    const casotope &c = GetParam();
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString destino = carpeta.filePath(c.planilla ? QStringLiteral("planilla.pdf") : QStringLiteral("recibos"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *v : {"LC_ALL", "LANG", "LANGUAGE", "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        env.remove(QString::fromLatin1(v));
    }
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    const rlim_t tope = c.tope;
    p.setChildProcessModifier([tope] {
        const rlimit limite{tope, tope};
        ::setrlimit(RLIMIT_FSIZE, &limite);
    });
    p.start(QStringLiteral(LIQUIDAR_PROGRAMA),
            {"--locale", "es_AR", c.planilla ? "--pdf-planilla" : "--pdf", destino});
    ASSERT_TRUE(p.waitForStarted());
    const std::string entrada = repetida(ejemplo + "\n", c.recibos);
    p.write(entrada.data(), static_cast<qint64>(entrada.size()));
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(120000));
    const std::string errores = p.readAllStandardError().toStdString();
    ASSERT_EQ(p.exitStatus(), QProcess::NormalExit) << "ended by a signal: " << errores;
    EXPECT_EQ(p.exitCode(), 2) << errores;
    const QDir::Filters todos = QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    if (c.planilla) {
        EXPECT_EQ(errores, "liquidar: no se pudo escribir la planilla PDF «" + destino.toStdString() +
                               "»: el archivo supera el tamaño permitido; no hay planilla (los recibos anteriores "
                               "se escribieron)\n");
        EXPECT_EQ(QDir(carpeta.path()).entryList(todos).join(QLatin1Char(' ')).toStdString(), "");
    } else {
        EXPECT_NE(errores.find("liquidar: no se pudo escribir la página PDF «" +
                               QDir(destino).filePath(QStringLiteral("0001-ana.pdf")).toStdString() +
                               "» de la línea 1: "),
                  std::string::npos)
            << errores;
        EXPECT_NE(errores.find("el archivo supera el tamaño permitido"), std::string::npos) << errores;
        EXPECT_EQ(QDir(destino).entryList(todos).join(QLatin1Char(' ')).toStdString(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, LimiteDeTamano,
                         ::testing::Values(casotope{"planilla_de_una_pagina", true, 1, 4096},
                                           casotope{"planilla_larga", true, 200, 65536},
                                           casotope{"pagina_suelta", false, 1, 4096}),
                         [](const auto &info) { return std::string(info.param.nombre); });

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
