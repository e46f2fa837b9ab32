// The built-in catalogue of positions and the lookup by code.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cargos/tablacargos.h"

namespace {

using cargos::buscarcodigo;
using cargos::filacargo;
using cargos::tablacargos;

// Characters, not bytes: the names hold accented letters, "°" and "§".
std::size_t caracteres(std::string_view texto)
{
    // Counts characters by counting the bytes that do not start with the bits 10, because UTF-8
    // continuation bytes always do; a two-byte letter such as "ó" adds 1, not 2, so "Pasó" counts
    // 4.
    return static_cast<std::size_t>(std::count_if(texto.begin(), texto.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Positions are 1-based, as in the dialog: posicion(1) is index 0. The at() call throws
// std::out_of_range for 0, where n - 1 wraps to the largest size_t, and for anything above the
// table size.
const filacargo &posicion(std::size_t n) { return tablacargos.at(n - 1); }

// One lookup case. The name becomes the test's name, and posicion is the expected 1-based row, so
// a found index is compared after adding 1.
struct casobusqueda {
    const char *nombre;
    const char *texto;
    std::size_t posicion;  // 0: not found
};

class BuscarCodigo : public ::testing::TestWithParam<casobusqueda> {};

TEST_P(BuscarCodigo, CompararElTextoEntero)
{
    const casobusqueda &c = GetParam();
    // buscarcodigo yields an optional 0-based index into tablacargos; an empty optional means no
    // row.
    const auto fila = buscarcodigo(c.texto);
    if (c.posicion == 0) {
        // Prints 0 when nothing was found, so the message stays readable in both outcomes.
        EXPECT_FALSE(fila.has_value()) << "\"" << c.texto << "\" encontró la posición " << (fila ? *fila + 1 : 0);
    } else {
        ASSERT_TRUE(fila.has_value()) << c.texto;
        EXPECT_EQ(*fila + 1, c.posicion);
        // Checks that the row really holds the code as well as the index, so a lookup that returns
        // the right number from another table order still fails here.
        EXPECT_EQ(tablacargos[*fila].codigocargo, c.texto);
    }
}

// Found cases cover the first and last rows, the smallest code 600, and both later "Bibliotecario"
// rows. The rest must fail: every length but three, spaces, signs, "000", 599 just under the
// smallest code, and '/' and ':', the characters just before '0' and just after '9', which a range
// check off by one would let through.
INSTANTIATE_TEST_SUITE_P(
    Casos, BuscarCodigo,
    ::testing::Values(casobusqueda{"primera_fila", "999", 1}, casobusqueda{"asesor_pedagogico", "604", 4},
                      casobusqueda{"regente", "612", 232}, casobusqueda{"ultima_fila", "733", 311},
                      casobusqueda{"el_menor_codigo", "600", 110}, casobusqueda{"tercer_bibliotecario", "925", 16},
                      casobusqueda{"cuarto_bibliotecario", "996", 17},
                      casobusqueda{"tres_cifras_sin_fila", "601", 0}, casobusqueda{"vacio", "", 0},
                      casobusqueda{"una_cifra", "6", 0}, casobusqueda{"dos_cifras", "60", 0},
                      casobusqueda{"cuatro_cifras", "6040", 0}, casobusqueda{"cero_adelante", "0604", 0},
                      casobusqueda{"espacio_adelante", " 604", 0}, casobusqueda{"espacio_atras", "604 ", 0},
                      casobusqueda{"letras", "abc", 0}, casobusqueda{"ceros", "000", 0},
                      casobusqueda{"bajo_el_menor", "599", 0}, casobusqueda{"sobre_el_mayor", "99:", 0},
                      casobusqueda{"barra_antes_del_cero", "60/", 0}, casobusqueda{"dos_puntos_tras_el_nueve", "6:4", 0},
                      casobusqueda{"letra_o_acentuada", "6\xc3\xb3", 0}, casobusqueda{"byte_alto_al_frente", "\xb6" "04", 0},
                      casobusqueda{"byte_alto_al_final", "60\xb4", 0}, casobusqueda{"signo_menos", "-04", 0},
                      casobusqueda{"signo_mas", "+04", 0}, casobusqueda{"espacio_en_medio", "6 4", 0},
                      casobusqueda{"cifra_arabigo_indica", "\xd9\xa6" "0", 0}),
    [](const auto &info) { return std::string(info.param.nombre); });

// A byte that stops the text does not end it: the code must be the whole text.
TEST(BuscarCodigo, UnCeroEnElTextoNoLoCorta)
{
    // The explicit length keeps the zero byte inside the view. A lookup that stopped at it would
    // see "604" in the second case and match row 4.
    EXPECT_FALSE(buscarcodigo(std::string_view("60\0", 3)).has_value());
    EXPECT_FALSE(buscarcodigo(std::string_view("604\0", 4)).has_value());
    EXPECT_FALSE(buscarcodigo(std::string_view("\0" "604", 4)).has_value());
}

// Every text of three digits, "000" to "999", finds the row with that code
// or nothing, as a look through the rows one by one would.
TEST(BuscarCodigo, CadaTextoDeTresCifras)
{
    // Builds each value's three digits, for example 604 gives '6', '0', '4'. It then checks
    // buscarcodigo against a plain linear search, turning the found iterator into an index by
    // subtraction.
    for (int valor = 0; valor < 1000; ++valor) {
        const std::string texto{static_cast<char>('0' + valor / 100), static_cast<char>('0' + valor / 10 % 10),
                                static_cast<char>('0' + valor % 10)};
        const auto fila = std::find_if(tablacargos.begin(), tablacargos.end(),
                                       [&texto](const filacargo &f) { return f.codigocargo == texto; });
        const auto encontrada = buscarcodigo(texto);
        if (fila == tablacargos.end()) {
            EXPECT_FALSE(encontrada.has_value()) << texto;
        } else {
            ASSERT_TRUE(encontrada.has_value()) << texto;
            EXPECT_EQ(*encontrada, static_cast<std::size_t>(fila - tablacargos.begin())) << texto;
        }
    }
}

// One catalogue row to check: the 1-based position and the whole expected row, all seven fields as
// text.
struct casofila {
    const char *nombre;
    std::size_t posicion;
    filacargo fila;
};

class FilaDelCatalogo : public ::testing::TestWithParam<casofila> {};

// Every field is compared as text, so spaces, accents, "°", "§" and quotes must match byte for
// byte, and so must "0" against "00".
TEST_P(FilaDelCatalogo, TextosExactos)
{
    const filacargo &esperada = GetParam().fila;
    const filacargo &f = posicion(GetParam().posicion);
    EXPECT_EQ(f.codigocargo, esperada.codigocargo);
    EXPECT_EQ(f.nombrecargo, esperada.nombrecargo);
    EXPECT_EQ(f.puntosbasicos, esperada.puntosbasicos);
    EXPECT_EQ(f.compbasico, esperada.compbasico);
    EXPECT_EQ(f.proljornada, esperada.proljornada);
    EXPECT_EQ(f.jorcompleta, esperada.jorcompleta);
    EXPECT_EQ(f.tareadif, esperada.tareadif);
}

// The rows are chosen for their text: the triple interior space at 20, the trailing space at 296,
// the longest name at 210, the smallest basic points at 115, and a non-zero prolongation, full day
// or differentiated task.
INSTANTIATE_TEST_SUITE_P(
    Casos, FilaDelCatalogo,
    ::testing::Values(
        casofila{"primera", 1, {"999", "Analista Princ Tec Doc", "3146", "0", "0", "0", "0"}},
        casofila{"asesor_pedagogico", 4, {"604", "Asesor Pedagógico", "3146", "0", "0", "0", "0"}},
        casofila{"tercer_bibliotecario", 16, {"925", "Bibliotecario", "971", "170", "0", "0", "0"}},
        casofila{"cuarto_bibliotecario", 17, {"996", "Bibliotecario", "1480", "104", "0", "0", "0"}},
        casofila{"tres_espacios_interiores", 20,
                 {"779", "CAPACITADORES CENTROS LABORALES   Mecl", "853", "779", "0", "0", "0"}},
        casofila{"jornada_completa", 32,
                 {"808", "Director 1era Categoría Jornada Completa", "1942", "43", "0", "669", "0"}},
        casofila{"grado_y_simbolo", 42, {"648", "Director De 1° C.E.F.", "1740", "70", "0", "0", "0"}},
        casofila{"prolongacion_mayor", 45,
                 {"667", "Director De 1era Cat. Con Prolong. De Jorn.", "2000", "36", "830", "0", "0"}},
        casofila{"comillas", 86, {"736", "Director Parque Escolar \"R. Lomari\"", "1600", "88", "0", "0", "0"}},
        casofila{"paragrafo_dos_turnos", 92, {"988", "Director/Rector 1§ - 2 Turnos", "2600", "0", "0", "0", "0"}},
        casofila{"paragrafo_tres_turnos", 93, {"989", "Director/Rector 1§ - 3 Turnos", "2840", "0", "0", "0", "0"}},
        casofila{"menos_puntos_basicos", 115, {"980", "Jefe Dpto. Educación Física", "574", "222", "0", "0", "0"}},
        casofila{"nombre_mas_largo", 210,
                 {"682", "Preceptor Ayudante Intern. 1era Cat. Con P. De Jorn. (Pasó A 684)", "1170", "144", "580",
                  "0", "0"}},
        casofila{"regente", 232, {"612", "Regente Esc. Técnica 1era Categoría", "1690", "76", "0", "0", "0"}},
        casofila{"tarea_diferenciada_20", 274,
                 {"710", "Supervisor De Enseñanza Especial", "2913", "0", "0", "0", "20"}},
        casofila{"espacio_final", 296,
                 {"795", "Vicedirector Dpto. Aplicación De 2da Categoría ", "1450", "107", "0", "0", "0"}},
        casofila{"ultima", 311, {"733", "Visitador", "1150", "147", "0", "0", "0"}}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST(Catalogo, TresCientosOnceFilasConCodigosUnicosDeTresCifras)
{
    // ASSERT, not EXPECT, so a wrong count stops the test before the loop reports hundreds of
    // follow-on failures.
    ASSERT_EQ(tablacargos.size(), 311u);
    std::set<std::string_view> vistos;
    for (const filacargo &f : tablacargos) {
        // The size is asserted first because the digit check and the string comparison with "600"
        // below only mean something for exactly three bytes.
        ASSERT_EQ(f.codigocargo.size(), 3u) << f.codigocargo;
        EXPECT_TRUE(std::all_of(f.codigocargo.begin(), f.codigocargo.end(), [](char c) { return c >= '0' && c <= '9'; }))
            << f.codigocargo;
        // Comparing as strings gives numeric order here only because each code is three digits,
        // which the two checks above enforce.
        EXPECT_GE(f.codigocargo, "600");
        // std::set::insert returns false in .second when the code was already present, which is
        // how a duplicate shows up.
        EXPECT_TRUE(vistos.insert(f.codigocargo).second) << "código repetido " << f.codigocargo;
        // Every code finds its own row.
        const auto fila = buscarcodigo(f.codigocargo);
        ASSERT_TRUE(fila.has_value());
        // Compares addresses, so the index must point at this very row, not merely at a row with
        // an equal code.
        EXPECT_EQ(&tablacargos[*fila], &f);
    }
}

// A point value as the dialog shows it: digits, no sign, no leading zero.
int puntos(std::string_view texto)
{
    // Parses with EXPECT rather than throwing, so a bad field is reported and the scan of the
    // table goes on. "0" is the only text allowed to start with '0'. For example "170" gives
    // ((1)·10 + 7)·10 + 0 = 170.
    EXPECT_FALSE(texto.empty());
    EXPECT_TRUE(texto == "0" || texto.front() != '0') << texto;
    int v = 0;
    for (char c : texto) {
        EXPECT_TRUE(c >= '0' && c <= '9') << texto;
        v = v * 10 + (c - '0');
    }
    return v;
}

// Checks every points field against fixed bounds and counts how many rows use each supplement.
// This pins the catalogue's data: any edited row moves a count or a range.
TEST(Catalogo, PuntosEnSusRangosYCuentas)
{
    int conprolongacion = 0;
    int conjornada = 0;
    int concompbasico = 0;
    int contareadif = 0;
    std::set<int> valorestareadif;
    for (const filacargo &f : tablacargos) {
        const int basicos = puntos(f.puntosbasicos);
        const int comp = puntos(f.compbasico);
        const int prol = puntos(f.proljornada);
        const int jorn = puntos(f.jorcompleta);
        const int tarea = puntos(f.tareadif);
        // 574 is the smallest basic points, held by row 115 in the cases above.
        EXPECT_GE(basicos, 574);
        EXPECT_LE(basicos, 3429);
        EXPECT_LE(comp, 779);
        EXPECT_LE(prol, 830);
        EXPECT_LE(jorn, 839);
        EXPECT_LE(tarea, 150);
        // A row may carry a prolongation or a full day, never both.
        EXPECT_FALSE(prol > 0 && jorn > 0) << f.codigocargo << " tiene prolongación y jornada completa";
        // A bool adds 0 or 1, so each counter is the number of rows with a positive value.
        conprolongacion += prol > 0;
        conjornada += jorn > 0;
        concompbasico += comp > 0;
        contareadif += tarea > 0;
        if (tarea > 0) {
            valorestareadif.insert(tarea);
        }
    }
    EXPECT_EQ(conprolongacion, 34);
    EXPECT_EQ(conjornada, 35);
    EXPECT_EQ(concompbasico, 270);
    EXPECT_EQ(contareadif, 51);
    // Only three distinct task values occur among the 51 rows that have one.
    EXPECT_EQ(valorestareadif, (std::set<int>{17, 20, 150}));
}

TEST(Catalogo, ElNombreMasLargoTieneSesentaYCincoCaracteres)
{
    std::vector<std::size_t> maslargos;
    for (std::size_t i = 0; i < tablacargos.size(); ++i) {
        const std::size_t n = caracteres(tablacargos[i].nombrecargo);
        // A name must have at least one character. The order test below also relies on this, since
        // front() and back() on an empty view are undefined.
        EXPECT_GE(n, 1u);
        EXPECT_LE(n, 65u) << tablacargos[i].nombrecargo;
        // Collects the 1-based positions at the maximum, so a second 65-character name would also
        // fail the check below.
        if (n == 65) {
            maslargos.push_back(i + 1);
        }
    }
    EXPECT_EQ(maslargos, std::vector<std::size_t>{210});
    // In bytes the accented "ó" makes it longer: the limit is on characters.
    EXPECT_EQ(posicion(210).nombrecargo.size(), 66u);
}

TEST(Catalogo, NombresRepetidosSeDistinguenPorSuPosicion)
{
    // Groups rows by name, keeping each row's position and code in table order. std::map compares
    // string_view by content, so equal names from different rows share a key.
    std::map<std::string_view, std::vector<std::pair<std::size_t, std::string_view>>> porNombre;
    for (std::size_t i = 0; i < tablacargos.size(); ++i) {
        porNombre[tablacargos[i].nombrecargo].emplace_back(i + 1, tablacargos[i].codigocargo);
    }
    using lista = std::vector<std::pair<std::size_t, std::string_view>>;
    const std::map<std::string_view, lista> esperados{
        {"Asistente Social", {{7, "734"}, {8, "928"}}},
        {"Bibliotecario", {{14, "633"}, {15, "750"}, {16, "925"}, {17, "996"}}},
        {"Director Escuela Adultos 2da Categoría", {{69, "731"}, {70, "911"}}},
        {"Director Escuela Educación Especial", {{75, "721"}, {76, "910"}}},
        {"Director Personal Único", {{87, "842"}, {88, "968"}}},
        {"Maestro De Grado", {{150, "634"}, {151, "749"}}},
        {"Maestro De Grado Diferenciado", {{154, "739"}, {155, "918"}}},
        {"Maestro De Grado Jornada Completa", {{158, "813"}, {159, "946"}}},
        {"Maestro Jardín De Infantes", {{198, "738"}, {199, "987"}}},
        {"Maestro Nivelador", {{204, "789"}, {205, "955"}}},
        {"Psicólogo", {{223, "765"}, {224, "926"}}},
        {"Psicopedagogo", {{225, "751"}, {226, "951"}}},
    };
    // Keeps only the names seen more than once. Comparing the whole map then catches a new
    // duplicate, a lost one, or a changed position or code.
    std::map<std::string_view, lista> repetidos;
    for (const auto &[nombre, filas] : porNombre) {
        if (filas.size() > 1) {
            repetidos[nombre] = filas;
        }
    }
    EXPECT_EQ(repetidos, esperados);
}

TEST(Catalogo, ElOrdenDeLaListaDeNombresEsElDeLaTabla)
{
    // "Director De 1° C.E.F." goes before "Director De 1era …", and the
    // upper-case name sits between "Bibliotecario Pedagógico" and "Celador …".
    EXPECT_EQ(posicion(42).nombrecargo, "Director De 1° C.E.F.");
    // The neighbours of 42 and 20 pin the table order, not an alphabetical one.
    EXPECT_EQ(posicion(43).nombrecargo, "Director De 1era A/C De 2 Turnos Con P. De Jorn");
    EXPECT_EQ(posicion(19).nombrecargo, "Bibliotecario Pedagógico");
    EXPECT_EQ(posicion(20).nombrecargo, "CAPACITADORES CENTROS LABORALES   Mecl");
    EXPECT_EQ(posicion(21).nombrecargo, "Celador Anexo Albergue");
    // Names with no trailing or doubled space other than the two known ones.
    for (std::size_t n = 1; n <= tablacargos.size(); ++n) {
        const std::string_view nombre = posicion(n).nombrecargo;
        // Row 20 is the only name allowed a doubled space, and row 296 the only one allowed a
        // trailing space.
        if (n != 20) {
            EXPECT_EQ(nombre.find("  "), std::string_view::npos) << n;
        }
        if (n != 296) {
            EXPECT_NE(nombre.back(), ' ') << n;
        }
        EXPECT_NE(nombre.front(), ' ') << n;
    }
}

}  // namespace
