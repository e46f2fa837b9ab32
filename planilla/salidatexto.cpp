/*
 * Turns receipts, their comparison with the amounts paid, their diagnosis and line errors into
 * plain-text blocks, and `destinotexto` hands each finished block to its `volcado`. Every column
 * is sized by `anchovisible`, which counts terminal columns rather than bytes, so UTF-8 names
 * still line up. Each text placed in a cell passes through `agregarlimpio`, and each line ends
 * through `terminarlinea`. `separar` empties `texto_` before each block, so the buffer only ever
 * holds the current receipt or error.
 */
#include "planilla/salidatexto.h"

#include <algorithm>
#include <array>
#include <vector>

#include "calculo/diagnostico.h"

namespace liquidar {

namespace {

// The gap between two columns; `total()` counts four of them for five columns, and the comparison
// table counts five for six.
constexpr std::string_view separacion = "  ";

// A text on one line: tabs, line feeds and other control characters become
// spaces, so that they cannot break the table.
void agregarlimpio(std::string &s, std::string_view texto)
{
    // Bytes from 0x80 up are copied as they are, so UTF-8 characters survive whole; only bytes
    // below 0x20 and 0x7F become spaces.
    for (const char c : texto) {
        const auto u = static_cast<unsigned char>(c);
        s += (u < 0x20 || u == 0x7F) ? ' ' : c;
    }
}

// Padding is measured on the text as given; since `agregarlimpio` swaps one byte for one byte, the
// width stays the same. A text wider than `ancho` gets no padding and is not cut, so that row
// alone runs wider.
void rellenar(std::string &s, std::size_t ancho, std::string_view texto)
{
    const std::size_t usado = anchovisible(texto);
    if (usado < ancho) {
        s.append(ancho - usado, ' ');
    }
}

void alaizquierda(std::string &s, std::size_t ancho, std::string_view texto)
{
    agregarlimpio(s, texto);
    rellenar(s, ancho, texto);
}

void aladerecha(std::string &s, std::size_t ancho, std::string_view texto)
{
    rellenar(s, ancho, texto);
    agregarlimpio(s, texto);
}

// Dropping trailing spaces means a row whose last cells are empty, such as an earnings row with no
// deduction, ends right after its amount.
void terminarlinea(std::string &s)
{
    while (!s.empty() && s.back() == ' ') {
        s.pop_back();
    }
    s += '\n';
}

struct columnas {
    std::size_t codigo = 0;
    std::size_t cantidad = 0;
    std::size_t concepto = 0;
    std::size_t haberes = 0;
    std::size_t descuentos = 0;

    std::size_t total() const
    {
        // For example, widths 3, 2, 20, 10 and 10 give 45 plus 4 × 2 = 53 dashes for the rule.
        return codigo + cantidad + concepto + haberes + descuentos + 4 * separacion.size();
    }
};

void regla(std::string &s, const columnas &c)
{
    s.append(c.total(), '-');
    s += '\n';
}

// One row of the grid: an amount in the earnings or in the deductions column.
void fila(std::string &s, const columnas &c, std::string_view codigo, std::string_view cantidad,
          std::string_view concepto, calculo::columna col, std::string_view monto)
{
    aladerecha(s, c.codigo, codigo);
    s += separacion;
    aladerecha(s, c.cantidad, cantidad);
    s += separacion;
    alaizquierda(s, c.concepto, concepto);
    s += separacion;
    // A deduction leaves the earnings column blank, with its separator, so the amount lands in the
    // last column.
    if (col == calculo::columna::haberes) {
        aladerecha(s, c.haberes, monto);
    } else {
        s.append(c.haberes, ' ');
        s += separacion;
        aladerecha(s, c.descuentos, monto);
    }
    terminarlinea(s);
}

constexpr std::string_view totalhaberes = "Total Haberes";
constexpr std::string_view totaldescuentos = "Total descuentos";
constexpr std::string_view liquidoapagar = "Liquido a pagar";

}  // namespace

std::size_t anchovisible(std::string_view texto)
{
    std::size_t ancho = 0;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const auto c = static_cast<unsigned char>(texto[i]);
        // Bytes of the form 10xxxxxx continue a character already counted.
        if ((c & 0xC0) == 0x80) {
            continue;  // inside a character
        }
        // U+0300 to U+036F, the combining accents, are written over the letter before.
        const bool combinante = i + 1 < texto.size() &&
                                (c == 0xCC || (c == 0xCD && static_cast<unsigned char>(texto[i + 1]) < 0xB0));
        // For example, "é" written as "e" followed by U+0301 (0x65 0xCC 0x81) counts as one
        // column. A lead byte that ends the text always counts.
        if (!combinante) {
            ++ancho;
        }
    }
    return ancho;
}

