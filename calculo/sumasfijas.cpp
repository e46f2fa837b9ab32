// The fixed-sum lines 006, 014, 084 and 113.
#include "calculo/items.h"

namespace calculo {

namespace {

constexpr double tasaproduct = 0.07;  // line 014 is 7 % of line 006

// Hours shown as the quantity of a fixed-sum line: the hours as typed below
// the level's cap, the cap itself from there on.
struct topes {
    int adic;
    int incentivo;
    int negro;
};
constexpr topes topesmedio{30, 30, 30};
constexpr topes topessuperior{15, 24, 24};

std::string cantidadhoras(contexto &c, const std::string &texto, std::string_view campo, int tope)
{
    if (c.datos.base == basecalculo::cargo) {
        return {};
    }
    const double horas = leerdouble(texto, c.formato, campo);
    return horas < tope ? texto : std::to_string(tope);
}

}  // namespace

void calcularSumasFijas(contexto &c)
{
    const datosingreso &d = c.datos;
    liquidacion &l = c.liq;
    const topes &t = d.base == basecalculo::horassup ? topessuperior : topesmedio;

    emitir(c, "006", cantidadhoras(c, d.numhorascod06, campo::numhorascod06, t.adic),
           "Adic. Art 2 y 3 Dcrto 5863/05", columna::haberes, l.impadic);
    explicar(c, [&] { return std::move(c.detalles->adic); });

    l.impproduct = importe::desdedouble(l.impadic.comodouble() * tasaproduct);
    // Line 014 shows 0.7 as its quantity, in the locale's form, while the rate is 0.07.
    const char sietedecimos[] = {'0', c.formato.decimal, '7'};
    emitir(c, "014", std::string_view(sietedecimos, sizeof sietedecimos), "Product Dcrto 5863/05", columna::haberes,
           l.impproduct);
    explicar(c, [&] { return "7 % de " + numero(c, l.impadic); });

    if (l.impincentivo > importe()) {
        emitir(c, "084", cantidadhoras(c, d.numhorasincen, campo::numhorasincen, t.incentivo),
               "Incentivo de Nación", columna::haberes, l.impincentivo);
        explicar(c, [&] { return std::move(c.detalles->incentivo); });
    }

    emitir(c, "113", cantidadhoras(c, d.numhorascod113, campo::numhorascod113, t.negro), "Negro de Nación",
           columna::haberes, l.impnegro);
    explicar(c, [&] { return std::move(c.detalles->negro); });
}

}  // namespace calculo
