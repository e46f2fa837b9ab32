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

bool escodigonocalculado(std::string_view clave)
{
    const bool cifras = std::all_of(clave.begin(), clave.end(), [](char c) { return c >= '0' && c <= '9'; });
    return (clave.size() == 3 || clave.size() == 4) && cifras && buscarcodigorecibo(clave) == nullptr;
}

bool esclavecobrado(std::string_view clave)
{
    return buscarcodigorecibo(clave) != nullptr || escodigonocalculado(clave) ||
           std::find(clavestotales.begin(), clavestotales.end(), clave) != clavestotales.end();
}

importe leerimportecobrado(std::string_view texto, const formatonumeros &formato, std::string_view campo)
{
    const auto noesnumero = [&] { return errorentrada(mensajecampo(campo, texto, "no es un número")); };
    std::string_view t = recortar(texto);
    std::string limpio;
    // A sign before or after the "$": "-$ 26,31" and "$ -26,31" alike.
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        limpio += t.front();
        t.remove_prefix(1);
    }
    if (!t.empty() && t.front() == '$') {
        t = recortar(t.substr(1));
        if (limpio.empty() && !t.empty() && (t.front() == '+' || t.front() == '-')) {
            limpio += t.front();
            t.remove_prefix(1);
        }
    }
    // Thousands grouped by "." before a decimal comma: groups of three digits
    // after a first group of one to three.
    const std::size_t coma = formato.decimal == ',' ? t.find(',') : std::string_view::npos;
    const std::size_t punto = t.find('.');
    if (coma != std::string_view::npos && punto != std::string_view::npos && punto < coma) {
        const std::string_view enteros = t.substr(0, coma);
        std::size_t grupo = 0;
        bool primero = true;
        for (std::size_t i = 0; i <= enteros.size(); ++i) {
            if (i == enteros.size() || enteros[i] == '.') {
                if (grupo == 0 || grupo > 3 || (!primero && grupo != 3)) {
                    throw noesnumero();
                }
                primero = false;
                grupo = 0;
            } else {
                ++grupo;
            }
        }
        for (char c : enteros) {
            if (c != '.') {
                limpio += c;
            }
        }
        t.remove_prefix(coma);
    }
    limpio += t;
    // More than four decimals would be rounded: the difference would no
    // longer be the one printed.
    const std::size_t separador = limpio.find_first_of(formato.decimal == ',' ? ",." : ".");
    if (separador != std::string::npos) {
        std::size_t cifras = 0;
        for (std::size_t i = separador + 1; i < limpio.size() && limpio[i] >= '0' && limpio[i] <= '9'; ++i) {
            ++cifras;
        }
        if (cifras > 4 && cifras == limpio.size() - separador - 1) {
            throw errorentrada(mensajecampo(campo, texto, "tiene más de cuatro decimales"));
        }
    }
    try {
        return leerimporte(limpio, formato, campo);
    } catch (const errorentrada &e) {
        // The message shows the text as typed, not as cleaned.
        constexpr std::string_view rango = "está fuera de rango";
        if (e.mensaje().ends_with(rango)) {
            throw errorentrada(mensajecampo(campo, texto, rango));
        }
        throw noesnumero();
    }
}

bool filacomparacion::coincide() const
{
    if (!cobrado || !calculable) {
        return false;
    }
    const importe d = diferencia();
    return d < tolerancia && importe() - d < tolerancia;
}

