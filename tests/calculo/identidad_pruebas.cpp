// The period and the CUIL of a receipt: what is taken, how it is written, and
// the message for what is not taken.
#include <gtest/gtest.h>

#include <string>

#include "ayudas.h"
#include "calculo/identidad.h"

namespace pruebas {
namespace {

// An accepted input with the text it is expected to be written as. An empty expected text means
// nothing is shown.
struct casovalido {
    const char *nombre;
    std::string texto;
    std::string escrito;
};

// A refused input with the whole message its errorentrada must carry.
struct casomalo {
    const char *nombre;
    std::string texto;
    std::string mensaje;
};

class CuilValido : public ::testing::TestWithParam<casovalido> {};

// leercuil accepts the 11 digits with hyphens anywhere and spaces around them. It writes the
// result as 2, 8 and 1 digits joined by hyphens.
TEST_P(CuilValido, SeEscribeConGuiones) { EXPECT_EQ(leercuil(GetParam().texto), GetParam().escrito); }

// Blank or all-space text gives an empty result rather than an error. "20-00000006-0" is accepted
// with a check digit of 0, the case the name calls a remainder of zero.
INSTANTIATE_TEST_SUITE_P(
    Tabla, CuilValido,
    ::testing::Values(casovalido{"con_guiones", "20-12345678-6", "20-12345678-6"},
                      casovalido{"sin_guiones", "20123456786", "20-12345678-6"},
                      casovalido{"guiones_en_otro_lugar", "2012-345678-6", "20-12345678-6"},
                      casovalido{"espacios_alrededor", "  27-23456789-1 ", "27-23456789-1"},
                      casovalido{"resto_cero_da_digito_cero", "20-00000006-0", "20-00000006-0"},
                      casovalido{"vacio_no_se_muestra", "", ""},
                      casovalido{"solo_espacios_no_se_muestra", "   ", ""}),
    pornombre{});

class CuilMalo : public ::testing::TestWithParam<casomalo> {};

// Each refused CUIL must throw errorentrada. The message starts with the field name "CUIL" and the
// text exactly as typed.
TEST_P(CuilMalo, ErrorQueNombraElCampo)
{
    try {
        leercuil(GetParam().texto);
        // This line is reached only if leercuil accepted a text that should be refused.
        ADD_FAILURE() << "se aceptó " << GetParam().texto;
    } catch (const errorentrada &e) {
        EXPECT_EQ(e.what(), GetParam().mensaje);
    }
}

// "---" gets the digit-count message, not the character message, so hyphens alone pass the
// character rule. "20-00000001-0", a remainder of one per its name, is refused whatever its last
// digit.
INSTANTIATE_TEST_SUITE_P(
    Tabla, CuilMalo,
    ::testing::Values(
        casomalo{"digito_equivocado", "20-12345678-5",
                 "\"CUIL\": \"20-12345678-5\" no es un CUIL válido: el último dígito no corresponde"},
        casomalo{"otro_digito_equivocado", "27234567890",
                 "\"CUIL\": \"27234567890\" no es un CUIL válido: el último dígito no corresponde"},
        casomalo{"resto_uno_no_tiene_digito", "20-00000001-0",
                 "\"CUIL\": \"20-00000001-0\" no es un CUIL válido: el último dígito no corresponde"},
        casomalo{"diez_digitos", "20-1234567-6", "\"CUIL\": \"20-1234567-6\" debe tener 11 dígitos"},
        casomalo{"doce_digitos", "20-123456789-6", "\"CUIL\": \"20-123456789-6\" debe tener 11 dígitos"},
        casomalo{"solo_guiones", "---", "\"CUIL\": \"---\" debe tener 11 dígitos"},
        casomalo{"letras", "20-1234567A-6", "\"CUIL\": \"20-1234567A-6\" debe tener solo dígitos y guiones"},
        casomalo{"puntos", "20.12345678.6", "\"CUIL\": \"20.12345678.6\" debe tener solo dígitos y guiones"},
        casomalo{"espacio_en_medio", "20 12345678 6",
                 "\"CUIL\": \"20 12345678 6\" debe tener solo dígitos y guiones"}),
    pornombre{});

class PeriodoValido : public ::testing::TestWithParam<casovalido> {};

// leerperiodo trims surrounding spaces and pads the month to two digits, so "3/2011" becomes
// "03/2011".
TEST_P(PeriodoValido, SeEscribeMesBarraAnio) { EXPECT_EQ(leerperiodo(GetParam().texto), GetParam().escrito); }

// 03/2010 is the earliest period accepted. An empty text gives an empty result, as for the CUIL.
INSTANTIATE_TEST_SUITE_P(
    Tabla, PeriodoValido,
    ::testing::Values(casovalido{"primer_mes_de_la_escala", "03/2010", "03/2010"},
                      casovalido{"diciembre", "12/2010", "12/2010"},
                      casovalido{"mes_de_un_digito", "3/2011", "03/2011"},
                      casovalido{"enero_de_un_anio_posterior", "01/2011", "01/2011"},
                      casovalido{"espacios_alrededor", " 07/2024 ", "07/2024"},
                      casovalido{"vacio_no_se_muestra", "", ""}),
    pornombre{});

class PeriodoMalo : public ::testing::TestWithParam<casomalo> {};

// Each refused period must throw errorentrada, with the message naming "Período" and quoting the
// text as typed.
TEST_P(PeriodoMalo, ErrorQueNombraElCampo)
{
    try {
        leerperiodo(GetParam().texto);
        ADD_FAILURE() << "se aceptó " << GetParam().texto;
    } catch (const errorentrada &e) {
        EXPECT_EQ(e.what(), GetParam().mensaje);
    }
}

// The message for text that is not a month from 01 to 12, a slash, and a four-digit year.
constexpr const char *malformado = "debe ser un mes y un año, MM/AAAA (por ejemplo 03/2010)";
// The message for a well-formed period earlier than March 2010.
constexpr const char *anterior = "es anterior a marzo de 2010, cuando empieza la escala";

// "13/2010" and "00/2011" are malformed rather than early, while "12/2009" is well formed and so
// gets the early message. "+3/2010" shows a sign is refused even though a one-digit month is
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Tabla, PeriodoMalo,
    ::testing::Values(casomalo{"febrero_de_2010", "02/2010", std::string("\"Período\": \"02/2010\" ") + anterior},
                      casomalo{"anio_anterior", "12/2009", std::string("\"Período\": \"12/2009\" ") + anterior},
                      casomalo{"mes_trece", "13/2010", std::string("\"Período\": \"13/2010\" ") + malformado},
                      casomalo{"mes_cero", "00/2011", std::string("\"Período\": \"00/2011\" ") + malformado},
                      casomalo{"anio_de_dos_cifras", "03/10", std::string("\"Período\": \"03/10\" ") + malformado},
                      casomalo{"con_guion", "2010-03", std::string("\"Período\": \"2010-03\" ") + malformado},
                      casomalo{"sin_barra", "032010", std::string("\"Período\": \"032010\" ") + malformado},
                      casomalo{"letras", "marzo/2010", std::string("\"Período\": \"marzo/2010\" ") + malformado},
                      casomalo{"dos_barras", "03/20/10", std::string("\"Período\": \"03/20/10\" ") + malformado},
                      casomalo{"signo", "+3/2010", std::string("\"Período\": \"+3/2010\" ") + malformado}),
    pornombre{});

// The whole calculation: a bad CUIL or period gives no receipt; what is given
// reaches the header as it is shown, and what is not given stays empty.
TEST(IdentidadEnElRecibo, LlegaALaCabecera)
{
    // elegircargo("604") gives an input the calculation accepts. Only the identity fields are
    // added to it.
    datosingreso d = elegircargo("604");
    d.periodo = "3/2010";
    // Spaces around the file number are trimmed on the receipt, giving "4711".
    d.legajo = " 4711 ";
    d.cuil = "20123456786";
    // Non-ASCII characters in the school name must reach the header unchanged.
    d.escuela = "Escuela N.º 12 «Mariano Moreno»";
    const resultadocalculo r = liquidar(d);
    ASSERT_TRUE(r.ok()) << r.mensaje;
    EXPECT_EQ(r.rec.cabecera.periodo, "03/2010");
    EXPECT_EQ(r.rec.cabecera.legajo, "4711");
    EXPECT_EQ(r.rec.cabecera.cuil, "20-12345678-6");
    EXPECT_EQ(r.rec.cabecera.escuela, "Escuela N.º 12 «Mariano Moreno»");
    // The first grid line is checked too, so the identity fields must not change the amounts.
    EXPECT_EQ(r.rec.grilla.renglones[0].monto, "$2655,5386");

    // Without identity fields the receipt is still produced, and all four header fields stay
    // empty.
    const resultadocalculo sin = liquidar(elegircargo("604"));
    ASSERT_TRUE(sin.ok());
    EXPECT_TRUE(sin.rec.cabecera.periodo.empty() && sin.rec.cabecera.legajo.empty() &&
                sin.rec.cabecera.cuil.empty() && sin.rec.cabecera.escuela.empty());
}

TEST(IdentidadEnElRecibo, DatoMaloNoDaRecibo)
{
    // A bad CUIL makes liquidar return an error state with the reading's message instead of
    // throwing.
    datosingreso d = elegircargo("604");
    d.cuil = "20-12345678-5";
    const resultadocalculo r = liquidar(d);
    EXPECT_EQ(r.resultado, resultadocalculo::estado::error);
    EXPECT_EQ(r.mensaje, "\"CUIL\": \"20-12345678-5\" no es un CUIL válido: el último dígito no corresponde");

    // d is rebuilt, so the CUIL from the first half is gone and only the period is wrong.
    d = elegircargo("604");
    d.periodo = "02/2010";
    const resultadocalculo p = liquidar(d);
    EXPECT_EQ(p.resultado, resultadocalculo::estado::error);
    EXPECT_EQ(p.mensaje, "\"Período\": \"02/2010\" es anterior a marzo de 2010, cuando empieza la escala");
}

}  // namespace
}  // namespace pruebas
