/*
 * Looks for why a teacher's computed receipt disagrees with the amounts actually paid.
 * `variaciones` lists single changes to the entered data (another seniority bracket, zone,
 * position, hour count, count of children, kilometres, check box), each with its keys, a sentence
 * and a cost. `diagnosticar` applies each change through the key table, recalculates, and uses
 * `medida` to count how many paid amounts the new receipt matches. It keeps a short ranked list of
 * candidates, then tries pairs of changes when no single one explains every amount. `causade` and
 * `enpalabras` turn the best candidate into a sentence and a receipt.
 */
#include "calculo/diagnostico.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "cargos/tablacargos.h"
#include "calculo/claves.h"
#include "calculo/tablas.h"

namespace calculo {

// Concatenates the changes of each variation in order, so a pair yields the first change's keys
// and then the second's.
std::vector<cambio> candidato::cambios() const
{
    std::vector<cambio> c;
    for (const variacion &v : variaciones) {
        c.insert(c.end(), v.cambios.begin(), v.cambios.end());
    }
    return c;
}

// The sum of the variations' step costs; `mejor` uses it as the last tie-break.
int candidato::costo() const
{
    int c = 0;
    for (const variacion &v : variaciones) {
        c += v.costo;
    }
    return c;
}

namespace {

// How far the search looks around each datum.
constexpr int horasalrededor = 10;      // hours more or fewer
constexpr int maximohoras = 60;         // an hour count beyond this is not tried
constexpr int maximodias = 10;          // days of justified absence
constexpr int maximohijos = 8;
constexpr int maximohijosdisc = 4;
constexpr int pasokm = 10;              // kilometres a week, in steps of ten
constexpr int maximokm = 300;
// A position held under another code is less likely than a bracket or a
// count held otherwise: it weighs as this many steps.
constexpr int costocargo = 3;

std::string entero(long n) { return std::to_string(n); }

// A whole number in a box, or nothing when the box holds anything else.
std::optional<long> enterode(std::string_view texto, const formatonumeros &formato)
{
    // Only whole numbers up to a million in absolute value count. Under a decimal comma "12" gives
    // 12, while "12,5" or a word gives nothing, so that datum gets no variations. The empty field
    // name does not matter because any read error is caught here.
    try {
        const double v = leerdouble(texto, formato, "");
        if (v != std::floor(v) || std::fabs(v) > 1e6) {
            return std::nullopt;
        }
        return static_cast<long>(v);
    } catch (const errorentrada &) {
        return std::nullopt;
    }
}

// Bracket options start at 1, so option 1 reads `tramosantiguedad[0]`; option 0 (no bracket) or
// any value outside the table reads "ninguna".
std::string tramo(int opcion)
{
    if (opcion < 1 || opcion > static_cast<int>(tramosantiguedad.size())) {
        return "ninguna";
    }
    const tramoantiguedad &t = tramosantiguedad[static_cast<std::size_t>(opcion - 1)];
    return "«" + std::string(t.titulo) + "» (" + std::string(t.texto) + ")";
}

// Zone percentages, as the zone rule applies them.
constexpr std::array<int, 5> porcentajezona{0, 20, 40, 80, 120};

// The same index picks the zone's name and its percentage; -1, meaning no zone, reads "ninguna".
std::string zona(int indice)
{
    if (indice < 0 || indice >= static_cast<int>(zonas.size())) {
        return "ninguna";
    }
    const auto i = static_cast<std::size_t>(indice);
    return "«" + std::string(zonas[i]) + "» (" + entero(porcentajezona[i]) + " %)";
}

// Only exactly 1 takes the singular: (1, "hora", "horas") gives "1 hora", and 0 gives "0 horas".
std::string plural(long n, std::string_view uno, std::string_view varios)
{
    return entero(n) + " " + std::string(n == 1 ? uno : varios);
}

std::string cargo(std::string_view codigo, std::string_view nombre, std::string_view puntos)
{
    return std::string(codigo) + " «" + std::string(nombre) + "» (" + std::string(puntos) + " puntos)";
}

// A check box that the search tries flipped, with its key in `claves` and the words used in the
// sentence.
struct interruptor {
    bool datosingreso::*campo;
    std::string_view clave;
    std::string_view nombre;  // "el descuento IOSPER"
};

constexpr std::array<interruptor, 9> interruptores{{
    {&datosingreso::opincentivo, "opincentivo", "el incentivo en cargos"},
    {&datosingreso::conyuge, "conyuge", "cónyuge"},
    {&datosingreso::Iosper, "Iosper", "el descuento IOSPER"},
    {&datosingreso::Osplad, "Osplad", "el descuento OSPLAD"},
    {&datosingreso::APORTEJUB, "APORTEJUB", "el aporte jubilatorio"},
    {&datosingreso::Ley4035, "Ley4035", "el descuento Ley 4035"},
    {&datosingreso::SIDEP, "SIDEP", "el descuento SIDEP"},
    {&datosingreso::cajacomp, "cajacomp", "el descuento Caja Comp."},
    {&datosingreso::Seguro3011, "Seguro3011", "el descuento Seguro 3011"},
}};

// A count held otherwise: every value from `desde` to `hasta` but the teacher's.
template <class F>
void porvalores(long actual, long desde, long hasta, F &&agregar)
{
    // The teacher's own value is skipped and each other value costs its distance from it. With
    // actual 5 over 0..10, the value 6 costs 1 and the value 0 costs 5.
    for (long n = desde; n <= hasta; ++n) {
        if (n != actual) {
            agregar(n, static_cast<int>(std::labs(n - actual)));
        }
    }
}

}  // namespace

// Every change is written as key/value pairs, just as an input line would give them, so that
// `aplicar` can set it through the key table.
std::vector<variacion> variaciones(const datosingreso &d, const formatonumeros &formato)
{
    std::vector<variacion> v;
    const auto agregar = [&v](std::string_view dato, std::vector<cambio> cambios, std::string frase, int costo) {
        v.push_back({std::move(cambios), dato, std::move(frase), costo});
    };

    // The seniority bracket.
    for (int o = 1; o <= static_cast<int>(tramosantiguedad.size()); ++o) {
        // From no bracket (0), every bracket costs one step; otherwise the cost is the distance in
        // brackets. For example, bracket 3 to bracket 5 costs 2.
        if (o != d.antiguedad) {
            agregar("antiguedad", {{"antiguedad", entero(o)}},
                    "con antigüedad " + tramo(o) + " en lugar de " + tramo(d.antiguedad),
                    d.antiguedad == 0 ? 1 : std::abs(o - d.antiguedad));
        }
    }
    // The zone; no zone and "Común" pay alike, so only one of them is tried.
    for (int z = 0; z < static_cast<int>(zonas.size()); ++z) {
        // No zone (-1) is treated as zone 0 both for the skip and for the cost. With zona -1, zone
        // 0 is not tried and zone 2 costs 2.
        if (z != d.zona && !(z == 0 && d.zona == -1)) {
            agregar("zona", {{"zona", entero(z)}}, "con zona " + zona(z) + " en lugar de " + zona(d.zona),
                    std::abs(z - std::max(d.zona, 0)));
        }
    }

    // Every other position of the catalogue is tried at the flat cost `costocargo`, whatever its
    // points.
    if (d.base == basecalculo::cargo) {
        // Another position of the catalogue.
        for (const cargos::filacargo &f : cargos::tablacargos) {
            if (f.codigocargo != d.codigocargo) {
                agregar("codigocargo", {{"codigocargo", std::string(f.codigocargo)}},
                        "con el cargo " + cargo(f.codigocargo, f.nombrecargo, f.puntosbasicos) + " en lugar de " +
                            cargo(d.codigocargo, d.cargox, d.punbas),
                        costocargo);
            }
        }
        // A supplement of the position not paid.
        const std::array<std::pair<std::string_view, const std::string *>, 4> puntos{{
            {"compbas", &d.compbas}, {"jorcom", &d.jorcom}, {"proljor", &d.proljor}, {"tardif", &d.tardif}}};
        const std::array<std::string_view, 4> nombres{"Comp básico", "Jorn. completa", "Prol. de jornada",
                                                      "Tarea diferenc."};
        // Each supplement whose box holds a nonzero whole number is tried at zero, at cost 1.
        // Empty boxes and boxes that are not whole numbers are skipped.
        for (std::size_t i = 0; i < puntos.size(); ++i) {
            const auto n = enterode(*puntos[i].second, formato);
            if (n && *n != 0) {
                agregar(puntos[i].first, {{puntos[i].first, "0"}},
                        "con 0 puntos de «" + std::string(nombres[i]) + "» en lugar de " + entero(*n), 1);
            }
        }
    } else if (d.base != basecalculo::ninguna) {
        // Switching level copies the hour count into the other level's box, so only the level
        // changes; the cost is 2.
        const bool medio = d.base == basecalculo::horasmedio;
        const std::string &horas = medio ? d.numerohorasmed : d.numerohorassup;
        const std::string_view clave = medio ? "numerohorasmed" : "numerohorassup";
        const std::string_view nivel = medio ? "de nivel medio" : "de nivel superior";
        // The other level, with the same hours.
        agregar("basecalculo",
                {{"basecalculo", medio ? "horassup" : "horasmedio"},
                 {medio ? "numerohorassup" : "numerohorasmed", horas}},
                std::string("con horas ") + (medio ? "de nivel superior" : "de nivel medio") + " en lugar de " +
                    std::string(nivel),
                2);
        // Tries 1 to 60 hours, within ten of the current count. For 55 that is 45..60, for 0 it is
        // 1..10, and for 70 only 60 is tried, at cost 10.
        if (const auto h = enterode(horas, formato)) {
            porvalores(*h, std::max(1L, *h - horasalrededor), std::min<long>(maximohoras, *h + horasalrededor),
                       [&](long n, int costo) {
                           agregar(clave, {{clave, entero(n)}},
                                   "con " + plural(n, "hora", "horas") + " " + std::string(nivel) + " en lugar de " +
                                       entero(*h),
                                   costo);
                       });
        }
        // The boxes of hours with code 06, with incentive and with code 113.
        const std::array<std::tuple<std::string_view, const std::string *, std::string_view>, 3> otras{{
            {"numhorascod06", &d.numhorascod06, "con código 06"},
            {"numhorasincen", &d.numhorasincen, "con incentivo"},
            {"numhorascod113", &d.numhorascod113, "con código 113"}}};
        // These boxes start at 0 rather than 1, because none of these hours is a valid value.
        for (const auto &otra : otras) {
            // Named apart: a lambda may not capture a structured binding here.
            const std::string_view c = std::get<0>(otra);
            const std::string_view nombre = std::get<2>(otra);
            const auto n = enterode(*std::get<1>(otra), formato);
            if (!n) {
                continue;
            }
            porvalores(*n, std::max(0L, *n - horasalrededor), std::min<long>(maximohoras, *n + horasalrededor),
                       [&](long m, int costo) {
                           agregar(c, {{c, entero(m)}},
                                   "con " + plural(m, "hora", "horas") + " " + std::string(nombre) + " en lugar de " +
                                       entero(*n),
                                   costo);
                       });
        }
    }

    // Days of justified absence.
    if (const auto dias = enterode(d.dinasist, formato)) {
        // Tries 0 up to ten days, or up to the current count when it is larger: 15 days tries
        // 0..14, each costing its distance from 15.
        porvalores(*dias, 0, std::max<long>(maximodias, *dias), [&](long n, int costo) {
            agregar("dinasist", {{"dinasist", entero(n)}},
                    "con " + plural(n, "día", "días") + " de inasistencia en lugar de " + entero(*dias), costo);
        });
    }
    // Transport and its kilometres.
    if (const auto km = enterode(d.cantkm, formato)) {
        // The kilometre box counts only when transport is checked; otherwise the current value is
        // 0.
        const long actual = d.transporte ? *km : 0;
        for (long n = 0; n <= maximokm; n += pasokm) {
            if (n == actual) {
                continue;
            }
            // The cost is the number of steps of ten plus one. Going from 40 to 70 km costs 4, and
            // from none to 10 km costs 2. The value 0 means turning transport off, at cost 1.
            const int costo = static_cast<int>(std::labs(n - actual) / pasokm) + 1;
            if (n == 0) {
                agregar("transporte", {{"transporte", "false"}}, "sin transporte", 1);
            } else {
                agregar("transporte", {{"transporte", "true"}, {"cantkm", entero(n)}},
                        "con transporte por " + entero(n) + " km semanales en lugar de " +
                            (d.transporte ? entero(*km) : std::string("ninguno")),
                        costo);
            }
        }
    }
    // Children, and children with a disability.
    const auto hijos = [&](std::string_view dato, bool datosingreso::*marca, const std::string &texto,
                           std::string_view claveconteo, long maximo, std::string_view uno, std::string_view varios) {
        // An unchecked box counts as 0 children, whatever its count says. A value of 0 unchecks
        // the box, and any other value checks it and sets the count. With the box unchecked and
        // "2" typed, the search tries 1..8 children at costs 1..8.
        const auto n = enterode(texto, formato);
        if (!n) {
            return;
        }
        const long actual = d.*marca ? *n : 0;
        porvalores(actual, 0, std::max(maximo, actual), [&](long m, int costo) {
            if (m == 0) {
                agregar(dato, {{dato, "false"}}, "sin " + std::string(varios) + " en lugar de " + entero(actual), costo);
            } else {
                agregar(dato, {{dato, "true"}, {claveconteo, entero(m)}},
                        "con " + plural(m, uno, varios) + " en lugar de " + entero(actual), costo);
            }
        });
    };
    hijos("hijos", &datosingreso::hijos, d.cantidadhijos, "cantidadhijos", maximohijos, "hijo", "hijos");
    hijos("hijosdisc", &datosingreso::hijosdisc, d.cantidadhijosdisc, "cantidadhijosdisc", maximohijosdisc,
          "hijo con discapacidad", "hijos con discapacidad");

    // The incentive, the spouse and each deduction.
    for (const interruptor &i : interruptores) {
        // Every switch is tried flipped at cost 1, whatever its current state.
        const bool ahora = d.*i.campo;
        agregar(i.clave, {{i.clave, ahora ? "false" : "true"}},
                std::string(ahora ? "sin " : "con ") + std::string(i.nombre), 1);
    }
    return v;
}

namespace {

// Applies the keys of one change to the data, as an input line would.
void aplicar(datosingreso &d, const variacion &v)
{
    // Keys missing from `claves` are ignored. An unknown position code or basis name leaves the
    // data as it was.
    for (const cambio &c : v.cambios) {
        const auto i = buscarclave(c.clave);
        if (!i) {
            continue;
        }
        const clave &k = claves[*i];
        switch (k.tipo) {
        case tipoclave::texto:
            d.*k.texto = c.valor;
            break;
        case tipoclave::logico:
            d.*k.logico = c.valor == "true";
            break;
        case tipoclave::codigo:
            if (const auto fila = cargos::buscarcodigo(c.valor)) {
                ponercargo(d, cargos::tablacargos[*fila]);
            }
            break;
        case tipoclave::base:
            if (const auto b = basedenombre(c.valor)) {
                d.base = *b;
            }
            break;
        case tipoclave::antiguedad:
            // `std::stoi` throws on a value that is not a number; `variaciones` writes bracket and
            // zone values as whole numbers.
            elegirtramo(d, std::stoi(c.valor));
            break;
        case tipoclave::zona:
            d.zona = std::stoi(c.valor);
            break;
        }
    }
}

// The amounts paid, read once, and how many of them a receipt matches.
class medida {
public:
    // Code lines computed here become amounts to match against the receipt's lines, with total -1.
    // Amounts of lines not computed here are kept only to be carried into the totals. The totals
    // follow with their index, so bit i of `coinciden` is position i of `pagados_`.
    explicit medida(const comparacion &k)
    {
        for (const filacomparacion &f : k.renglones) {
            if (!f.comparada()) {
                continue;
            }
            if (f.calculable) {
                pagados_.push_back({f.clave, *f.cobrado, -1});
            } else {
                nocalculadas_.push_back(*f.cobrado);
            }
        }
        for (std::size_t i = 0; i < k.totales.size(); ++i) {
            if (k.totales[i].comparada()) {
                pagados_.push_back({k.totales[i].clave, *k.totales[i].cobrado, static_cast<int>(i)});
            }
        }
    }

