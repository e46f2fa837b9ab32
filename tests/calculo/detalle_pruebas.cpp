// How each line was formed: the explanation a line carries names the numbers
// of its rule, and those numbers, worked out again here with exact decimal
// arithmetic and one rounding to ten-thousandths, give the line's amount.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ayudas.h"

namespace pruebas {
namespace {

// The product of three decimals, each up to four places, can exceed int64; the __extension__ keeps
// pedantic GCC/Clang builds quiet about the 128-bit type.
__extension__ typedef __int128 ancho;  // room for the exact products

// An exact decimal: v × 10^-escala.
struct decimal {
    ancho v = 0;
    int escala = 0;
};

// Computes 10^n by repeated multiplication; n of zero or less gives 1.
ancho potencia10(int n)
{
    ancho p = 1;
    while (n-- > 0) {
        p *= 10;
    }
    return p;
}

// In this file it is only called toward a scale at least as large as a.escala. Scaling up keeps
// the value exact.
decimal alinear(decimal a, int escala)
{
    return {a.v * potencia10(escala - a.escala), escala};
}

// Scales add: 3146 (scale 0) × 8441 (scale 4) is 26555386 at scale 4, which is 2655.5386.
decimal operator*(decimal a, decimal b) { return {a.v * b.v, a.escala + b.escala}; }
decimal operator+(decimal a, decimal b)
{
    // Both operands are brought to the larger scale before the integer sum, so no digit is lost.
    const int e = std::max(a.escala, b.escala);
    return {alinear(a, e).v + alinear(b, e).v, e};
}
decimal operator-(decimal a, decimal b) { return a + decimal{-b.v, b.escala}; }
decimal centesimo(decimal a) { return {a.v, a.escala + 2}; }

// To ten-thousandths, ties to even.
std::int64_t redondear(decimal a)
{
    // Four places or fewer are already exact, so the value is only scaled up.
    if (a.escala <= 4) {
        return static_cast<std::int64_t>(alinear(a, 4).v);
    }
    // Integer division truncates toward zero, so q is the magnitude cut off and r takes the sign
    // of v. r is made positive, and signo steps q away from zero. For 185.887702, divisor 100
    // gives q 1858877 and r 2, which stays. For 0.12355, q is 1235 and the tie goes to the even
    // 1236.
    const ancho divisor = potencia10(a.escala - 4);
    ancho q = a.v / divisor;
    ancho r = a.v % divisor;
    if (r < 0) {
        r = -r;
    }
    const int signo = a.v < 0 ? -1 : 1;
    if (2 * r > divisor || (2 * r == divisor && q % 2 != 0)) {
        q += signo;
    }
    return static_cast<std::int64_t>(q);
}

// Turns an already rounded amount back into a decimal, so separately rounded parts can be added
// exactly.
decimal exacto(std::int64_t diezmilesimos) { return {diezmilesimos, 4}; }

// The numbers of a text, written with the decimal mark `marca`.
std::vector<decimal> numeros(const std::string &texto, char marca)
{
    // The groups are an optional minus, the integer digits, and an optional fraction after the
    // mark. The other mark is not matched, so it splits a number in two.
    const std::regex patron(marca == ',' ? R"((-?)(\d+)(?:,(\d+))?)" : R"((-?)(\d+)(?:\.(\d+))?)");
    std::vector<decimal> salida;
    for (auto it = std::sregex_iterator(texto.begin(), texto.end(), patron); it != std::sregex_iterator(); ++it) {
        const std::string enteros = (*it)[2];
        const std::string fraccion = (*it)[3];
        // The scale is the count of fraction digits, and the digits are read as one integer:
        // "12,5" gives 125 at scale 1, and "0,8441" gives 8441 at scale 4.
        decimal d{0, static_cast<int>(fraccion.size())};
        for (char ch : enteros + fraccion) {
            d.v = d.v * 10 + (ch - '0');
        }
        if ((*it)[1].length() > 0) {
            d.v = -d.v;
        }
        salida.push_back(d);
    }
    return salida;
}

// The amount of a line, worked out again from its explanation; the rule is
// told by the line's code.
std::int64_t recalcular(const renglon &r, const std::string &detalle, char marca)
{
    const std::vector<decimal> n = numeros(detalle, marca);
    // Too few numbers is a non-fatal failure, and 0 is returned. The later comparison therefore
    // also fails unless the line's amount is 0.
    const auto hay = [&](std::size_t k) {
        if (n.size() < k) {
            ADD_FAILURE() << r.codigo << ": faltan números en «" << detalle << "»";
            return false;
        }
        return true;
    };
    const std::string_view codigo = r.codigo;
    const bool contope = detalle.find(", tope ") != std::string::npos;
    // This must come before the two-factor 001 rule. "12 hs × 64,73 ptos × 0,8441" gives 776.76 ×
    // 0.8441 = 655.663116, which rounds to 655.6631.
    if (codigo == "001" && detalle.find(" hs × ") != std::string::npos) {
        return hay(3) ? redondear(n[0] * n[1] * n[2]) : 0;
    }
    if (codigo == "001" || codigo == "002" || codigo == "016" || codigo == "1001" || codigo == "1002") {
        // For example, 3146 × 0,8441 gives 2655.5386.
        return hay(2) ? redondear(n[0] * n[1]) : 0;
    }
    if (codigo == "052") {
        // Each product is rounded on its own before the sum, so the total matches rounding part by
        // part.
        return hay(4) ? redondear(exacto(redondear(n[0] * n[1])) + exacto(redondear(n[2] * n[3]))) : 0;
    }
    if ((codigo == "006" || codigo == "084" || codigo == "113") && contope) {
        // The smaller of product and cap: "40 hs × 10,81, tope 324,3" is 432.4 capped to 324.3,
        // while "3 hs × 6,6666, tope 200" stays 19.9998. This must come before the rule below,
        // which would take the cap as the last number.
        return hay(3) ? std::min(redondear(n[0] * n[1]), redondear(n[2])) : 0;
    }
    if (codigo == "006" || codigo == "084" || codigo == "113" || codigo == "1003" || codigo == "1010") {
        // Takes the last number, so earlier numbers in the text are ignored: "suma fija del cargo:
        // 165" gives 165.
        return hay(1) ? redondear(n.back()) : 0;
    }
    if (codigo == "029") {
        // The product of three numbers, capped by the fourth.
        return hay(4) ? std::min(redondear(n[0] * n[1] * n[2]), redondear(n[3])) : 0;
    }
    if (codigo == "172") {
        // The first number minus the difference between the second and the third-as-percentage of
        // the fourth.
        return hay(4) ? redondear(n[0] - (n[1] - centesimo(n[2]) * n[3])) : 0;
    }
    // Every other line is a percentage of a base: "Q % de B".
    if (detalle.find(" % de ") == std::string::npos) {
        ADD_FAILURE() << r.codigo << ": «" << detalle << "» no es un porcentaje";
        return 0;
    }
    // "30 % de 2655,5386" is 796.66158, and the remainder 80 of 100 rounds it up to 796.6616.
    return hay(2) ? redondear(centesimo(n[0]) * n[1]) : 0;
}

// The amount shown by a line, in ten-thousandths.
std::int64_t montode(const renglon &r, const formatonumeros &f)
{
    std::string_view t = r.monto;
    // Drops "$ " when present; otherwise one leading character is dropped.
    t.remove_prefix(t.starts_with("$ ") ? 2 : 1);
    return leerimporte(t, f, "monto").diezmilesimos();
}

struct casodetalle {
    const char *nombre;
    datosingreso datos;
    formatonumeros formato;
};

// Starts from elegirhoras for the base and hour count, then sets the hour counts read for codes
// 06, incentive and 113.
datosingreso horas(basecalculo base, const char *h, const char *h06, const char *hincen, const char *h113)
{
    datosingreso d = elegirhoras(base, h);
    d.docente = "Juan Gómez";
    d.opincentivo = true;  // the incentive box keeps its default tick
    d.numhorascod06 = h06;
    d.numhorasincen = hincen;
    d.numhorascod113 = h113;
    return d;
}

std::vector<casodetalle> casos()
{
    std::vector<casodetalle> v;
    v.push_back({"todaslaslineas", todaslaslineas(), coma});

    v.push_back({"asesorpedagogico", asesorpedagogico(), coma});

    // A full-day position: the larger fixed sums, the full-day table column.
    datosingreso jornada = elegircargo("808");
    elegirtramo(jornada, 12);
    jornada.opincentivo = true;
    jornada.zona = 4;
    jornada.dinasist = "5";
    jornada.transporte = true;
    jornada.cantkm = "400";
    jornada.hijos = true;
    jornada.cantidadhijos = "3";
    jornada.SIDEP = jornada.Seguro3011 = true;
    v.push_back({"jornadacompleta", jornada, coma});

    datosingreso medio = horas(basecalculo::horasmedio, "12,5", "12", "7,25", "3");
    elegirtramo(medio, 7);
    medio.zona = 2;
    medio.dinasist = "1";
    medio.hijos = true;
    medio.cantidadhijos = "4";
    medio.Osplad = medio.Ley4035 = medio.cajacomp = true;
    v.push_back({"horasmedio", medio, coma});

    // Past every cap of the higher level, and read with a decimal point.
    datosingreso superior = horas(basecalculo::horassup, "40.5", "20", "30", "30");
    elegirtramo(superior, 10);
    superior.zona = 3;
    superior.dinasist = "3";
    superior.APORTEJUB = superior.SIDEP = true;
    // The point format makes the hour texts and the explanation numbers use a point, which
    // recalcular reads through caso.formato.decimal.
    v.push_back({"horassuperior", superior, punto});
    return v;
}

class Detalle : public testing::TestWithParam<casodetalle> {};

TEST_P(Detalle, CadaExplicacionDaElImporteDeSuLinea)
{
    const casodetalle &caso = GetParam();
    // The third argument asks for explanations.
    const resultadocalculo r = liquidar(caso.datos, caso.formato, true);
    ASSERT_TRUE(r.ok()) << r.mensaje;
    const grillarecibo &g = r.rec.grilla;
    // There must be one explanation per filled line, checked before renglones is indexed in step
    // with detalles.
    ASSERT_EQ(g.detalles.size(), static_cast<std::size_t>(g.proximorenglon));
    for (std::size_t i = 0; i < g.detalles.size(); ++i) {
        const renglon &l = g.renglones[i];
        const std::string &detalle = g.detalles[i];
        ASSERT_FALSE(detalle.empty()) << l.codigo << " " << l.concepto;
        EXPECT_EQ(recalcular(l, detalle, caso.formato.decimal), montode(l, caso.formato))
            << l.codigo << " " << l.concepto << ": «" << detalle << "» no da " << l.monto;
    }
}

// Without the explanations asked for, the receipt is the same and carries none.
TEST_P(Detalle, SinPedirlasNoHayExplicaciones)
{
    const casodetalle &caso = GetParam();
    const resultadocalculo con = liquidar(caso.datos, caso.formato, true);
    const resultadocalculo sin = liquidar(caso.datos, caso.formato);
    ASSERT_TRUE(con.ok() && sin.ok());
    EXPECT_TRUE(sin.rec.grilla.detalles.empty());
    // Once explanations are removed, both grids must be equal, so asking for them changes nothing
    // else.
    grillarecibo sinexplicar = con.rec.grilla;
    sinexplicar.detalles.clear();
    EXPECT_EQ(sinexplicar, sin.rec.grilla);
}

INSTANTIATE_TEST_SUITE_P(Recibos, Detalle, testing::ValuesIn(casos()),
                         [](const testing::TestParamInfo<casodetalle> &i) { return std::string(i.param.nombre); });

// Together the receipts above show every kind of line a receipt can have.
TEST(Detalle, LosRecibosCubrenLasVeintiseisClasesDeLinea)
{
    // 052 is split by concept because two kinds share that code. Set equality catches both a
    // missing kind and an unexpected one.
    const std::set<std::string> clases{
        "001", "002", "052 Jornada completa", "052 Prol. de Jornada", "016", "010", "078", "006", "014",
        "084", "113", "188", "172", "029", "1001", "1002", "1003", "1010", "440", "505", "508", "502",
        "504", "332", "512", "510"};
    std::set<std::string> vistas;
    for (const casodetalle &caso : casos()) {
        const resultadocalculo r = liquidar(caso.datos, caso.formato, true);
        // Only the first proximorenglon lines are filled.
        for (int i = 0; i < r.rec.grilla.proximorenglon; ++i) {
            const renglon &l = r.rec.grilla.renglones[static_cast<std::size_t>(i)];
            vistas.insert(l.codigo == "052" ? std::string(l.codigo) + " " + std::string(l.concepto)
                                            : std::string(l.codigo));
        }
    }
    EXPECT_EQ(vistas, clases);
}

// The texts themselves, for the teacher of the worked example.
TEST(Detalle, TextosDelEjemploDelAsesor)
{
    const resultadocalculo r = liquidar(asesorpedagogico(), coma, true);
    ASSERT_TRUE(r.ok());
    const std::vector<std::string> &textos = r.rec.grilla.detalles;
    const std::vector<std::string> esperados{
        "3146 ptos × 0,8441",
        "30 % de 2655,5386",
        "tabla del Dcrto 5863/05, antigüedad «Entre 5 y 7 años», más de 2220 ptos: 0",
        "7 % de 0",
        "suma fija del cargo: 165",
        "suma fija del cargo: 100",
        "7 % de 3452,2002",
        "3 % de 3693,8542",
        "16 % de 3693,8542",
    };
    EXPECT_EQ(textos, esperados);
}

TEST(Detalle, HorasConTope)
{
    // With 40 hours on code 06, 432.4 hits its cap of 324,3. The incentive's 12 × 11 = 132 stays
    // under 330.
    const resultadocalculo r = liquidar(horas(basecalculo::horasmedio, "12", "40", "12", "3"), coma, true);
    ASSERT_TRUE(r.ok());
    const std::vector<std::string> &textos = r.rec.grilla.detalles;
    const std::vector<std::string> esperados{
        "12 hs × 64,73 ptos × 0,8441",
        "40 hs × 10,81, tope 324,3",
        "7 % de 324,3",
        "12 hs × 11, tope 330",
        "3 hs × 6,6666, tope 200",
        "7 % de 655,6631",
    };
    EXPECT_EQ(textos, esperados);
}

}  // namespace
}  // namespace pruebas
