#include "calculo/comparacion.h"

#include <algorithm>

namespace calculo {

const std::array<codigorecibo, 25> codigosrecibo{{
    {"001", "Asign. de la categoría", columna::haberes},
    {"002", "Comp. de Básico", columna::haberes},
    {"052", "Jornada completa", columna::haberes},
    {"016", "Tarea diferenciada", columna::haberes},
    {"010", "Antigüedad", columna::haberes},
    {"078", "As. por zona", columna::haberes},
    {"006", "Adic. Art 2 y 3 Dcrto 5863/05", columna::haberes},
    {"014", "Product Dcrto 5863/05", columna::haberes},
    {"084", "Incentivo de Nación", columna::haberes},
    {"113", "Negro de Nación", columna::haberes},
    {"188", "Plus Productividad", columna::haberes},
    {"172", "Adic para mínimo", columna::haberes},
    {"029", "transporte por KM", columna::haberes},
    {"1001", "Sal fam hijo", columna::haberes},
    {"1002", "Sal fam hijo diferenciado", columna::haberes},
    {"1003", "Familia numerosa", columna::haberes},
    {"1010", "Sal fam Cony", columna::haberes},
    {"440", "Reajuste cod. 188", columna::descuentos},
    {"505", "IOSPER", columna::descuentos},
    {"508", "OSPLAD", columna::descuentos},
    {"502", "Aporte Jub.", columna::descuentos},
    {"504", "Ley 4035", columna::descuentos},
    {"332", "SIDEP", columna::descuentos},
    {"512", "Caja Comp.", columna::descuentos},
    {"510", "Seguro 3011", columna::descuentos},
}};

const codigorecibo *buscarcodigorecibo(std::string_view codigo)
{
    for (const codigorecibo &c : codigosrecibo) {
        if (c.codigo == codigo) {
            return &c;
        }
    }
    return nullptr;
}

bool esclavecobrado(std::string_view clave)
{
    return buscarcodigorecibo(clave) != nullptr ||
           std::find(clavestotales.begin(), clavestotales.end(), clave) != clavestotales.end();
}

bool filacomparacion::coincide() const
{
    if (!cobrado) {
        return false;
    }
    const importe d = diferencia();
    return d < tolerancia && importe() - d < tolerancia;
}

int comparacion::discrepancias() const
{
    int n = 0;
    for (const filacomparacion &f : renglones) {
        n += f.comparada() && !f.coincide() ? 1 : 0;
    }
    for (const filacomparacion &f : totales) {
        n += f.comparada() && !f.coincide() ? 1 : 0;
    }
    return n;
}

bool comparacion::comparada() const
{
    const auto dada = [](const filacomparacion &f) { return f.comparada(); };
    return std::any_of(renglones.begin(), renglones.end(), dada) || std::any_of(totales.begin(), totales.end(), dada);
}

importe comparacion::diferencialiquido() const
{
    if (totales[2].comparada()) {
        return totales[2].diferencia();
    }
    const auto neta = [](const filacomparacion &f) {
        return f.col == columna::haberes ? f.diferencia() : importe() - f.diferencia();
    };
    importe suma;
    bool lineas = false;
    for (const filacomparacion &f : renglones) {
        if (f.comparada()) {
            suma += neta(f);
            lineas = true;
        }
    }
    if (lineas) {
        return suma;
    }
    return neta(totales[0]) + neta(totales[1]);
}

namespace {

filacomparacion *filade(comparacion &c, std::string_view clave)
{
    for (filacomparacion &f : c.renglones) {
        if (f.clave == clave) {
            return &f;
        }
    }
    for (filacomparacion &f : c.totales) {
        if (f.clave == clave) {
            return &f;
        }
    }
    return nullptr;
}

}  // namespace

comparacion comparar(const grillarecibo &g, const liquidacion &l, const std::vector<montocobrado> &cobrado,
                     const formatonumeros &formato, bool estricta)
{
    comparacion c;
    c.decimal = formato.decimal;
    for (int i = 0; i < g.proximorenglon; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const renglon &r = g.renglones[k];
        // A code shown twice (the two 052 lines, each with their sum) is one amount.
        if (filade(c, r.codigo) != nullptr) {
            continue;
        }
        filacomparacion f;
        f.clave = r.codigo;
        f.concepto = r.concepto;
        f.col = r.col;
        f.calculado = r.valor;
        if (k < g.detalles.size()) {
            f.detalle = g.detalles[k];
        }
        c.renglones.push_back(std::move(f));
    }
    const std::array<importe, 3> totales{l.tothaberes, l.totdescuentos, l.totliquido};
    for (std::size_t i = 0; i < totales.size(); ++i) {
        filacomparacion &t = c.totales[i];
        t.clave = clavestotales[i];
        t.concepto = conceptostotales[i];
        t.col = i == 0 ? columna::haberes : columna::descuentos;
        t.calculado = totales[i];
    }

    // The codes only the official receipt has, in receipt order.
    std::vector<const codigorecibo *> faltantes;
    for (const montocobrado &m : cobrado) {
        const codigorecibo *codigo = buscarcodigorecibo(m.clave);
        if (codigo != nullptr && filade(c, m.clave) == nullptr &&
            std::find(faltantes.begin(), faltantes.end(), codigo) == faltantes.end()) {
            faltantes.push_back(codigo);
        }
    }
    std::sort(faltantes.begin(), faltantes.end());
    for (const codigorecibo *codigo : faltantes) {
        filacomparacion f;
        f.clave = codigo->codigo;
        f.concepto = codigo->concepto;
        f.col = codigo->col;
        f.enrecibo = false;
        c.renglones.push_back(std::move(f));
    }

    std::vector<std::string_view> vistas;
    for (const montocobrado &m : cobrado) {
        filacomparacion *f = filade(c, m.clave);
        if (f == nullptr) {
            if (estricta) {
                throw errorentrada(mensajecampo("cobrado", m.clave,
                                                "no es un código del recibo ni haberes, descuentos o liquido"));
            }
            continue;
        }
        if (std::find(vistas.begin(), vistas.end(), m.clave) != vistas.end() && estricta) {
            throw errorentrada(mensajecampo("cobrado", m.clave, "aparece más de una vez"));
        }
        vistas.push_back(m.clave);
        f->texto = recortar(m.texto);
        f->cobrado.reset();
        f->error.clear();
        if (f->texto.empty()) {
            continue;
        }
        const std::string campo = "cobrado " + m.clave;
        try {
            f->cobrado = leerimporte(f->texto, formato, campo);
        } catch (const errorentrada &e) {
            if (estricta) {
                throw;
            }
            f->error = e.mensaje();
        }
    }
    // Read strictly, codes that only had an empty amount are no row of their own.
    if (estricta) {
        std::erase_if(c.renglones, [](const filacomparacion &f) { return !f.enrecibo && !f.comparada(); });
    }
    return c;
}

}  // namespace calculo
