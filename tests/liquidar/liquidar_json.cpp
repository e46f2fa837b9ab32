// Every line liquidar writes in JSON is one JSON object, whatever bytes the
// typed texts hold; and the zone key takes every index of the zone list.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QString>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/liquidar/proceso.h"

namespace {

using namespace prueba;

// The control characters of ASCII: 0x00 to 0x1F and DEL.
std::vector<int> controles()
{
    std::vector<int> c;
    for (int i = 0; i < 0x20; ++i) {
        c.push_back(i);
    }
    c.push_back(0x7f);
    return c;
}

// The character as a JSON escape in the input.
std::string escape(int c)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04x", c);
    return buf;
}

QJsonObject objeto(const std::string &linea, std::string &falla)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(linea), &error);
    if (error.error != QJsonParseError::NoError) {
        falla = error.errorString().toStdString() + " en la columna " + std::to_string(error.offset);
        return {};
    }
    if (!doc.isObject()) {
        falla = "no es un objeto";
        return {};
    }
    return doc.object();
}

// A line of output is one JSON object with every control character escaped.
testing::AssertionResult objetoescapado(const std::string &linea, QJsonObject &o)
{
    for (unsigned char b : linea) {
        if (b < 0x20) {
            return testing::AssertionFailure() << "el byte " << int(b) << " sin escapar";
        }
    }
    std::string falla;
    o = objeto(linea, falla);
    if (!falla.empty()) {
        return testing::AssertionFailure() << falla << "\n" << linea;
    }
    return testing::AssertionSuccess();
}

// Places in a text where the character may fall: alone in a short text, at
// the start, in the middle and at the end of texts longer than eight bytes.
struct lugar {
    const char *nombre;
    std::string antes;
    std::string despues;
};

const std::vector<lugar> &lugares()
{
    static const std::vector<lugar> l{
        {"corto", "A", "B"},
        {"al_principio", "", "Fernández Gómez"},
        {"en_el_medio", "Fernández ", "Gómez, María"},
        {"al_final_de_ocho", "Gómez M", ""},
        {"al_final_de_un_texto_largo", "Fernández Gómez, María Inés", ""},
    };
    return l;
}

// Every control character in the teacher's name and in the position name
// typed over the catalogue's: each output line is an object, and the names
// come back as they were given.
TEST(SalidaJson, CaracteresDeControlEnLosNombres)
{
    std::string entrada;
    std::vector<std::pair<QString, QString>> esperados;
    for (const lugar &l : lugares()) {
        for (int c : controles()) {
            entrada += R"({"docente":")" + l.antes + escape(c) + l.despues +
                       R"(","basecalculo":"cargo","codigocargo":"604","cargox":")" + l.despues + escape(c) +
                       l.antes + R"("})" "\n";
            const QChar ch(static_cast<char16_t>(c));
            esperados.emplace_back(QString::fromStdString(l.antes) + ch + QString::fromStdString(l.despues),
                                   QString::fromStdString(l.despues) + ch + QString::fromStdString(l.antes));
        }
    }
    const ejecucion e = correr({"--locale", "es_AR", "--formato", "json"}, entrada);
    EXPECT_EQ(e.estado, 0) << e.errores;
    const std::vector<std::string> salida = lineas(e.salida);
    ASSERT_EQ(salida.size(), esperados.size()) << e.salida;
    for (std::size_t i = 0; i < salida.size(); ++i) {
        QJsonObject o;
        ASSERT_TRUE(objetoescapado(salida[i], o)) << "línea " << i + 1;
        const QJsonObject cabecera = o.value(QStringLiteral("cabecera")).toObject();
        EXPECT_EQ(cabecera.value(QStringLiteral("docente")).toString(), esperados[i].first) << "línea " << i + 1;
        EXPECT_EQ(cabecera.value(QStringLiteral("nombrecargo")).toString(), esperados[i].second)
            << "línea " << i + 1;
    }
}

