// Family allowances (1001, 1002, 1003, 1010) and the absence adjustment of
// line 188, shown as deduction 440.
#include <limits>

#include "calculo/items.h"

namespace calculo {

namespace {

// Allowance per child by the teacher's earnings.
constexpr int hijohasta2400 = 180;
// Three rates by earnings bracket, chosen in calcularFamilia. Both limits are inclusive upper
// bounds, so earnings of exactly 2400 still get 180 per child.
constexpr int hijohasta3600 = 136;
constexpr int hijodesde3600 = 91;
const importe limitehijos1 = importe::desdeentero(2400);
const importe limitehijos2 = importe::desdeentero(3600);

constexpr int hijodiscapacidad = 720;  // per child with disability, no earnings test
constexpr int familianumerosa = 3;     // three or more children
constexpr int montoconyuge = 15;       // spouse

// A count times its rate, formed as a signed 16-bit product: beyond 32767 the
// count in the box is out of range.
importe montoporhijo(std::uint8_t cantidad, int tasa, std::string_view campo, const std::string &texto)
{
    // cantidad is at most 255, so the int product itself cannot overflow. For example, 46 children
    // with disability give 46 × 720 = 33120 and throw, while 45 give 32400 and pass.
    const int producto = cantidad * tasa;
    if (producto > std::numeric_limits<std::int16_t>::max()) {
        throw errorentrada(mensajecampo(campo, texto,
                                        "está fuera de rango: " + std::to_string(cantidad) + " × " +
                                            std::to_string(tasa) + " supera 32767"));
    }
    return importe::desdeentero(producto);
}

}  // namespace

void calcularFamilia(contexto &c)
{
    const datosingreso &d = c.datos;
    liquidacion &l = c.liq;

    // Both fields are zeroed before the check, so with the box unticked they read zero.
    l.numhijos = 0;
    l.imphijos = importe();
    if (d.hijos) {
        l.numhijos = leerbyte(d.cantidadhijos, c.formato, campo::cantidadhijos);
        // Every earnings line so far except transport; the absence adjustment is not subtracted.
        const importe remfamiliar = l.impbasico + l.impcompbas + l.impadic + l.impproduct + l.impjornada +
                                    l.imptardif + l.impantig + l.impplus + l.impminimo + l.impzona +
                                    l.impincentivo + l.impnegro;
        // Example: earnings of 3000 exceed 2400 but not 3600, so each child gets 136.
        const int tasa = remfamiliar <= limitehijos1   ? hijohasta2400
                         : remfamiliar <= limitehijos2 ? hijohasta3600
                                                       : hijodesde3600;
        l.imphijos = montoporhijo(l.numhijos, tasa, campo::cantidadhijos, d.cantidadhijos);
        emitir(c, "1001", std::to_string(l.numhijos), "Sal fam hijo", columna::haberes, l.imphijos);
        explicar(c, [&] {
            const char *tramo = remfamiliar <= limitehijos1   ? "hasta 2400"
                                : remfamiliar <= limitehijos2 ? "hasta 3600"
                                                              : "más de 3600";
            return std::to_string(l.numhijos) + " × " + std::to_string(tasa) + " (remuneración de " +
                   numero(c, remfamiliar) + ", " + tramo + ")";
        });
    }

    l.numhijosdisc = 0;
    l.imphijosdisc = importe();
    if (d.hijosdisc) {
        l.numhijosdisc = leerbyte(d.cantidadhijosdisc, c.formato, campo::cantidadhijosdisc);
        l.imphijosdisc = montoporhijo(l.numhijosdisc, hijodiscapacidad, campo::cantidadhijosdisc,
                                      d.cantidadhijosdisc);
        emitir(c, "1002", std::to_string(l.numhijosdisc), "Sal fam hijo diferenciado", columna::haberes,
               l.imphijosdisc);
        explicar(c, [&] { return std::to_string(l.numhijosdisc) + " × " + std::to_string(hijodiscapacidad); });
    }

    // Both counts together, as an unsigned 8-bit sum.
    const int total = l.numhijos + l.numhijosdisc;
    // Each count is at most 255, so the sum reaches at most 510. For example, 200 + 100 = 300
    // throws, and the message is attached to the disability count field.
    if (total > std::numeric_limits<std::uint8_t>::max()) {
        throw errorentrada(mensajecampo(campo::cantidadhijosdisc, d.cantidadhijosdisc,
                                        "está fuera de rango: hijos e hijos diferenciados suman " +
                                            std::to_string(total) + ", más de 255"));
    }
    l.impfamnum = importe();
    // Three or more children in all, counting both kinds, give the same fixed 3 whatever the
    // count.
    if (total > 2) {
        l.impfamnum = importe::desdeentero(familianumerosa);
        emitir(c, "1003", std::to_string(total), "Familia numerosa", columna::haberes, l.impfamnum);
        explicar(c, [&] { return "suma fija por " + std::to_string(total) + " hijos: " + numero(c, l.impfamnum); });
    }

    l.impconyuge = importe();
    if (d.conyuge) {
        l.impconyuge = importe::desdeentero(montoconyuge);
        emitir(c, "1010", "", "Sal fam Cony", columna::haberes, l.impconyuge);
        explicar(c, [&] { return "suma fija: " + numero(c, l.impconyuge); });
    }

    // descreajuste is not computed here; the line appears only when it is positive, and it is
    // listed among deductions.
    if (l.descreajuste > importe()) {
        emitir(c, "440", d.dinasist, "Reajuste cod. 188", columna::descuentos, l.descreajuste);
        // The reajuste text is moved out of c.detalles, so a second explanation from it would find
        // it emptied.
        explicar(c, [&] { return std::move(c.detalles->reajuste); });
    }
}

}  // namespace calculo