int comparacion::discrepancias() const
{
    int n = 0;
    for (const filacomparacion &f : renglones) {
        n += f.discrepa() ? 1 : 0;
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
        // Lines not computed here are carried in the totals, not differences.
        if (f.comparada() && f.calculable) {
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

// The amount of a row beyond the range of money: an error of the calculation
// naming its key, or (read leniently) a mark on the row.
void fueraderango(filacomparacion &f, std::string_view motivo, bool estricta)
{
    const std::string mensaje = mensajecampo("cobrado " + f.clave, f.texto, motivo);
    if (estricta) {
        throw errorentrada(mensaje);
    }
    f.cobrado.reset();
    f.error = mensaje;
}

// Carries the lines not computed here into the totals. Which column a code
// of the official receipt belongs to is not known here: each goes to the one
// under which most of the totals given agree, to deductions when that does
// not tell (what such receipts carry are mostly union dues and loans).
void llevarnocalculadas(comparacion &c, bool estricta)
{
    std::vector<filacomparacion *> nocalc;
    for (filacomparacion &f : c.renglones) {
        if (!f.calculable && f.comparada()) {
            nocalc.push_back(&f);
        }
    }
    if (nocalc.empty()) {
        return;
    }
    const std::array<importe, 3> base{c.totales[0].calculado, c.totales[1].calculado, c.totales[2].calculado};
    // Puts the lines of `haberes` (one bit each) in earnings and the rest in
    // deductions; false when a total leaves the range of money.
    const auto llevar = [&](unsigned haberes) {
        importe h, d;
        for (std::size_t i = 0; i < nocalc.size(); ++i) {
            ((haberes >> i) & 1u ? h : d) += *nocalc[i]->cobrado;
        }
        c.totales[0].nocalculadas = h;
        c.totales[1].nocalculadas = d;
        c.totales[2].nocalculadas = h - d;
        for (std::size_t k = 0; k < 3; ++k) {
            c.totales[k].calculado = base[k] + c.totales[k].nocalculadas;
        }
        for (std::size_t i = 0; i < nocalc.size(); ++i) {
            nocalc[i]->col = (haberes >> i) & 1u ? columna::haberes : columna::descuentos;
        }
    };
    constexpr std::size_t maximoprobado = 10;  // 1024 ways to place them
    unsigned mejor = 0;
    if (nocalc.size() <= maximoprobado) {
        int mejores = -1;
        for (unsigned m = 0; m < (1u << nocalc.size()); ++m) {
            try {
                llevar(m);
            } catch (const desbordeimporte &) {
                continue;
            }
            int acuerdan = 0;
            for (const filacomparacion &t : c.totales) {
                try {
                    acuerdan += t.coincide() ? 1 : 0;
                } catch (const desbordeimporte &) {
                }
            }
            // Fewer lines in earnings first: the counting order of the bits
            // does not give that, so compare it.
            const auto enhaberes = [](unsigned x) { return __builtin_popcount(x); };
            if (acuerdan > mejores || (acuerdan == mejores && enhaberes(m) < enhaberes(mejor))) {
                mejores = acuerdan;
                mejor = m;
            }
        }
    }
    // A sum beyond the range of money names the line that took it there.
    c.totales[0].nocalculadas = c.totales[1].nocalculadas = c.totales[2].nocalculadas = importe();
    for (std::size_t k = 0; k < 3; ++k) {
        c.totales[k].calculado = base[k];
    }
    for (std::size_t i = 0; i < nocalc.size(); ++i) {
        filacomparacion &f = *nocalc[i];
        f.col = (mejor >> i) & 1u ? columna::haberes : columna::descuentos;
        try {
            const bool haber = f.col == columna::haberes;
            importe &suya = c.totales[haber ? 0 : 1].nocalculadas;
            const importe nueva = suya + *f.cobrado;
            const importe liquido = haber ? c.totales[2].nocalculadas + *f.cobrado
                                          : c.totales[2].nocalculadas - *f.cobrado;
            // Both totals must stay within range too.
            (void)(base[haber ? 0 : 1] + nueva);
            (void)(base[2] + liquido);
            suya = nueva;
            c.totales[2].nocalculadas = liquido;
        } catch (const desbordeimporte &) {
            fueraderango(f, "da un total fuera de rango", estricta);
        }
    }
    for (std::size_t k = 0; k < 3; ++k) {
        c.totales[k].calculado = base[k] + c.totales[k].nocalculadas;
    }
}

// Every difference, and the net one, within the range of money.
void verificarrango(comparacion &c, bool estricta)
{
    const auto revisar = [&](filacomparacion &f) {
        if (!f.comparada()) {
            return;
        }
        try {
            (void)f.diferencia();
        } catch (const desbordeimporte &) {
            fueraderango(f, "da una diferencia fuera de rango", estricta);
        }
    };
    for (filacomparacion &f : c.renglones) {
        revisar(f);
    }
    for (filacomparacion &f : c.totales) {
        revisar(f);
    }
    // The net difference adds the lines' differences up.
    importe suma;
    for (filacomparacion &f : c.renglones) {
        if (!f.comparada() || !f.calculable) {
            continue;
        }
        try {
            suma += f.col == columna::haberes ? f.diferencia() : importe() - f.diferencia();
        } catch (const desbordeimporte &) {
            fueraderango(f, "da una diferencia fuera de rango", estricta);
        }
    }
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

    // The codes only the official receipt has, in receipt order; then those
    // this program does not compute, as given.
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
    for (const montocobrado &m : cobrado) {
        if (escodigonocalculado(m.clave) && filade(c, m.clave) == nullptr) {
            filacomparacion f;
            f.clave = m.clave;
            f.concepto = conceptonocalculado;
            f.col = columna::descuentos;
            f.enrecibo = false;
            f.calculable = false;
            c.renglones.push_back(std::move(f));
        }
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
            f->cobrado = leerimportecobrado(f->texto, formato, campo);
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
    llevarnocalculadas(c, estricta);
    verificarrango(c, estricta);
    return c;
}

}  // namespace calculo