void agregarrecibotexto(std::string &s, const calculo::datosingreso &datos, const calculo::recibo &r)
{
    const calculo::cabecerarecibo &cab = r.cabecera;
    const calculo::grillarecibo &g = r.grilla;

    s += "Recibo de sueldos de: ";
    agregarlimpio(s, cab.docente);
    terminarlinea(s);
    // Who and which month, each only when given.
    const std::array<std::pair<std::string_view, std::string_view>, 4> identidad{
        {{"Período: ", cab.periodo}, {"Legajo: ", cab.legajo}, {"CUIL: ", cab.cuil}, {"Escuela: ", cab.escuela}}};
    for (const auto &[titulo, valor] : identidad) {
        if (!valor.empty()) {
            s += titulo;
            agregarlimpio(s, valor);
            terminarlinea(s);
        }
    }
    agregarlimpio(s, cab.nombrecargo);
    terminarlinea(s);

    // The header boxes with their captions, in the window's order.
    struct campo {
        std::string_view titulo;
        std::string_view valor;
    };
    std::array<campo, 6> campos{{
        {cab.titulobase, cab.valorbase},
        {"Puntaje", cab.puntos},
        {"Ptos. Comp Básico", datos.compbas},
        {"Prol jorn", datos.proljor},
        {"Jorn Comp", datos.jorcom},
        {"Tarea dif", datos.tardif},
    }};
    // Without `muestrapuntoscargo`, only the base box and "Puntaje" are shown, and only their
    // captions set the caption width.
    const std::size_t mostrados = cab.muestrapuntoscargo ? campos.size() : 2;
    std::size_t anchotitulo = 0;
    for (std::size_t i = 0; i < mostrados; ++i) {
        anchotitulo = std::max(anchotitulo, anchovisible(campos[i].titulo));
    }
    for (std::size_t i = 0; i < mostrados; ++i) {
        alaizquierda(s, anchotitulo, campos[i].titulo);
        s += separacion;
        agregarlimpio(s, campos[i].valor);
        terminarlinea(s);
    }
    agregarlimpio(s, cab.fecha);
    terminarlinea(s);
    s += '\n';

    columnas c;
    // The concept column is at least as wide as the three total captions, so the totals rows fit.
    // The deductions column also has to hold the net pay, which is written there too.
    c.concepto = std::max({anchovisible(totalhaberes), anchovisible(totaldescuentos), anchovisible(liquidoapagar)});
    c.haberes = anchovisible(g.thaberes);
    c.descuentos = std::max(anchovisible(g.tdescuentos), anchovisible(g.liquido));
    // Only the first `proximorenglon` entries of `renglones` are lines of the receipt, both here
    // and when the rows are written.
    for (int i = 0; i < g.proximorenglon; ++i) {
        const calculo::renglon &l = g.renglones[static_cast<std::size_t>(i)];
        c.codigo = std::max(c.codigo, anchovisible(l.codigo));
        c.cantidad = std::max(c.cantidad, anchovisible(l.cantidad));
        c.concepto = std::max(c.concepto, anchovisible(l.concepto));
        // Each amount widens only the column it is shown in.
        std::size_t &monto = l.col == calculo::columna::haberes ? c.haberes : c.descuentos;
        monto = std::max(monto, anchovisible(l.monto));
    }

    regla(s, c);
    for (int i = 0; i < g.proximorenglon; ++i) {
        const calculo::renglon &l = g.renglones[static_cast<std::size_t>(i)];
        fila(s, c, l.codigo, l.cantidad, l.concepto, l.col, l.monto);
    }
    regla(s, c);
    fila(s, c, {}, {}, totalhaberes, calculo::columna::haberes, g.thaberes);
    fila(s, c, {}, {}, totaldescuentos, calculo::columna::descuentos, g.tdescuentos);
    fila(s, c, {}, {}, liquidoapagar, calculo::columna::descuentos, g.liquido);
    regla(s, c);
}