    std::size_t cantidad() const { return pagados_.size(); }
    const std::string &clave(std::size_t i) const { return pagados_[i].clave; }
    // A mask with one bit per amount, for example 0b111 for three amounts. At 64 amounts it is all
    // ones, which avoids shifting a 64-bit value by 64.
    std::uint64_t todas() const { return cantidad() >= 64 ? ~0ull : (1ull << cantidad()) - 1; }

    // One bit for each amount paid that agrees with receipt `r`.
    std::uint64_t coinciden(const recibo &r) const
    {
        // Agreement means strictly less than one cent apart in either direction, counted in
        // ten-thousandths: 99 apart agrees, 100 apart does not.
        const auto cerca = [](importe a, importe b) {
            const std::int64_t d = a.diezmilesimos() - b.diezmilesimos();
            return d < tolerancia.diezmilesimos() && -d < tolerancia.diezmilesimos();
        };
        std::uint64_t bits = 0;
        std::uint64_t totales = 0;
        // A code with no line in `r` is compared with zero, so a paid 0 for that code agrees.
        for (std::size_t i = 0; i < pagados_.size() && i < 64; ++i) {
            const pagado &p = pagados_[i];
            if (p.total >= 0) {
                continue;
            }
            importe calculado;
            for (int j = 0; j < r.grilla.proximorenglon; ++j) {
                const renglon &g = r.grilla.renglones[static_cast<std::size_t>(j)];
                if (g.codigo == p.clave) {
                    calculado = g.valor;
                    break;
                }
            }
            bits |= cerca(p.monto, calculado) ? 1ull << i : 0;
        }
        // The totals carry the lines not computed here, in whichever column
        // makes most of them agree.
        const std::size_t n = std::min<std::size_t>(nocalculadas_.size(), 10);
        // Lines beyond the tenth go to deductions in every placement. Each of the 2^n placements
        // is scored, and ties keep the lower mask, so all-deductions (mask 0) wins when it ties.
        int mejor = -1;
        for (unsigned m = 0; m < (1u << n); ++m) {
            importe h, dsc;
            for (std::size_t i = 0; i < nocalculadas_.size(); ++i) {
                (i < n && ((m >> i) & 1u) ? h : dsc) += nocalculadas_[i];
            }
            // Earnings and deductions carried move net pay by their difference: 50 carried into
            // earnings and 20 into deductions add 30 to liquido.
            const std::array<importe, 3> t{r.liq.tothaberes + h, r.liq.totdescuentos + dsc, r.liq.totliquido + h - dsc};
            std::uint64_t b = 0;
            int cuenta = 0;
            for (std::size_t i = 0; i < pagados_.size() && i < 64; ++i) {
                const pagado &p = pagados_[i];
                if (p.total >= 0 && cerca(p.monto, t[static_cast<std::size_t>(p.total)])) {
                    b |= 1ull << i;
                    ++cuenta;
                }
            }
            if (cuenta > mejor) {
                mejor = cuenta;
                totales = b;
            }
        }
        // Agreeing code lines, plus the totals of the best placement.
        return bits | totales;
    }

private:
    struct pagado {
        std::string clave;
        importe monto;
        int total;  // index of the total, -1 for a code
    };
    std::vector<pagado> pagados_;
    std::vector<importe> nocalculadas_;
};

// Best first: every amount agreeing, more amounts agreeing, fewer changes,
// smaller ones.
bool mejor(const candidato &a, const candidato &b)
{
    // Candidates that match every amount come first, then those matching more amounts, then fewer
    // changes, then lower cost. Used with `upper_bound`, equal candidates stay in the order they
    // were found.
    if (a.todas != b.todas) {
        return a.todas;
    }
    if (a.coinciden != b.coinciden) {
        return a.coinciden > b.coinciden;
    }
    if (a.variaciones.size() != b.variaciones.size()) {
        return a.variaciones.size() < b.variaciones.size();
    }
    return a.costo() < b.costo();
}

}  // namespace

diagnostico diagnosticar(const datosingreso &datos, const formatonumeros &formato, const limitesbusqueda &limites)
{
    diagnostico dx;
    // Nothing is searched without paid amounts, when the calculation fails, or when nothing
    // disagrees.
    if (!datos.cobrado) {
        return dx;
    }
    const resultadocalculo original = calcular(datos, formato, {});
    if (!original.ok() || !original.rec.comparado || original.rec.comparado->discrepancias() == 0) {
        return dx;
    }
    const comparacion &k = *original.rec.comparado;
    const medida m(k);
    // The agreement bits live in one 64-bit mask, and with no amount there is nothing to explain.
    if (m.cantidad() == 0 || m.cantidad() > 64) {
        return dx;
    }
    // The amounts that already agree with the teacher's own data; `coincidianantes` is the count a
    // candidate must beat.
    const std::uint64_t antes = m.coinciden(original.rec);
    const int coincidianantes = __builtin_popcountll(antes);

    // Matching is done by `medida` against each receipt's lines and totals, so the trial data
    // carry neither the amounts paid nor the name; the name is restored at the end.
    datosingreso base = datos;
    base.cobrado.reset();
    base.docente.clear();
    const std::vector<variacion> vs = variaciones(base, formato);

    const auto inicio = std::chrono::steady_clock::now();
    // The count limit is checked on every call, but the clock only when `probados` is a multiple
    // of 64, so up to 63 receipts may run past the time limit.
    const auto agotado = [&] {
        if (dx.probados >= limites.recibos) {
            return true;
        }
        // The clock is read every few receipts: it costs more than one.
        return dx.probados % 64 == 0 && std::chrono::steady_clock::now() - inicio >= limites.tiempo;
    };

    // How many amounts each single change makes agree: a pair is kept only
    // when it explains more than either of its changes alone.
    std::vector<int> solos(vs.size(), coincidianantes);
    // Valid only for pointers into `vs`, which every pointer in `utiles` is.
    const auto indice = [&vs](const variacion *v) { return static_cast<std::size_t>(v - vs.data()); };

    // Keeps the best few.
    const auto considerar = [&](std::vector<const variacion *> cambios, datosingreso &&d, const recibo &r) {
        const std::uint64_t bits = m.coinciden(r);
        const int coinciden = __builtin_popcountll(bits);
        int minimo = coincidianantes;
        for (const variacion *v : cambios) {
            if (cambios.size() == 1) {
                solos[indice(v)] = coinciden;
            } else {
                minimo = std::max(minimo, solos[indice(v)]);
            }
        }
        if (coinciden <= minimo) {
            return;
        }
        candidato c;
        for (const variacion *v : cambios) {
            c.variaciones.push_back(*v);
        }
        c.coinciden = coinciden;
        c.todas = bits == m.todas();
        auto &lista = dx.candidatos;
        if (lista.size() >= limites.candidatos && !mejor(c, lista.back())) {
            return;
        }
        c.datos = std::move(d);
        for (std::size_t i = 0; i < m.cantidad(); ++i) {
            // The lines that agree now but did not before. Since a kept candidate always matches
            // more amounts than the baseline, there is at least one.
            if ((bits >> i) & 1u && !((antes >> i) & 1u)) {
                c.explica.push_back(m.clave(i));
            }
        }
        lista.insert(std::upper_bound(lista.begin(), lista.end(), c, mejor), std::move(c));
        if (lista.size() > limites.candidatos) {
            lista.pop_back();
        }
    };

    // A change that gives the very receipt of the teacher's data changes nothing to try.
    std::vector<const variacion *> utiles;
    // A change of position or of hours is paired only when it makes line 001
    // agree, if it was given: otherwise it cannot be half of the answer.
    const auto dado001 = std::find_if(k.renglones.begin(), k.renglones.end(),
                                      [](const filacomparacion &f) { return f.clave == "001" && f.comparada(); });
    for (const variacion &v : vs) {
        if (agotado()) {
            dx.completo = false;
            break;
        }
        datosingreso d = base;
        aplicar(d, v);
        ++dx.probados;
        const resultadocalculo r = calcular(d, formato, {});
        if (!r.ok()) {
            continue;
        }
        // A change that leaves every receipt line identical is neither kept nor paired.
        if (r.rec.grilla == original.rec.grilla) {
            continue;
        }
        const bool grande = v.dato == "codigocargo" || v.dato == "numerohorasmed" || v.dato == "numerohorassup" ||
                            v.dato == "basecalculo";
        if (!grande || dado001 == k.renglones.end() ||
            [&] {
                for (int j = 0; j < r.rec.grilla.proximorenglon; ++j) {
                    const renglon &g = r.rec.grilla.renglones[static_cast<std::size_t>(j)];
                    if (g.codigo == "001") {
                        filacomparacion f;
                        f.calculado = g.valor;
                        f.cobrado = dado001->cobrado;
                        return f.coincide();
                    }
                }
                return false;
            }()) {
            utiles.push_back(&v);
        }
        considerar({&v}, std::move(d), r.rec);
    }

    // Pairs are tried only when the limits allow them, the singles finished within the limits, and
    // no single change matched every amount.
    const bool resueltaconuno = !dx.candidatos.empty() && dx.candidatos.front().todas;
    if (limites.pares && dx.completo && !resueltaconuno) {
        for (std::size_t i = 0; i < utiles.size() && dx.completo; ++i) {
            for (std::size_t j = i + 1; j < utiles.size(); ++j) {
                // Two changes of the same datum are not paired, because the second would overwrite
                // the first, as with two zones.
                if (utiles[i]->dato == utiles[j]->dato) {
                    continue;
                }
                if (agotado()) {
                    dx.completo = false;
                    break;
                }
                datosingreso d = base;
                aplicar(d, *utiles[i]);
                aplicar(d, *utiles[j]);
                ++dx.probados;
                const resultadocalculo r = calcular(d, formato, {});
                if (r.ok()) {
                    considerar({utiles[i], utiles[j]}, std::move(d), r.rec);
                }
            }
        }
    }
    // The teacher's name stays in every candidate's data.
    for (candidato &c : dx.candidatos) {
        // The name removed from `base` goes back into each candidate.
        c.datos.docente = datos.docente;
    }
    return dx;
}

datosingreso aplicarvariacion(const datosingreso &datos, const variacion &v)
{
    datosingreso d = datos;
    aplicar(d, v);
    return d;
}

// Recalculates the best candidate's data for the receipt shown with the sentence. The result is
// empty when there is no candidate or the calculation fails.
std::optional<causaprobable> causade(const diagnostico &dx, const formatonumeros &formato)
{
    if (dx.candidatos.empty()) {
        return std::nullopt;
    }
    const candidato &c = dx.candidatos.front();
    resultadocalculo r = calcular(c.datos, formato, {});
    if (!r.ok()) {
        return std::nullopt;
    }
    return causaprobable{enpalabras(c), std::move(r.rec)};
}

// A total reads as its caption, a known code as code and concept ("505 IOSPER"), and any other
// code as typed.
std::string nombrelinea(std::string_view clave)
{
    for (std::size_t i = 0; i < clavestotales.size(); ++i) {
        if (clavestotales[i] == clave) {
            return std::string(conceptostotales[i]);
        }
    }
    if (const codigorecibo *c = buscarcodigorecibo(clave)) {
        return std::string(c->codigo) + " " + std::string(c->concepto);
    }
    return std::string(clave);
}

std::string enpalabras(const candidato &c)
{
    std::string s;
    // The phrases are joined by " y ", so a pair reads "con … y sin …".
    for (std::size_t i = 0; i < c.variaciones.size(); ++i) {
        if (i > 0) {
            s += " y ";
        }
        s += c.variaciones[i].frase;
    }
    if (!s.empty()) {
        // "con"/"sin" begin the sentence.
        s[0] = static_cast<char>(s[0] - 'a' + 'A');
    }
    if (c.todas) {
        return s + ", todas las líneas coinciden: así te liquidaron.";
    }
    std::string lineas;
    for (std::size_t i = 0; i < c.explica.size(); ++i) {
        if (i > 0) {
            // Lines are joined by commas, with " y " before the last one: three lines read "a, b y
            // c".
            lineas += i + 1 == c.explica.size() ? " y " : ", ";
        }
        lineas += nombrelinea(c.explica[i]);
    }
    return s + ", coinciden además " + lineas + ", pero no todas las líneas.";
}

}  // namespace calculo
