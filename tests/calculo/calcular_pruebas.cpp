// The calculation as a whole: basis, header, order of the lines, totals, and
// what happens with bad entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ayudas.h"

namespace pruebas {
namespace {

// 3146 points at 0.8441 give the basic 2655.5386, and 30 % seniority is 796.6616. The plus is 7 %
// of their sum 3452.2002, that is 241.654. The contributions base 3693.8542 is those three amounts
// without 084 and 113, and IOSPER (3 %) and pension (16 %) are taken from it.
TEST(Calcular, EjemploDelAsesorPedagogico)
{
    const resultadocalculo r = liquidar(asesorpedagogico());
    ASSERT_TRUE(r.ok()) << r.mensaje;
    const std::vector<renglon> esperadas{
        haber("001", "1", "Asign. de la categoría", "$2655,5386"),
        haber("010", "30 %", "Antigüedad", "$ 796,6616"),
        haber("006", "", "Adic. Art 2 y 3 Dcrto 5863/05", "$ 0"),
        haber("014", "0,7", "Product Dcrto 5863/05", "$ 0"),
        haber("084", "", "Incentivo de Nación", "$ 165"),
        haber("113", "", "Negro de Nación", "$ 100"),
        haber("188", "7.0", "Plus Productividad", "$ 241,654"),
        descuento("505", "3 %", "IOSPER", "$ 110,8156"),
        descuento("502", "16 %", "Aporte Jub.", "$ 591,0167"),
    };
    EXPECT_EQ(lineas(r.rec.grilla), esperadas);
    EXPECT_EQ(r.rec.grilla.proximorenglon, 9);
    // Earnings add the incentive 165 and Negro 100 to the contributions base, 3693.8542; the net
    // is earnings minus the 701.8323 of deductions.
    EXPECT_EQ(r.rec.grilla.thaberes, "$ 3958,8542");
    EXPECT_EQ(r.rec.grilla.tdescuentos, "$ 701,8323");
    EXPECT_EQ(r.rec.grilla.liquido, "$ 3257,0219");
    EXPECT_EQ(r.rec.liq.baseaportes, imp("3693.8542"));
    // Nine lines put the totals rule at 3885, the value UbicarTotales expects for nine lines.
    EXPECT_EQ(r.rec.totales.reglatotales, 3885);

    const cabecerarecibo &c = r.rec.cabecera;
    EXPECT_EQ(c.docente, "Ana Pérez");
    // A position's header names the code box, shows the catalog points and the position's name,
    // and sets the points flag; the date is whatever the injected clock returned.
    EXPECT_EQ(c.titulobase, "Código del cargo");
    EXPECT_EQ(c.valorbase, "604");
    EXPECT_EQ(c.puntos, "3146");
    EXPECT_EQ(c.nombrecargo, "Asesor Pedagógico");
    EXPECT_TRUE(c.muestrapuntoscargo);
    EXPECT_EQ(c.fecha, fechafija);
}

TEST(Calcular, ElReciboMasCortoTieneCincoLineas)
{
    // Code 999 carries base points only, so none of the supplement, seniority, zone, incentive or
    // family lines appear.
    const resultadocalculo r = liquidar(elegircargo("999"));
    ASSERT_TRUE(r.ok()) << r.mensaje;
    EXPECT_EQ(codigos(r.rec.grilla), (std::vector<std::string>{"001", "006", "014", "113", "188"}));
    EXPECT_EQ(r.rec.grilla.proximorenglon, 5);
    EXPECT_EQ(r.rec.totales.reglatotales, 2625);
    // The additional of 2221 points and more is nothing, and shows "$ 0".
    EXPECT_EQ(r.rec.grilla.renglones[1].monto, "$ 0");
    EXPECT_EQ(r.rec.grilla.renglones[2].monto, "$ 0");
    // Slot 5 still equals a default renglon, so nothing is written past proximorenglon.
    EXPECT_EQ(r.rec.grilla.renglones[5], renglon{});
}

TEST(Calcular, SinBaseNoCalculaNada)
{
    // With no basis the calculation stops before any box is read. An unparseable absence count
    // still gives sinbase rather than error, with an empty grid and header.
    datosingreso d = asesorpedagogico();
    d.base = basecalculo::ninguna;
    d.dinasist = "no es número";  // not even read
    const resultadocalculo r = liquidar(d);
    EXPECT_EQ(r.resultado, resultadocalculo::estado::sinbase);
    EXPECT_EQ(r.mensaje, "No seleccionaste cargo ni horas");
    EXPECT_EQ(r.rec.grilla, grillarecibo{});
    EXPECT_EQ(r.rec.cabecera, cabecerarecibo{});
}

TEST(Calcular, LasVeintiseisLineasPosiblesEnSuOrden)
{
    // Points typed over so that both 052 lines and line 172 appear together.
    const resultadocalculo r = liquidar(todaslaslineas());
    ASSERT_TRUE(r.ok()) << r.mensaje;
    // Base pay 844.1 + 84.41 + 14.3497 + 263.0835 = 1205.9432; 10 % and 20 % of
    // it; additional 104 (band 972 to 1169); plus 7 % of 1567.7261; half of it
    // for two days; contributions base 1733.8765; estimated net 1433.8314588.
    const std::vector<renglon> esperadas{
        haber("001", "1", "Asign. de la categoría", "$844,1"),
        haber("002", "", "Comp. de Básico", "$ 84,41"),
        haber("052", "", "Jornada completa", "$ 263,0835"),
        haber("052", "", "Prol. de Jornada", "$ 263,0835"),
        haber("016", "", "Tarea diferenciada", "$ 14,3497"),
        haber("010", "10 %", "Antigüedad", "$ 120,5943"),
        haber("078", "20 %", "As. por zona", "$ 241,1886"),
        haber("006", "", "Adic. Art 2 y 3 Dcrto 5863/05", "$ 104"),
        haber("014", "0,7", "Product Dcrto 5863/05", "$ 7,28"),
        haber("084", "", "Incentivo de Nación", "$ 165"),
        haber("113", "", "Negro de Nación", "$ 100"),
        haber("188", "7.0", "Plus Productividad", "$ 109,7408"),
        haber("172", "", "Adic para mínimo", "$ 76,1685"),
        haber("029", "", "transporte por KM", "$ 78,1376"),
        haber("1001", "2", "Sal fam hijo", "$ 360"),
        haber("1002", "1", "Sal fam hijo diferenciado", "$ 720"),
        haber("1003", "3", "Familia numerosa", "$ 3"),
        haber("1010", "", "Sal fam Cony", "$ 15"),
        descuento("440", "2", "Reajuste cod. 188", "$ 54,8704"),
        descuento("505", "3 %", "IOSPER", "$ 52,0163"),
        descuento("508", "3 %", "OSPLAD", "$ 52,0163"),
        descuento("502", "16 %", "Aporte Jub.", "$ 277,4202"),
        descuento("504", "0,6 %", "Ley 4035", "$ 10,4033"),
        descuento("332", "2 %", "SIDEP", "$ 37,9775"),
        descuento("512", "4,5 %", "Caja Comp.", "$ 78,0244"),
        descuento("510", "2 %", "Seguro 3011", "$ 34,6775"),
    };
    // Both 052 lines carry the same amount, the full-day and extension points together: 255 points
    // at 1.0317 give 263.0835.
    EXPECT_EQ(lineas(r.rec.grilla), esperadas);
    // Twenty-six lines fill slots 0 to 25, and slot 26 stays default.
    EXPECT_EQ(r.rec.grilla.proximorenglon, 26);
    EXPECT_EQ(r.rec.grilla.renglones[26], renglon{});
    EXPECT_EQ(r.rec.liq.baseaportes, imp("1733.8765"));

    // The totals count 052 once.
    EXPECT_EQ(r.rec.liq.tothaberes, imp("3306.053"));
    EXPECT_EQ(r.rec.liq.totdescuentos, imp("597.4059"));
    EXPECT_EQ(r.rec.liq.totliquido, imp("2708.6471"));
    EXPECT_EQ(r.rec.grilla.thaberes, "$ 3306,053");
    EXPECT_EQ(r.rec.grilla.tdescuentos, "$ 597,4059");
    EXPECT_EQ(r.rec.grilla.liquido, "$ 2708,6471");
    // These are the positions UbicarTotales expects for 26 lines.
    EXPECT_EQ(r.rec.totales, (posiciontotales{10540, 9240, 9440, 9740, 9840, 10140, 10240, 10540}));
}

// A line count and the eight totals positions expected for it.
struct casoubicacion {
    const char *nombre;
    int lineas;
    posiciontotales esperada;
};

class UbicarTotales : public ::testing::TestWithParam<casoubicacion> {};

TEST_P(UbicarTotales, DebajoDeLaUltimaLinea)
{
    // The result depends only on the count. Each extra line moves every position by 315, so the
    // rule is at 2625 for five lines, 3885 (2625 + 4 × 315) for nine and 9240 for twenty-six. The
    // other positions sit 200, 500, 600, 900, 1000 and 1300 below or above it, and the first
    // equals the last.
    EXPECT_EQ(ubicartotales(GetParam().lineas), GetParam().esperada);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, UbicarTotales,
    ::testing::Values(casoubicacion{"cinco_lineas", 5, {3925, 2625, 2825, 3125, 3225, 3525, 3625, 3925}},
                      casoubicacion{"nueve_lineas", 9, {5185, 3885, 4085, 4385, 4485, 4785, 4885, 5185}},
                      casoubicacion{"veintiseis_lineas", 26, {10540, 9240, 9440, 9740, 9840, 10140, 10240, 10540}}),
    pornombre{});

// --- Bad entries end the calculation with a message and no receipt. ---

struct casoerror {
    // The builder is a plain function pointer, so the lambdas in the tables must capture nothing;
    // the message must match exactly.
    const char *nombre;
    datosingreso (*armar)();
    std::string mensaje;
};

// Shorthand for entries at middle-level hours.
datosingreso horasmedio(std::string h) { return elegirhoras(basecalculo::horasmedio, std::move(h)); }

class EntradaInvalida : public ::testing::TestWithParam<casoerror> {};

TEST_P(EntradaInvalida, TerminaConUnMensajeYSinRecibo)
{
    // Every error leaves the whole receipt at its defaults: empty grid and header, and zero
    // earnings.
    const resultadocalculo r = liquidar(GetParam().armar());
    EXPECT_EQ(r.resultado, resultadocalculo::estado::error);
    EXPECT_EQ(r.mensaje, GetParam().mensaje);
    EXPECT_EQ(r.rec.grilla, grillarecibo{});
    EXPECT_EQ(r.rec.cabecera, cabecerarecibo{});
    EXPECT_EQ(r.rec.liq.tothaberes, importe());
}

// A 401-digit integer, far beyond the largest double, for the out-of-range reading of hours.
const std::string cuatrocientasCifras = "1" + std::string(400, '0');

// Letters, empty text, thousands separators, exponents and "inf" are all rejected, and the message
// quotes the box's label and the text as typed. The null case passes explicit lengths so both the
// text and the message keep the "x" after the null, so the message is not cut there. Kilometres
// must lie in -32768..32767, and an overlong text is quoted only up to its first 40 characters and
// an ellipsis.
INSTANTIATE_TEST_SUITE_P(
    Lecturas, EntradaInvalida,
    ::testing::Values(
        casoerror{"horas_medio_con_letra", [] { return horasmedio("12a"); },
                  "\"Número de horas N. Medio\": \"12a\" no es un número"},
        casoerror{"horas_con_un_nulo_el_mensaje_entero", [] { return horasmedio(std::string("12\0x", 4)); },
                  std::string("\"Número de horas N. Medio\": \"12\0x\" no es un número", 52)},
        casoerror{"horas_medio_vacias", [] { return horasmedio(""); },
                  "\"Número de horas N. Medio\": \"\" no es un número"},
        casoerror{"horas_superior_con_miles", [] { return elegirhoras(basecalculo::horassup, "1.234,5"); },
                  "\"Número de horas N. Superior\": \"1.234,5\" no es un número"},
        casoerror{"horas_codigo_06",
                  [] {
                      datosingreso d = horasmedio("12");
                      d.numhorascod06 = "x";
                      return d;
                  },
                  "\"Número de horas con código 06\": \"x\" no es un número"},
        casoerror{"horas_con_incentivo_con_exponente",
                  [] {
                      datosingreso d = horasmedio("12");
                      d.numhorasincen = "1e3";
                      return d;
                  },
                  "\"Número de horas con incentivo\": \"1e3\" no es un número"},
        casoerror{"horas_codigo_113_infinitas",
                  [] {
                      datosingreso d = horasmedio("12");
                      d.numhorascod113 = "inf";
                      return d;
                  },
                  "\"Número de horas con código 113\": \"inf\" no es un número"},
        casoerror{"inasistencias_en_un_cargo",
                  [] {
                      datosingreso d = asesorpedagogico();
                      d.dinasist = "dos";
                      return d;
                  },
                  "\"Inasistencias Just\": \"dos\" no es un número"},
        casoerror{"inasistencias_vacias_en_horas",
                  [] {
                      datosingreso d = horasmedio("12");
                      d.dinasist = "";
                      return d;
                  },
                  "\"Inasistencias Just\": \"\" no es un número"},
        casoerror{"kilometros_con_unidad",
                  [] {
                      datosingreso d = asesorpedagogico();
                      d.transporte = true;
                      d.cantkm = "10 km";
                      return d;
                  },
                  "\"cantidad de km semanales\": \"10 km\" no es un número"},
        casoerror{"kilometros_mas_de_32767",
                  [] {
                      datosingreso d = asesorpedagogico();
                      d.transporte = true;
                      d.cantkm = "32768";
                      return d;
                  },
                  "\"cantidad de km semanales\": \"32768\" está fuera de rango (de -32768 a 32767)"},
        casoerror{"horas_mas_alla_de_un_double", [] { return horasmedio(cuatrocientasCifras); },
                  "\"Número de horas N. Medio\": \"" + cuatrocientasCifras.substr(0, 40) +
                      "…\" está fuera de rango"}),
    pornombre{});

// Each children count must lie in 0..255, each count times its per-child amount must stay within
// 32767, and the two counts together must not pass 255: 220 + 40 = 260 and 211 + 45 = 256 both
// fail, and the message names the second box.
INSTANTIATE_TEST_SUITE_P(
    Hijos, EntradaInvalida,
    ::testing::Values(
        casoerror{"mas_de_255_hijos",
                  [] {
                      datosingreso d = asesorpedagogico();
                      d.hijos = true;
                      d.cantidadhijos = "256";
                      return d;
                  },
                  "\"Hijos\": \"256\" está fuera de rango (de 0 a 255)"},
        casoerror{"hijos_con_letra",
                  [] {
                      datosingreso d = asesorpedagogico();
                      d.hijos = true;
                      d.cantidadhijos = "dos";
                      return d;
                  },
                  "\"Hijos\": \"dos\" no es un número"},
        casoerror{"183_hijos_a_180_pasan_32767",
                  [] {
                      // For middle-level hours the per-child amount in the message is 180, and 183
                      // × 180 = 32940.
                      datosingreso d = horasmedio("12");
                      d.hijos = true;
                      d.cantidadhijos = "183";
                      return d;
                  },
                  "\"Hijos\": \"183\" está fuera de rango: 183 × 180 supera 32767"},
        casoerror{"241_hijos_a_136_pasan_32767",
                  [] {
                      // Position 604 with no step uses 136 per child, and 241 × 136 = 32776, just
                      // past 32767.
                      datosingreso d = elegircargo("604");
                      d.hijos = true;
                      d.cantidadhijos = "241";
                      return d;
                  },
                  "\"Hijos\": \"241\" está fuera de rango: 241 × 136 supera 32767"},
        casoerror{"46_hijos_diferenciados_pasan_32767",
                  [] {
                      // Children with disability count 720 each, so 46 gives 33120.
                      datosingreso d = asesorpedagogico();
                      d.hijosdisc = true;
                      d.cantidadhijosdisc = "46";
                      return d;
                  },
                  "\"Hijos Diferenc\": \"46\" está fuera de rango: 46 × 720 supera 32767"},
        casoerror{"las_dos_cuentas_suman_mas_de_255",
                  [] {
                      datosingreso d = asesorpedagogico();
                      d.hijos = true;
                      d.cantidadhijos = "220";
                      d.hijosdisc = true;
                      d.cantidadhijosdisc = "40";
                      return d;
                  },
                  "\"Hijos Diferenc\": \"40\" está fuera de rango: hijos e hijos diferenciados suman 260, "
                  "más de 255"},
        casoerror{"las_dos_cuentas_suman_256",
                  [] {
                      datosingreso d = asesorpedagogico();
                      d.hijos = true;
                      d.cantidadhijos = "211";
                      d.hijosdisc = true;
                      d.cantidadhijosdisc = "45";
                      return d;
                  },
                  "\"Hijos Diferenc\": \"45\" está fuera de rango: hijos e hijos diferenciados suman 256, "
                  "más de 255"}),
    pornombre{});

// An unknown code and an empty code give different messages. Typed points are limited to
// -32768..32767, so 32768 and -32769 are the first values outside.
INSTANTIATE_TEST_SUITE_P(
    Cargo, EntradaInvalida,
    ::testing::Values(
        casoerror{"codigo_que_no_esta_en_el_catalogo",
                  [] {
                      datosingreso d = asesorpedagogico();
                      d.codigocargo = "601";
                      return d;
                  },
                  "\"Código del cargo\": \"601\" no es un código del catálogo"},
        casoerror{"ningun_cargo_elegido",
                  [] {
                      datosingreso d = asesorpedagogico();
                      d.codigocargo = "";
                      return d;
                  },
                  "No hay ningún cargo elegido: elegí uno por su código o por su nombre"},
        casoerror{"puntos_basicos_tipeados_con_letras", [] { return cargotipeado("abc"); },
                  "\"Puntos básicos\": \"abc\" no es un número"},
        casoerror{"puntos_basicos_mas_de_32767", [] { return cargotipeado("40000"); },
                  "\"Puntos básicos\": \"40000\" está fuera de rango (de -32768 a 32767)"},
        casoerror{"puntos_basicos_32768", [] { return cargotipeado("32768"); },
                  "\"Puntos básicos\": \"32768\" está fuera de rango (de -32768 a 32767)"},
        casoerror{"puntos_basicos_menos_32769", [] { return cargotipeado("-32769"); },
                  "\"Puntos básicos\": \"-32769\" está fuera de rango (de -32768 a 32767)"},
        casoerror{"comp_basico_con_letra", [] { return cargotipeado("971", "12a"); },
                  "\"Comp básico\": \"12a\" no es un número"},
        casoerror{"jornada_completa_vacia", [] { return cargotipeado("971", "170", ""); },
                  "\"Jorn. completa\": \"\" no es un número"},
        casoerror{"prolongacion_con_dos_comas", [] { return cargotipeado("971", "170", "0", "1,2,3"); },
                  "\"Prol. de jornada\": \"1,2,3\" no es un número"},
        casoerror{"tarea_diferenciada_con_letra", [] { return cargotipeado("971", "170", "0", "0", "x"); },
                  "\"Tarea diferenc.\": \"x\" no es un número"}),
    pornombre{});

// Amounts beyond the range of money: the box they come from is named, and no
// amount wraps around.
INSTANTIATE_TEST_SUITE_P(
    Desbordes, EntradaInvalida,
    ::testing::Values(
        casoerror{"comp_basico_enorme", [] { return cargotipeado("971", "99999999999999999999"); },
                  "\"Comp básico\": \"99999999999999999999\" da un importe fuera de rango"},
        casoerror{"horas_cuyo_basico_desborda", [] { return horasmedio("1000000000000000"); },
                  "\"Número de horas N. Medio\": \"1000000000000000\" da un importe fuera de rango"},
        casoerror{"horas_cuya_antiguedad_desborda",
                  [] {
                      // Besides the hours, only step 4 is set; the expected message still names
                      // the hours box.
                      datosingreso d = horasmedio("1000000000000");
                      elegirtramo(d, 4);
                      return d;
                  },
                  "\"Número de horas N. Medio\": \"1000000000000\" da un importe fuera de rango"},
        casoerror{"horas_negativas_cuya_zona_desborda",
                  [] {
                      // A negative amount out of range is an error as well, here with zone 4 on
                      // higher-level hours.
                      datosingreso d = elegirhoras(basecalculo::horassup, "-1000000000000");
                      d.zona = 4;
                      return d;
                  },
                  "\"Número de horas N. Superior\": \"-1000000000000\" da un importe fuera de rango"},
        casoerror{"horas_codigo_06_negativas_cuya_base_desborda",
                  [] {
                      // No base hours at all: the code 06 box alone carries the amount out of
                      // range and is the box named.
                      datosingreso d = horasmedio("0");
                      d.numhorascod06 = "-80000000000000";
                      return d;
                  },
                  "\"Número de horas con código 06\": \"-80000000000000\" da un importe fuera de rango"},
        casoerror{"tarea_diferenciada_cuya_antiguedad_desborda",
                  [] {
                      // A differentiated-task amount that is taken out of range with step 12 set
                      // is reported against "Tarea diferenc.".
                      datosingreso d = cargotipeado("971", "170", "0", "0", "100000000000000");
                      elegirtramo(d, 12);
                      return d;
                  },
                  "\"Tarea diferenc.\": \"100000000000000\" da un importe fuera de rango"}),
    pornombre{});

// --- A box is read only where a rule uses it. ---

struct casonoleido {
    // A case whose entries hold bad text in a box that the chosen basis or the unticked boxes
    // never use.
    const char *nombre;
    datosingreso (*armar)();
    const char *ausente;  // a code that must not be on the receipt, or ""
};

class CajaNoLeida : public ::testing::TestWithParam<casonoleido> {};

TEST_P(CajaNoLeida, NoEsUnError)
{
    const resultadocalculo r = liquidar(GetParam().armar());
    ASSERT_TRUE(r.ok()) << r.mensaje;
    // An empty code skips the check for an absent line.
    if (*GetParam().ausente != '\0') {
        EXPECT_TRUE(lineasde(r.rec.grilla, GetParam().ausente).empty());
    }
}

// Boxes of the other basis, of the other hour level, and the counts behind unticked transport or
// children are never parsed. "abc", "" or out-of-range values there do not stop the calculation,
// and the lines of unticked options stay off the receipt.
INSTANTIATE_TEST_SUITE_P(
    Casos, CajaNoLeida,
    ::testing::Values(
        casonoleido{"horas_en_un_cargo",
                    [] {
                        datosingreso d = asesorpedagogico();
                        d.numerohorasmed = d.numerohorassup = d.numhorascod06 = d.numhorasincen =
                            d.numhorascod113 = "abc";
                        return d;
                    },
                    ""},
        casonoleido{"horas_del_otro_nivel",
                    [] {
                        datosingreso d = horasmedio("12");
                        d.numerohorassup = "abc";
                        return d;
                    },
                    ""},
        casonoleido{"horas_de_nivel_medio_en_superior",
                    [] {
                        datosingreso d = elegirhoras(basecalculo::horassup, "12");
                        d.numerohorasmed = "";
                        return d;
                    },
                    ""},
        casonoleido{"puntos_y_codigo_en_horas",
                    [] {
                        datosingreso d = horasmedio("12");
                        d.codigocargo = "xyz";
                        d.punbas = d.compbas = d.jorcom = d.proljor = d.tardif = "abc";
                        return d;
                    },
                    ""},
        casonoleido{"kilometros_sin_transporte",
                    [] {
                        datosingreso d = asesorpedagogico();
                        d.cantkm = "abc";
                        return d;
                    },
                    "029"},
        casonoleido{"kilometros_fuera_de_rango_sin_transporte",
                    [] {
                        datosingreso d = asesorpedagogico();
                        d.cantkm = "99999";
                        return d;
                    },
                    "029"},
        casonoleido{"hijos_sin_tildar",
                    [] {
                        datosingreso d = asesorpedagogico();
                        d.cantidadhijos = "300";
                        return d;
                    },
                    "1001"},
        casonoleido{"hijos_diferenciados_sin_tildar",
                    [] {
                        datosingreso d = asesorpedagogico();
                        d.cantidadhijosdisc = "abc";
                        return d;
                    },
                    "1002"}),
    pornombre{});

// --- Settled readings. ---

TEST(Calcular, LaCabeceraMuestraLosPuntosDelCatalogoAunqueSeTipeenOtros)
{
    datosingreso d = elegircargo("604");
    d.punbas = "1234";
    const resultadocalculo r = liquidar(d);
    ASSERT_TRUE(r.ok()) << r.mensaje;
    // The header keeps the catalog's 3146 points, while the basic uses the typed 1234: 1234 ×
    // 0.8441 = 1041.6194.
    EXPECT_EQ(r.rec.cabecera.puntos, "3146");
    EXPECT_EQ(r.rec.grilla.renglones[0].monto, "$1041,6194");
}

// Negative full-day or extension points: no 052 line, but the sum of both
// supplements stays as computed and counts in the plus and the totals; a
// negative extension amount itself is set to zero.
struct casojornadanegativa {
    const char *nombre;
    const char *jorcom;
    const char *proljor;
    const char *impproljor;
};

class JornadaSinLinea : public ::testing::TestWithParam<casojornadanegativa> {};

TEST_P(JornadaSinLinea, LosTotalesLaSuman)
{
    const casojornadanegativa &c = GetParam();
    // 3146 base points pay 2655.5386, and -100 points at 1.0317 give -103.17 whichever box holds
    // them. The plus is 7 % of 2552.3686, that is 178.6658; earnings add it and Negro's 100. There
    // is no additional at 3146 points and no incentive with the box unticked.
    const resultadocalculo r = liquidar(cargotipeado("3146", "0", c.jorcom, c.proljor));
    ASSERT_TRUE(r.ok()) << r.mensaje;
    const liquidacion &l = r.rec.liq;
    EXPECT_TRUE(lineasde(r.rec.grilla, "052").empty());
    // The extension amount is zero in both cases: in one it is set to zero because it is negative,
    // in the other its points are zero.
    EXPECT_EQ(l.impproljor, imp(c.impproljor));
    EXPECT_EQ(l.impjornada, imp("-103.17"));
    EXPECT_EQ(l.impplus, imp("178.6658"));
    EXPECT_EQ(l.tothaberes, imp("2831.0344"));
}

INSTANTIATE_TEST_SUITE_P(Casos, JornadaSinLinea,
                         ::testing::Values(casojornadanegativa{"jornada_completa_negativa", "-100", "0", "0"},
                                           casojornadanegativa{"prolongacion_negativa", "0", "-100", "0"}),
                         pornombre{});

TEST(Calcular, LosTotalesRestanElReajusteAunqueSuLineaNoSeMuestre)
{
    // Negative hours give a negative plus, so two days of absence a negative
    // adjustment: no line 440, but the total deductions hold it.
    datosingreso d = horasmedio("-10");
    d.dinasist = "2";
    const resultadocalculo r = liquidar(d);
    ASSERT_TRUE(r.ok()) << r.mensaje;
    // -546.3859 × 7 % gives the plus -38.247, and two days give -19.1235, the only deduction.
    EXPECT_EQ(r.rec.liq.impbasico, imp("-546.3859"));
    EXPECT_EQ(r.rec.liq.impplus, imp("-38.247"));
    EXPECT_EQ(r.rec.liq.descreajuste, imp("-19.1235"));
    EXPECT_TRUE(lineasde(r.rec.grilla, "440").empty());
    EXPECT_EQ(r.rec.grilla.tdescuentos, "$ -19,1235");
}

TEST(Calcular, ElLiquidoNegativoLlevaElSignoDespuesDelPeso)
{
    const resultadocalculo r = liquidar(horasmedio("-10"));
    ASSERT_TRUE(r.ok()) << r.mensaje;
    // Earnings are -546.3859 - 38.247 = -584.6329. With no deductions the net equals them, and the
    // minus follows "$ ".
    EXPECT_EQ(r.rec.grilla.thaberes, "$ -584,6329");
    EXPECT_EQ(r.rec.grilla.tdescuentos, "$ 0");
    EXPECT_EQ(r.rec.grilla.liquido, "$ -584,6329");
}

TEST(Calcular, LasHorasSeMuestranTalComoSeTipearon)
{
    datosingreso d = horasmedio(" 12 ");
    d.dinasist = " 2 ";
    const resultadocalculo r = liquidar(d);
    ASSERT_TRUE(r.ok()) << r.mensaje;
    EXPECT_EQ(r.rec.grilla.renglones[0], haber("001", " 12 ", "Hs. N. Medio", "$655,6631"));
    EXPECT_EQ(r.rec.cabecera.valorbase, " 12 ");
    EXPECT_EQ(r.rec.cabecera.puntos, "776,76");
    const std::vector<renglon> reajuste = lineasde(r.rec.grilla, "440");
    ASSERT_EQ(reajuste.size(), 1u);
    EXPECT_EQ(reajuste[0].cantidad, " 2 ");
}

struct casocabecera {
    const char *nombre;
    basecalculo base;
    const char *horas;
    const char *puntos;
    const char *nombrecargo;
    const char *concepto;
};

class CabeceraDeHoras : public ::testing::TestWithParam<casocabecera> {};

TEST_P(CabeceraDeHoras, NoMuestraLosPuntosDelCargo)
{
    const casocabecera &c = GetParam();
    // Only the basis and one hour box are changed; the code and point boxes of 808 stay filled.
    datosingreso d = elegircargo("808");  // a position chosen before does not matter
    d.base = c.base;
    (c.base == basecalculo::horasmedio ? d.numerohorasmed : d.numerohorassup) = c.horas;
    const resultadocalculo r = liquidar(d);
    ASSERT_TRUE(r.ok()) << r.mensaje;
    EXPECT_EQ(r.rec.cabecera.titulobase, "Cantidad de horas");
    EXPECT_EQ(r.rec.cabecera.valorbase, c.horas);
    EXPECT_EQ(r.rec.cabecera.puntos, c.puntos);
    EXPECT_EQ(r.rec.cabecera.nombrecargo, c.nombrecargo);
    EXPECT_FALSE(r.rec.cabecera.muestrapuntoscargo);
    EXPECT_EQ(r.rec.grilla.renglones[0].concepto, c.concepto);
    // Nothing of the position's points reaches an hours receipt.
    for (const char *codigo : {"002", "052", "016", "172"}) {
        EXPECT_TRUE(lineasde(r.rec.grilla, codigo).empty()) << codigo;
    }
    // The supplements' working values stay zero too, not only their lines.
    EXPECT_EQ(r.rec.liq.impcompbas, importe());
    EXPECT_EQ(r.rec.liq.impjornada, importe());
    EXPECT_EQ(r.rec.liq.imptardif, importe());
    EXPECT_EQ(r.rec.liq.ptsjorcom, 0);
}

// Header points are 64.73 per middle-level hour (12,5 gives 809,125) and 86.9 per higher-level
// hour (24 gives 2085,6). "-0" hours show "0" points, while the header value keeps the typed "-0".
INSTANTIATE_TEST_SUITE_P(
    Casos, CabeceraDeHoras,
    ::testing::Values(
        casocabecera{"medio", basecalculo::horasmedio, "12", "776,76", "Horas de nivel medio", "Hs. N. Medio"},
        casocabecera{"medio_con_fraccion", basecalculo::horasmedio, "12,5", "809,125", "Horas de nivel medio",
                     "Hs. N. Medio"},
        casocabecera{"superior", basecalculo::horassup, "24", "2085,6", "Horas de nivel superior",
                     "Hs. N. Superior"},
        casocabecera{"cero_negativo", basecalculo::horassup, "-0", "0", "Horas de nivel superior",
                     "Hs. N. Superior"}),
    pornombre{});

TEST(Calcular, BajoUnLocaleDePuntoSeLeeYSeEscribeConPunto)
{
    datosingreso d = horasmedio("12.5");
    const resultadocalculo r = liquidar(d, punto);
    ASSERT_TRUE(r.ok()) << r.mensaje;
    EXPECT_EQ(r.rec.cabecera.puntos, "809.125");
    EXPECT_EQ(r.rec.grilla.renglones[0].monto, "$682.9824");
    EXPECT_EQ(lineasde(r.rec.grilla, "014").at(0).cantidad, "0.7");

    // The same box with a comma is rejected under the point format.
    d.numerohorasmed = "12,5";
    const resultadocalculo conComa = liquidar(d, punto);
    EXPECT_EQ(conComa.resultado, resultadocalculo::estado::error);
    EXPECT_EQ(conComa.mensaje, "\"Número de horas N. Medio\": \"12,5\" no es un número");
    // Under a decimal-comma locale both separators read the same number.
    EXPECT_EQ(liquidar(d, coma).rec.grilla.renglones[0].monto, "$682,9824");
}

TEST(Calcular, NadaPasaDeUnCalculoAlSiguiente)
{
    // The first run has transport, supplementary basic and differentiated-task points. The second
    // switches to hours and unticks transport and IOSPER, then checks that each of those working
    // values is back to zero.
    datosingreso d = asesorpedagogico();
    d.transporte = true;
    d.cantkm = "100";
    d.compbas = "100";
    d.tardif = "150";
    const resultadocalculo primero = liquidar(d);
    ASSERT_TRUE(primero.ok()) << primero.mensaje;
    ASSERT_EQ(lineasde(primero.rec.grilla, "029").size(), 1u);

    d.transporte = false;
    d.Iosper = false;
    d.base = basecalculo::horasmedio;
    d.numerohorasmed = "12";
    const resultadocalculo segundo = liquidar(d);
    ASSERT_TRUE(segundo.ok()) << segundo.mensaje;
    EXPECT_TRUE(lineasde(segundo.rec.grilla, "029").empty());
    EXPECT_TRUE(lineasde(segundo.rec.grilla, "505").empty());
    EXPECT_EQ(segundo.rec.liq.imptransp, importe());
    EXPECT_EQ(segundo.rec.liq.desciosper, importe());
    EXPECT_EQ(segundo.rec.liq.impcompbas, importe());
    EXPECT_EQ(segundo.rec.liq.imptardif, importe());
    // 655.6631, 30 % of it 196.6989 and the plus 59.6653: nothing of the first.
    EXPECT_EQ(segundo.rec.liq.tothaberes, imp("912.0273"));
    EXPECT_EQ(segundo.rec.grilla.thaberes, "$ 912,0273");
}

}  // namespace
}  // namespace pruebas