void agregarcomparaciontexto(std::string &s, const calculo::comparacion &k)
{
    struct filatexto {
        std::string_view codigo;
        std::string_view concepto;
        std::string calculado, cobrado, diferencia;
        std::string_view marca;
    };
    const auto monto = [&k](calculo::importe v) { return "$ " + calculo::textoimporte(v, k.decimal); };
    std::vector<filatexto> filas;
    const auto agregar = [&](const calculo::filacomparacion &f, std::string_view codigo) {
        // Rows that were not compared are left out altogether.
        if (f.comparada() && !f.calculable) {
            // Nothing computed to set beside it: it is carried in the totals.
            filas.push_back({codigo, f.concepto, {}, monto(*f.cobrado), {}, {}});
        } else if (f.comparada()) {
            filas.push_back({codigo, f.concepto, monto(f.calculado), monto(*f.cobrado), monto(f.diferencia()),
                             f.coincide() ? "coincide" : "NO COINCIDE"});
        }
    };
    for (const calculo::filacomparacion &f : k.renglones) {
        agregar(f, f.clave);
    }
    // The index where the totals begin; a rule is drawn before them below.
    const std::size_t lineas = filas.size();
    for (const calculo::filacomparacion &f : k.totales) {
        agregar(f, {});
    }
    const filatexto titulos{"Código", "Concepto", "Calculado", "Cobrado", "Diferencia", ""};
    std::array<std::size_t, 5> anchos{};
    // Walks the titles first, then each element of `filas`: the titles lead to index 0, and
    // `filas[k]` leads to k + 1, so headers count toward the widths too.
    for (const filatexto *f = &titulos; f != nullptr;) {
        anchos[0] = std::max(anchos[0], anchovisible(f->codigo));
        anchos[1] = std::max(anchos[1], anchovisible(f->concepto));
        anchos[2] = std::max(anchos[2], anchovisible(f->calculado));
        anchos[3] = std::max(anchos[3], anchovisible(f->cobrado));
        anchos[4] = std::max(anchos[4], anchovisible(f->diferencia));
        const auto i = static_cast<std::size_t>(f == &titulos ? 0 : f - filas.data() + 1);
        f = i < filas.size() ? &filas[i] : nullptr;
    }
    // The width of "NO COINCIDE" is added so the rules reach past the longest mark.
    std::size_t total = anchos[0] + anchos[1] + anchos[2] + anchos[3] + anchos[4] + 5 * separacion.size() +
                        anchovisible("NO COINCIDE");
    const auto escribir = [&](const filatexto &f) {
        alaizquierda(s, anchos[0], f.codigo);
        s += separacion;
        alaizquierda(s, anchos[1], f.concepto);
        s += separacion;
        aladerecha(s, anchos[2], f.calculado);
        s += separacion;
        aladerecha(s, anchos[3], f.cobrado);
        s += separacion;
        aladerecha(s, anchos[4], f.diferencia);
        s += separacion;
        s += f.marca;
        terminarlinea(s);
    };
    s += "\nComparación con lo cobrado\n";
    s.append(total, '-');
    s += '\n';
    escribir(titulos);
    for (std::size_t i = 0; i < filas.size(); ++i) {
        // With no code rows there is no extra rule before the totals. With no totals, `i` never
        // reaches `lineas` inside the loop, so no rule is drawn there either.
        if (i == lineas && lineas > 0) {
            s.append(total, '-');
            s += '\n';
        }
        escribir(filas[i]);
    }
    s.append(total, '-');
    s += '\n';
    // For example, 1 gives "1 importe no coincide" and 3 gives "3 importes no coinciden".
    const int malas = k.discrepancias();
    s += malas == 0 ? std::string("Todo coincide con lo cobrado")
                    : std::to_string(malas) + (malas == 1 ? " importe no coincide" : " importes no coinciden");
    s += "; diferencia en el líquido: " + monto(k.diferencialiquido()) + "\n";
}

void agregardiagnosticotexto(std::string &s, const calculo::diagnostico &dx)
{
    s += "\n¿Por qué no coincide?\n";
    // With no candidate, `completo` tells a search that ran out of changes apart from one that
    // stopped at its limit.
    if (dx.candidatos.empty()) {
        s += dx.completo ? "Ningún cambio de uno o dos datos explica la diferencia.\n"
                         : "La búsqueda se detuvo en su límite sin encontrar una explicación.\n";
    }
    for (const calculo::candidato &c : dx.candidatos) {
        s += "- ";
        s += calculo::enpalabras(c);
        s += '\n';
    }
}

void agregarerrortexto(std::string &s, long numero, std::string_view mensaje)
{
    s += "Línea ";
    s += std::to_string(numero);
    s += ": ";
    agregarlimpio(s, mensaje);
    s += '\n';
}

void destinotexto::separar()
{
    texto_.clear();
    // Every block after the first starts with a blank line; since `texto_` was just cleared, that
    // line belongs to the new block.
    if (!primero_) {
        texto_ += '\n';
    }
    primero_ = false;
}

void destinotexto::recibo(long, const calculo::datosingreso &datos, const calculo::recibo &r)
{
    separar();
    agregarrecibotexto(texto_, datos, r);
    if (r.comparado) {
        agregarcomparaciontexto(texto_, *r.comparado);
    }
    if (r.diagnosticado) {
        agregardiagnosticotexto(texto_, *r.diagnosticado);
    }
    // The block goes out whole, one receipt at a time, together with its comparison and diagnosis
    // when the receipt has them.
    v_.agregar(texto_);
}

void destinotexto::error(long numero, std::string_view mensaje)
{
    separar();
    agregarerrortexto(texto_, numero, mensaje);
    // An error takes the same place in the sequence as a receipt, so it gets the same blank line
    // before it.
    v_.agregar(texto_);
}

}  // namespace liquidar
