// The batches of the threads that compute come out in input order, whatever
// order the threads finish them in, with what goes between two batches.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "liquidar/paralelo.h"

namespace {

// Writes "numero texto" for each line; a line starting with "E" is an error.
class destinoprueba : public liquidar::destino {
public:
    explicit destinoprueba(liquidar::volcado &v) : v_(v) {}
    void recibo(long, const calculo::datosingreso &, const calculo::recibo &) override {}
    void error(long numero, std::string_view mensaje) override
    {
        v_.agregar(std::to_string(numero) + " " + std::string(mensaje) + "\n");
    }

private:
    liquidar::volcado &v_;
};

// Earlier lines take longer, so that later batches are done first.
liquidar::calculolinea calculolento()
{
    return [](std::string_view linea, long numero, liquidar::destino &d) {
        if (linea.empty()) {
            return liquidar::resultadolinea::enblanco;
        }
        if (numero % 97 == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(3000 - numero));
        }
        d.error(numero, linea);
        return linea.front() == 'E' ? liquidar::resultadolinea::error : liquidar::resultadolinea::recibo;
    };
}

std::string leertodo(std::FILE *f)
{
    std::string s;
    std::rewind(f);
    char bloque[4096];
    for (std::size_t n; (n = std::fread(bloque, 1, sizeof bloque, f)) > 0;) {
        s.append(bloque, n);
    }
    return s;
}

struct casolotes {
    const char *nombre;
    int hilos;
    std::string separacion;
    bool conerror;
};

class CalculoEnHilos : public testing::TestWithParam<casolotes> {};

TEST_P(CalculoEnHilos, EscribeEnElOrdenDeLaEntrada)
{
    const casolotes &c = GetParam();
    std::FILE *archivo = std::tmpfile();
    ASSERT_NE(archivo, nullptr);
    std::string esperado;
    bool conerrores = false;
    {
        liquidar::volcado salida(archivo);
        liquidar::calculoenhilos enhilos(
            c.hilos, calculolento,
            [](liquidar::volcado &v) { return std::make_unique<destinoprueba>(v); }, c.separacion, salida);
        // 2000 lines, one blank line in seven; line 1999 an error when asked.
        for (long n = 1; n <= 2000; ++n) {
            std::string linea = n % 7 == 0 ? "" : "L" + std::to_string(n * 3);
            if (n == 1999 && c.conerror) {
                linea = "Error";
            }
            ASSERT_TRUE(enhilos.agregar(linea, n));
            if (!linea.empty()) {
                esperado += std::to_string(n) + " " + linea + "\n";
            }
            // Now and then everything out, as before waiting for input.
            if (n % 500 == 0) {
                ASSERT_TRUE(enhilos.vaciar());
            }
        }
        ASSERT_TRUE(enhilos.vaciar());
        conerrores = enhilos.conerrores();
    }
    const std::string escrito = leertodo(archivo);
    std::fclose(archivo);
    EXPECT_EQ(conerrores, c.conerror);
    if (c.separacion.empty()) {
        EXPECT_EQ(escrito, esperado);
    } else {
        // The separation only between batches: taken out, the lines are all there in order.
        std::string sinseparar = escrito;
        for (std::size_t i; (i = sinseparar.find(c.separacion)) != std::string::npos;) {
            sinseparar.erase(i, c.separacion.size());
        }
        EXPECT_EQ(sinseparar, esperado);
        EXPECT_NE(escrito.rfind(c.separacion, 0), 0u) << "nothing goes before the first batch";
        EXPECT_GT(escrito.size(), sinseparar.size());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Liquidar, CalculoEnHilos,
    testing::Values(casolotes{"un_hilo", 1, "", false}, casolotes{"dos_hilos", 2, "", false},
                    casolotes{"ocho_hilos", 8, "", false}, casolotes{"con_un_error", 4, "", true},
                    casolotes{"con_separacion", 3, "<>", false}),
    [](const testing::TestParamInfo<casolotes> &i) { return std::string(i.param.nombre); });

}  // namespace
