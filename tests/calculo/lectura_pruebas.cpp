// Reading the numbers typed in the boxes, and writing the doubles the receipt
// shows, under a decimal-comma and a decimal-point locale.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "ayudas.h"

namespace pruebas {
namespace {

// The field name quoted by every message in these tests.
constexpr std::string_view campoprueba = "Número de horas N. Medio";

// Typed text, the locale's decimal separator, and the exact double expected.
struct casolectura {
    const char *nombre;
    std::string texto;
    char decimal;
    double valor;
};

class LecturaDouble : public ::testing::TestWithParam<casolectura> {};

// With a comma locale, either a comma or a point is accepted as the separator. With a point
// locale, only a point is.
TEST_P(LecturaDouble, LeeElNumero)
{
    const casolectura &c = GetParam();
    EXPECT_EQ(leerdouble(c.texto, formatonumeros{c.decimal}, campoprueba), c.valor);
}

// Accepted: an optional sign, digits with at most one separator, which may come first or last, and
// spaces or tabs around them. Long texts round correctly to the nearest double with ties to even:
// 2^53+1 gives 2^53 and 2^53+3 gives 2^53+4. A value too small for a double reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Aceptados, LecturaDouble,
    ::testing::Values(
        casolectura{"coma_decimal", "12,5", ',', 12.5},
        casolectura{"punto_bajo_locale_de_coma", "12.5", ',', 12.5},
        casolectura{"punto_bajo_locale_de_punto", "12.5", '.', 12.5},
        casolectura{"separador_al_final", "12,", ',', 12},
        casolectura{"separador_al_principio", ",5", ',', 0.5},
        casolectura{"punto_al_principio", ".5", '.', 0.5},
        casolectura{"espacios_alrededor", "  7 ", ',', 7},
        casolectura{"tabuladores_alrededor", "\t7\t", ',', 7},
        casolectura{"espacios_y_signo", " -12,25 \t", ',', -12.25},
        casolectura{"mas", "+3", ',', 3},
        casolectura{"menos", "-3", ',', -3},
        casolectura{"menos_y_fraccion", "-,5", ',', -0.5},
        casolectura{"ceros_a_la_izquierda", "007", ',', 7},
        casolectura{"cero", "0", ',', 0},
        casolectura{"muchas_cifras_bien_redondeadas", "0,1000000000000000055511151231257827", ',', 0.1},
        casolectura{"dos_a_la_53", "9007199254740992", ',', 9007199254740992.0},
        casolectura{"dos_a_la_53_mas_uno_redondea_a_par", "9007199254740993", ',', 9007199254740992.0},
        casolectura{"dos_a_la_53_mas_tres_redondea_a_par", "9007199254740995", ',', 9007199254740996.0},
        casolectura{"diecinueve_cifras", "1234567890,123456789", ',', 1234567890.123456789},
        casolectura{"veintidos_decimales", ",0000000000000000000001", ',', 1e-22},
        casolectura{"veintitres_decimales", ",00000000000000000000001", ',', 1e-23},
        casolectura{"tres_decimos", "0,3", ',', 0.3},
        casolectura{"el_mayor_double_aproximado", "1" + std::string(308, '0'), ',', 1e308},
        casolectura{"demasiado_chico_es_cero", "0," + std::string(400, '0') + "1", ',', 0}),
    pornombre{});

// The readings at their size limits: the most digits read by one exact
// division (an integer up to 2^53, at most 19 digits), and one digit more,
// with and without decimals. One more digit past 2^53 needs the correctly
// rounded reading (a division of the rounded integer gives ...,92); twenty
// digits overflow 64 bits (read by the short way they would give 1 and 0,1).
INSTANTIATE_TEST_SUITE_P(
    Limites, LecturaDouble,
    ::testing::Values(
        casolectura{"dos_a_la_53_con_un_decimal", "900719925474099,2", ',', 900719925474099.2},
        casolectura{"dos_a_la_53_mas_uno_con_dos_decimales", "90071992547409,93", ',', 90071992547409.93},
        casolectura{"dos_a_la_53_mas_tres_con_un_decimal", "900719925474099,5", ',', 900719925474099.5},
        casolectura{"diecinueve_cifras_con_ceros_delante", "0000900719925474099,2", ',', 900719925474099.2},
        casolectura{"veinte_cifras", "18446744073709551617", ',', 18446744073709551617.0},
        casolectura{"veinte_cifras_con_un_decimal", "1844674407370955161,7", ',', 1844674407370955161.7},
        casolectura{"veinte_cifras_negativo", "-18446744073709551617", ',', -18446744073709551617.0}),
    pornombre{});

// A text every reading must refuse, under the given separator.
struct casorechazo {
    const char *nombre;
    std::string texto;
    char decimal;
};

class LecturaNoEsNumero : public ::testing::TestWithParam<casorechazo> {};

// The expected message quotes the field name and the whole text, since these texts are short.
TEST_P(LecturaNoEsNumero, ElMensajeNombraElCampoYElTexto)
{
    const casorechazo &c = GetParam();
    const formatonumeros f{c.decimal};
    const std::string esperado = "\"Número de horas N. Medio\": \"" + c.texto + "\" no es un número";
    try {
        leerdouble(c.texto, f, campoprueba);
        // This line is reached only if the text was read as a number.
        ADD_FAILURE() << "se leyó \"" << c.texto << "\" como número";
    } catch (const errorentrada &e) {
        EXPECT_EQ(e.what(), esperado);
    }
    // Every reading follows the same grammar.
    EXPECT_THROW(leerentero16(c.texto, f, campoprueba), errorentrada);
    EXPECT_THROW(leerbyte(c.texto, f, campoprueba), errorentrada);
    EXPECT_THROW(leerimporte(c.texto, f, campoprueba), errorentrada);
}

// Refused: thousands separators, a second separator, exponents, inf and nan, hexadecimal, a sign
// alone or away from the digits, and non-ASCII digits. A trailing newline is refused, while the
// tabs in the accepted cases are trimmed.
INSTANTIATE_TEST_SUITE_P(
    Rechazados, LecturaNoEsNumero,
    ::testing::Values(casorechazo{"vacio", "", ','},
                      casorechazo{"solo_espacios", "   ", ','},
                      casorechazo{"letra_al_final", "12a", ','},
                      casorechazo{"letra_al_principio", "a12", ','},
                      casorechazo{"miles_con_punto", "1.234,5", ','},
                      casorechazo{"miles_con_coma", "1,234.5", ','},
                      casorechazo{"dos_separadores", "1,2,3", ','},
                      casorechazo{"dos_puntos", "1.2.3", '.'},
                      casorechazo{"coma_bajo_locale_de_punto", "12,5", '.'},
                      casorechazo{"exponente", "1e5", ','},
                      casorechazo{"exponente_mayuscula", "1E5", ','},
                      casorechazo{"infinito", "inf", ','},
                      casorechazo{"infinito_largo", "Infinity", ','},
                      casorechazo{"no_numero", "nan", ','},
                      casorechazo{"hexadecimal", "0x1A", ','},
                      casorechazo{"signo_solo", "-", ','},
                      casorechazo{"mas_solo", "+", ','},
                      casorechazo{"separador_solo", ",", ','},
                      casorechazo{"signo_y_separador", "-.", ','},
                      casorechazo{"dos_signos", "+-1", ','},
                      casorechazo{"signo_separado", "- 5", ','},
                      casorechazo{"signo_al_final", "5-", ','},
                      casorechazo{"espacio_en_medio", "1 2", ','},
                      casorechazo{"salto_de_linea", "12\n", ','},
                      casorechazo{"cifra_no_ascii", "\u0661\u0662", ','}),
    pornombre{});

// A number with more than 400 digits fits no double. It gives "está fuera de rango" rather than
// "no es un número".
TEST(LecturaDouble, MasAllaDelRangoDeUnDoubleEstaFueraDeRango)
{
    // Both signs are covered, and the negative case also has a fraction.
    for (const std::string &texto : {"1" + std::string(400, '0'), "-1" + std::string(400, '0') + ",5"}) {
        try {
            leerdouble(texto, coma, campoprueba);
            ADD_FAILURE() << "se leyó un número de " << texto.size() << " cifras";
        } catch (const errorentrada &e) {
            // The message keeps the start of a long text.
            EXPECT_EQ(e.what(), "\"Número de horas N. Medio\": \"" + texto.substr(0, 40) + "…\" está fuera de rango");
        }
    }
}

// Typed text and the integer expected. In LecturaByte a value of -1 marks a refused case.
struct casoentero {
    const char *nombre;
    std::string texto;
    int valor;
};

class LecturaEntero16 : public ::testing::TestWithParam<casoentero> {};

// leerentero16 rounds half to even before checking the range -32768 to 32767. That is why
// "-32768,5" is accepted as -32768.
TEST_P(LecturaEntero16, RedondeaAParYDespuesControlaElRango)
{
    EXPECT_EQ(leerentero16(GetParam().texto, coma, "cantidad de km semanales"), GetParam().valor);
}

INSTANTIATE_TEST_SUITE_P(Aceptados, LecturaEntero16,
                         ::testing::Values(casoentero{"medio_baja_a_par", "2,5", 2},
                                           casoentero{"medio_sube_a_par", "3,5", 4},
                                           casoentero{"medio_negativo_a_par", "-2,5", -2},
                                           casoentero{"mas_de_medio", "2,51", 3},
                                           casoentero{"el_mayor", "32767", 32767},
                                           casoentero{"redondea_al_mayor", "32767,4", 32767},
                                           casoentero{"medio_bajo_el_mayor", "32766,5", 32766},
                                           casoentero{"el_menor", "-32768", -32768},
                                           casoentero{"redondea_al_menor", "-32768,5", -32768}),
                         pornombre{});

class LecturaEntero16FueraDeRango : public ::testing::TestWithParam<casoentero> {};

// The message for the range of 16-bit integers appends the limits in parentheses.
TEST_P(LecturaEntero16FueraDeRango, ElMensajeDiceElRango)
{
    const std::string &texto = GetParam().texto;
    try {
        leerentero16(texto, coma, "cantidad de km semanales");
        ADD_FAILURE() << texto << " se leyó";
    } catch (const errorentrada &e) {
        EXPECT_EQ(e.what(), "\"cantidad de km semanales\": \"" + texto +
                                "\" está fuera de rango (de -32768 a 32767)");
    }
}

// "32767,5" rounds to 32768, which is out of range, and "-32768,6" rounds to -32769. A 31-digit
// number gets the same range message, not a parse error.
INSTANTIATE_TEST_SUITE_P(Casos, LecturaEntero16FueraDeRango,
                         ::testing::Values(casoentero{"uno_mas_del_mayor", "32768", 0},
                                           casoentero{"medio_que_sube_a_32768", "32767,5", 0},
                                           casoentero{"uno_menos_del_menor", "-32769", 0},
                                           casoentero{"redondea_bajo_el_menor", "-32768,6", 0},
                                           casoentero{"enorme", "1" + std::string(30, '0'), 0}),
                         pornombre{});

class LecturaByte : public ::testing::TestWithParam<casoentero> {};

// The same rule as for 16-bit integers, with the range 0 to 255.
TEST_P(LecturaByte, RedondeaAParYDespuesControlaElRango)
{
    const casoentero &c = GetParam();
    // A negative expected value selects the refused branch.
    if (c.valor < 0) {
        try {
            leerbyte(c.texto, coma, "Hijos");
            ADD_FAILURE() << c.texto << " se leyó";
        } catch (const errorentrada &e) {
            // The range message quotes the field "Hijos" and the text as typed.
            EXPECT_EQ(e.what(), "\"Hijos\": \"" + c.texto + "\" está fuera de rango (de 0 a 255)");
        }
    } else {
        // "255,5" is refused because it rounds to 256, while "-0,5" rounds to 0 and is accepted.
        EXPECT_EQ(leerbyte(c.texto, coma, "Hijos"), c.valor);
    }
}

// A value of -1 means the reading is refused as out of range.
INSTANTIATE_TEST_SUITE_P(Casos, LecturaByte,
                         ::testing::Values(casoentero{"cero", "0", 0}, casoentero{"el_mayor", "255", 255},
                                           casoentero{"medio_baja_a_par", "254,5", 254},
                                           casoentero{"medio_sube_a_par", "1,5", 2},
                                           casoentero{"medio_a_cero", "0,5", 0},
                                           casoentero{"menos_medio_a_cero", "-0,5", 0},
                                           casoentero{"medio_que_sube_a_256", "255,5", -1},
                                           casoentero{"doscientos_cincuenta_y_seis", "256", -1},
                                           casoentero{"negativo", "-1", -1}),
                         pornombre{});

// Typed text and the ten-thousandths the importe must hold.
struct casoimporte {
    const char *nombre;
    std::string texto;
    std::int64_t diezmilesimos;
};

class LecturaImporte : public ::testing::TestWithParam<casoimporte> {};

// leerimporte rounds the typed digits to four decimals with ties to even, and the cases show no
// double is involved. "12,34565" gives 123456, while "12,345650001" gives 123457.
TEST_P(LecturaImporte, RedondeaExactoACuatroDecimales)
{
    EXPECT_EQ(leerimporte(GetParam().texto, coma, "Tarea diferenc.").diezmilesimos(), GetParam().diezmilesimos);
}

// "-922337203685477,58085" is a tie between 5808 and 5809. It goes to the even 5808, which is
// exactly the smallest amount. "-0" reads as zero.
INSTANTIATE_TEST_SUITE_P(
    Casos, LecturaImporte,
    ::testing::Values(casoimporte{"entero", "17", 170000},
                      casoimporte{"empate_baja_a_par", "12,34565", 123456},
                      casoimporte{"empate_sube_a_par", "12,34575", 123458},
                      casoimporte{"apenas_mas_de_medio", "12,345650001", 123457},
                      casoimporte{"empate_negativo", "-12,34565", -123456},
                      casoimporte{"medio_diezmilesimo_a_cero", "0,00005", 0},
                      casoimporte{"uno_y_medio_diezmilesimos", "0,00015", 2},
                      casoimporte{"punto_como_separador", "1.5", 15000},
                      casoimporte{"el_mayor", "922337203685477,5807", std::numeric_limits<std::int64_t>::max()},
                      casoimporte{"el_menor_negado", "-922337203685477,5807",
                                  -std::numeric_limits<std::int64_t>::max()},
                      casoimporte{"el_menor", "-922337203685477,5808", std::numeric_limits<std::int64_t>::min()},
                      casoimporte{"empate_que_queda_en_el_menor", "-922337203685477,58085",
                                  std::numeric_limits<std::int64_t>::min()},
                      casoimporte{"cero_negativo", "-0", 0}),
    pornombre{});

// The largest amounts with and without decimals, and one more: past 2^64
// ten-thousandths the digits would wrap around to a small amount
// (1844674407370956 to 0,8384; 1844674407370955,1616 to 0).
INSTANTIATE_TEST_SUITE_P(
    Limites, LecturaImporte,
    ::testing::Values(casoimporte{"el_mayor_sin_decimales", "922337203685477", 9223372036854770000},
                      casoimporte{"el_menor_sin_decimales", "-922337203685477", -9223372036854770000},
                      casoimporte{"el_mayor_con_ceros_delante", "000922337203685477,5807",
                                  std::numeric_limits<std::int64_t>::max()},
                      casoimporte{"el_mayor_con_decimales_de_mas", "922337203685477,58070000",
                                  std::numeric_limits<std::int64_t>::max()}),
    pornombre{});

// Each text is past the int64 range of ten-thousandths and must be refused.
// "922337203685477,58075" is a tie that rounds to the even 5808, which is one past the largest.
// "-922337203685477,58086" rounds to 5809, one past the smallest.
TEST(LecturaImporte, MasAllaDeSesentaYCuatroBitsEstaFueraDeRango)
{
    for (const std::string &texto : {std::string("922337203685478"), std::string("-922337203685478"),
                                     std::string("1844674407370956"), std::string("1844674407370955,1616"),
                                     std::string("922337203685477,5808"), std::string("922337203685477,58075"),
                                     std::string("-922337203685477,5809"), std::string("-922337203685477,58086"),
                                     "1" + std::string(25, '0'), "-1" + std::string(25, '0')}) {
        try {
            // If the text is accepted, the failure shows what it wrapped to.
            const importe leido = leerimporte(texto, coma, "Tarea diferenc.");
            ADD_FAILURE() << texto << " se leyó como " << leido.diezmilesimos() << " diezmilésimos";
        } catch (const errorentrada &e) {
            // Unlike the integer readings, this message appends no range limits.
            EXPECT_EQ(e.mensaje(), "\"Tarea diferenc.\": \"" + texto + "\" está fuera de rango");
        }
    }
}

// A double, the locale's separator, and the text the receipt must show for it.
struct casodouble {
    const char *nombre;
    double valor;
    char decimal;
    const char *texto;
};

class TextoDouble : public ::testing::TestWithParam<casodouble> {};

// textodouble writes at most 15 significant digits with trailing zeros dropped. 0.1 + 0.2 gives
// "0,3" and 1/3 gives fifteen 3s. Large values are written in full without an exponent, so
// 123456789012345678 gives "123456789012346000". Rounding can carry, so 9.9999999999999982 gives
// "10". Negative zero is written as "0".
TEST_P(TextoDouble, QuinceCifrasSinCerosFinalesConElSeparadorDelLocale)
{
    EXPECT_EQ(textodouble(GetParam().valor, formatonumeros{GetParam().decimal}), GetParam().texto);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TextoDouble,
    ::testing::Values(casodouble{"siete_decimos", 0.7, ',', "0,7"},
                      casodouble{"siete_decimos_con_punto", 0.7, '.', "0.7"},
                      casodouble{"puntos_de_doce_horas", 12 * 64.73, ',', "776,76"},
                      casodouble{"puntos_de_veinticuatro_horas_superior", 24 * 86.9, ',', "2085,6"},
                      casodouble{"suma_inexacta", 0.1 + 0.2, ',', "0,3"},
                      casodouble{"tercio", 1.0 / 3, ',', "0,333333333333333"},
                      casodouble{"acarreo_al_redondear", 9.9999999999999982, ',', "10"},
                      casodouble{"entero_grande", 1e20, ',', "100000000000000000000"},
                      casodouble{"mas_de_quince_cifras", 123456789012345678.0, ',', "123456789012346000"},
                      casodouble{"chico", 0.00001, ',', "0,00001"},
                      casodouble{"negativo", -2.5, ',', "-2,5"},
                      casodouble{"cero", 0.0, ',', "0"},
                      casodouble{"cero_negativo", -0.0, ',', "0"},
                      casodouble{"cero_negativo_de_un_producto", -0.0 * 64.73, ',', "0"}),
    pornombre{});

// mensajecampo shortens a long text to at most 40 bytes, adding an ellipsis, and steps back so
// that a multi-byte character is dropped whole.
TEST(MensajeCampo, AcortaUnTextoLargoSinPartirUnCaracter)
{
    // 39 letters and then "ñ": the cut falls inside its two bytes.
    const std::string texto = std::string(39, 'a') + "ñ" + std::string(10, 'b');
    EXPECT_EQ(mensajecampo("Hijos", texto, "no es un número"),
              "\"Hijos\": \"" + std::string(39, 'a') + "…\" no es un número");
    // A short text is quoted as it is, with no ellipsis.
    EXPECT_EQ(mensajecampo("Hijos", "12a", "no es un número"), "\"Hijos\": \"12a\" no es un número");
}

}  // namespace
}  // namespace pruebas
