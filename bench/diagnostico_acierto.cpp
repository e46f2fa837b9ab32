// How often the search names the datum the province held otherwise. Each
// case is a teacher made up at random (a position of the catalogue or hours at
// either level, a bracket, a zone, incentive, absences, children, spouse,
// deductions), one of her data changed at random among the changes the
// search itself would try (so that it changes the receipt), and every line and
// total of the changed receipt rounded to cents as the amounts paid. The
// change is found first when the first candidate is that change or gives the
// very same receipt (two data that pay alike cannot be told apart), and found
// in the top three likewise.
//
//   diagnostico_acierto [CASOS [SEMILLA]]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "calculo/calcular.h"
#include "calculo/diagnostico.h"
#include "calculo/tablas.h"
#include "cargos/tablacargos.h"

namespace {

using namespace calculo;

// An amount rounded to cents, as an official receipt prints it.
std::string encentavos(importe v)
{
    const long long d = v.diezmilesimos();
    const long long c = d >= 0 ? (d + 50) / 100 : -((-d + 50) / 100);
    const long long a = c < 0 ? -c : c;
    return std::string(c < 0 ? "-" : "") + std::to_string(a / 100) + "," + (a % 100 < 10 ? "0" : "") +
           std::to_string(a % 100);
}

datosingreso docentealazar(std::mt19937 &azar)
{
    const auto entre = [&azar](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
    const auto moneda = [&](int porciento) { return entre(1, 100) <= porciento; };
    datosingreso d;
    d.docente = "Docente";
    const int base = entre(0, 3);
    if (base > 0) {
        ponercargo(d, cargos::tablacargos[static_cast<std::size_t>(entre(0, cargos::cantidadcargos - 1))]);
        d.base = basecalculo::cargo;
    } else {
        d.base = moneda(50) ? basecalculo::horasmedio : basecalculo::horassup;
        (d.base == basecalculo::horasmedio ? d.numerohorasmed : d.numerohorassup) = std::to_string(entre(4, 36));
    }
    elegirtramo(d, entre(1, 12));
    d.zona = entre(-1, 4);
    d.opincentivo = moneda(80);
    d.dinasist = std::to_string(moneda(70) ? 0 : entre(1, 5));
    d.transporte = moneda(20);
    d.cantkm = d.transporte ? std::to_string(10 * entre(1, 20)) : "0";
    d.hijos = moneda(40);
    d.cantidadhijos = d.hijos ? std::to_string(entre(1, 4)) : "0";
    d.hijosdisc = moneda(5);
    d.cantidadhijosdisc = d.hijosdisc ? "1" : "0";
    d.conyuge = moneda(30);
    d.Iosper = moneda(85);
    d.Osplad = !d.Iosper && moneda(50);
    d.APORTEJUB = moneda(95);
    d.Ley4035 = moneda(30);
    d.SIDEP = moneda(20);
    d.cajacomp = moneda(20);
    d.Seguro3011 = moneda(30);
    return d;
}

bool mismorecibo(const recibo &a, const recibo &b)
{
    if (a.grilla.proximorenglon != b.grilla.proximorenglon || a.liq.tothaberes != b.liq.tothaberes ||
        a.liq.totdescuentos != b.liq.totdescuentos) {
        return false;
    }
    for (int i = 0; i < a.grilla.proximorenglon; ++i) {
        const renglon &x = a.grilla.renglones[static_cast<std::size_t>(i)];
        const renglon &y = b.grilla.renglones[static_cast<std::size_t>(i)];
        if (x.codigo != y.codigo || x.valor != y.valor) {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    const int casos = argc > 1 ? std::atoi(argv[1]) : 1000;
    const unsigned semilla = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 20100301u;
    std::mt19937 azar(semilla);
    const formatonumeros formato{','};
    int hechos = 0, primero = 0, tresprimeros = 0, incompletos = 0;
    double peor = 0, total = 0;
    while (hechos < casos) {
        const datosingreso original = docentealazar(azar);
        const resultadocalculo antes = calcular(original, formato, {});
        if (!antes.ok()) {
            continue;
        }
        // A datum at random, then a value at random among those tried for it.
        const std::vector<variacion> vs = variaciones(original, formato);
        std::vector<std::string_view> datos;
        for (const variacion &v : vs) {
            if (datos.empty() || datos.back() != v.dato) {
                datos.push_back(v.dato);
            }
        }
        const std::string_view dato = datos[std::uniform_int_distribution<std::size_t>(0, datos.size() - 1)(azar)];
        std::vector<const variacion *> deldato;
        for (const variacion &v : vs) {
            if (v.dato == dato) {
                deldato.push_back(&v);
            }
        }
        const variacion &verdad = *deldato[std::uniform_int_distribution<std::size_t>(0, deldato.size() - 1)(azar)];
        const datosingreso cambiado = aplicarvariacion(original, verdad);
        const resultadocalculo despues = calcular(cambiado, formato, {});
        if (!despues.ok() || mismorecibo(antes.rec, despues.rec)) {
            continue;  // a change that does not change the receipt tells nothing
        }
        std::vector<montocobrado> pagado;
        for (int i = 0; i < despues.rec.grilla.proximorenglon; ++i) {
            const renglon &r = despues.rec.grilla.renglones[static_cast<std::size_t>(i)];
            bool visto = false;
            for (const montocobrado &m : pagado) {
                visto = visto || m.clave == r.codigo;
            }
            if (!visto) {
                pagado.push_back({std::string(r.codigo), encentavos(r.valor)});
            }
        }
        pagado.push_back({"haberes", encentavos(despues.rec.liq.tothaberes)});
        pagado.push_back({"descuentos", encentavos(despues.rec.liq.totdescuentos)});
        pagado.push_back({"liquido", encentavos(despues.rec.liq.totliquido)});
        datosingreso consulta = original;
        consulta.cobrado = pagado;
        const resultadocalculo comparado = calcular(consulta, formato, {});
        if (!comparado.ok() || comparado.rec.comparado->discrepancias() == 0) {
            continue;  // under a cent everywhere: nothing to explain
        }
        ++hechos;
        const auto inicio = std::chrono::steady_clock::now();
        const diagnostico dx = diagnosticar(consulta, formato);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
        total += ms;
        peor = std::max(peor, ms);
        incompletos += dx.completo ? 0 : 1;
        int puesto = -1;
        for (std::size_t i = 0; i < dx.candidatos.size() && puesto < 0; ++i) {
            const candidato &c = dx.candidatos[i];
            bool igual = c.variaciones.size() == 1 && c.cambios().size() == verdad.cambios.size();
            if (igual) {
                for (std::size_t j = 0; j < verdad.cambios.size(); ++j) {
                    igual = igual && c.cambios()[j].clave == verdad.cambios[j].clave &&
                            c.cambios()[j].valor == verdad.cambios[j].valor;
                }
            }
            const resultadocalculo suyo = calcular(c.datos, formato, {});
            if (igual || (c.todas && suyo.ok() && mismorecibo(suyo.rec, despues.rec))) {
                puesto = static_cast<int>(i);
            }
        }
        primero += puesto == 0 ? 1 : 0;
        tresprimeros += puesto >= 0 && puesto < 3 ? 1 : 0;
    }
    std::printf("Búsqueda de la causa, %d recibos generados (semilla %u), un dato cambiado al azar:\n", casos, semilla);
    std::printf("  primer candidato: %d (%.1f %%)\n", primero, 100.0 * primero / casos);
    std::printf("  entre los tres primeros: %d (%.1f %%)\n", tresprimeros, 100.0 * tresprimeros / casos);
    std::printf("  búsquedas detenidas en su límite: %d\n", incompletos);
    std::printf("  tiempo por recibo: %.1f ms en promedio, %.1f ms el peor\n", total / casos, peor);
    return 100 * primero >= 95 * casos && 100 * tresprimeros >= 99 * casos ? 0 : 1;
}