// The texts that the receipt and the error messages repeat as typed: the
// hours of the basis (the quantity of 001 and the header) and a box that is
// not a number (its text in the message).
TEST(SalidaJson, CaracteresDeControlEnCajasRepetidas)
{
    std::string entrada;
    for (int c : controles()) {
        entrada += R"({"basecalculo":"horasmedio","numerohorasmed":"12)" + escape(c) + R"("})" "\n";
        entrada += R"({"basecalculo":"cargo","codigocargo":"604","hijos":true,"cantidadhijos":"2)" + escape(c) +
                   R"(x"})" "\n";
    }
    const ejecucion e = correr({"--locale", "es_AR", "--formato", "json"}, entrada);
    const std::vector<std::string> salida = lineas(e.salida);
    ASSERT_EQ(salida.size(), 2 * controles().size()) << e.salida;
    for (std::size_t i = 0; i < salida.size(); ++i) {
        QJsonObject o;
        ASSERT_TRUE(objetoescapado(salida[i], o)) << "línea " << i + 1;
        const int c = controles()[i / 2];
        if (i % 2 == 1) {
            // Never a number: the message names the box and repeats the text.
            EXPECT_EQ(o.value(QStringLiteral("error")).toString(),
                      QStringLiteral("\"Hijos\": \"2") + QChar(static_cast<char16_t>(c)) +
                          QStringLiteral("x\" no es un número"))
                << "línea " << i + 1;
        } else if (o.contains(QStringLiteral("error"))) {
            EXPECT_EQ(o.value(QStringLiteral("error")).toString(),
                      QStringLiteral("\"Número de horas N. Medio\": \"12") + QChar(static_cast<char16_t>(c)) +
                          QStringLiteral("\" no es un número"))
                << "línea " << i + 1;
        } else {
            // A tab after the number is space around it: a receipt, the
            // hours shown as typed.
            EXPECT_EQ(c, '\t') << "línea " << i + 1;
            EXPECT_EQ(o.value(QStringLiteral("cabecera")).toObject().value(QStringLiteral("valorbase")).toString(),
                      QStringLiteral("12\t"));
        }
    }
}

// --- The zone index ------------------------------------------------------

struct casozona {
    const char *nombre;
    const char *zona;
    const char *cantidad;  // quantity of line 078, "" when there is none
    const char *monto;
};

class ZonaDeLaEntrada : public testing::TestWithParam<casozona> {};

// Position 604 (2655.5386 a month): the zone pays its percentage of it.
TEST_P(ZonaDeLaEntrada, CadaIndiceDeLaLista)
{
    const casozona &c = GetParam();
    const ejecucion e = correr({"--locale", "es_AR", "--formato", "json"},
                               R"({"basecalculo":"cargo","codigocargo":"604","zona":)" + std::string(c.zona) +
                                   "}\n");
    EXPECT_EQ(e.estado, 0) << e.salida << e.errores;
    const std::vector<std::string> salida = lineas(e.salida);
    ASSERT_EQ(salida.size(), 1u) << e.salida;
    std::string falla;
    const QJsonObject o = objeto(salida[0], falla);
    ASSERT_TRUE(falla.empty()) << falla;
    ASSERT_FALSE(o.contains(QStringLiteral("error"))) << salida[0];
    std::vector<std::pair<QString, QString>> zona;
    for (const QJsonValue &r : o.value(QStringLiteral("renglones")).toArray()) {
        if (r.toObject().value(QStringLiteral("codigo")).toString() == QStringLiteral("078")) {
            zona.emplace_back(r.toObject().value(QStringLiteral("cantidad")).toString(),
                              r.toObject().value(QStringLiteral("monto")).toString());
        }
    }
    if (*c.cantidad == '\0') {
        EXPECT_TRUE(zona.empty()) << salida[0];
    } else {
        ASSERT_EQ(zona.size(), 1u) << salida[0];
        EXPECT_EQ(zona[0].first, QString::fromUtf8(c.cantidad));
        EXPECT_EQ(zona[0].second, QString::fromUtf8(c.monto));
    }
}

INSTANTIATE_TEST_SUITE_P(Liquidar, ZonaDeLaEntrada,
                         testing::Values(casozona{"menos_uno_es_ninguna", "-1", "", ""},
                                         casozona{"comun", "0", "", ""},
                                         casozona{"alejada", "1", "20 %", "$ 531,1077"},
                                         casozona{"desfavorable", "2", "40 %", "$ 1062,2154"},
                                         casozona{"muy_desfavorable", "3", "80 %", "$ 2124,4309"},
                                         casozona{"inhospita", "4", "120 %", "$ 3186,6463"}),
                         [](const testing::TestParamInfo<casozona> &i) { return std::string(i.param.nombre); });

}  // namespace
