// The readings of typed numbers: whatever the text, a reading either gives a
// value consistent with the other readings or a Spanish message; nothing else.
#include <cmath>
#include <cstdlib>
#include <string>

#include "calculo/lectura.h"
#include "tests/fuzz/partir.h"

using namespace calculo;

namespace {

void fallar(const char *por)
{
    std::fprintf(stderr, "lectura incoherente: %s\n", por);
    std::abort();
}

template <typename F>
bool intentar(F &&leer)
{
    try {
        leer();
        return true;
    } catch (const errorentrada &e) {
        const std::string m = e.what();
        if (m.rfind("\"campo\": \"", 0) != 0) {
            fallar("el mensaje no nombra el campo");
        }
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *datos, std::size_t largo)
{
    fuzz::partidor p(datos, largo);
    const formatonumeros formato{p.bit() ? '.' : ','};
    const std::string texto = p.texto();

    double d = 0;
    const bool okdouble = intentar([&] { d = leerdouble(texto, formato, "campo"); });
    if (okdouble && !std::isfinite(d)) {
        fallar("un double no finito");
    }

    importe imp;
    const bool okimporte = intentar([&] { imp = leerimporte(texto, formato, "campo"); });
    // The same grammar: money is read only from what also reads as a number.
    if (okimporte && !okdouble) {
        fallar("importe sin double");
    }
    if (okimporte && std::fabs(imp.comodouble() - d) > 0.00005 + std::fabs(d) * 1e-12) {
        fallar("importe lejos del double");
    }

    std::int16_t e16 = 0;
    if (intentar([&] { e16 = leerentero16(texto, formato, "campo"); })) {
        if (!okdouble || e16 != std::nearbyint(d)) {
            fallar("entero de 16 bits distinto del double redondeado");
        }
    } else if (okdouble && std::fabs(std::nearbyint(d)) <= 32767 && std::nearbyint(d) >= -32768) {
        fallar("entero de 16 bits rechazado en rango");
    }

    std::uint8_t b = 0;
    if (intentar([&] { b = leerbyte(texto, formato, "campo"); })) {
        if (!okdouble || b != std::nearbyint(d)) {
            fallar("byte distinto del double redondeado");
        }
    }

    if (okdouble) {
        // What the receipt shows of a double reads back as nearly the same number.
        const std::string mostrado = textodouble(d, formato);
        double vuelta = 0;
        if (!intentar([&] { vuelta = leerdouble(mostrado, formato, "campo"); })) {
            fallar("el texto de un double no se vuelve a leer");
        }
        if (std::fabs(vuelta - d) > std::fabs(d) * 1e-14 + 1e-300) {
            fallar("el texto de un double cambia su valor");
        }
        if (mostrado == "-0") {
            fallar("-0");
        }
    }
    return 0;
}
