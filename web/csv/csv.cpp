/*
 * Splits bytes into cells and rows with a four-state machine kept in csv_parser, so input may
 * arrive in pieces over several csv_parse calls and a cell may span them. Each finished cell goes
 * to the cell callback and each row end to the row callback, both with the caller's datos;
 * csv_fini then flushes what the last call left open and readies the parser for new input.
 * Unquoted cells drop trailing blanks by counting them in spaces; a quote inside a quoted cell is
 * stored provisionally and cut off once it proves to close the cell.
 */
#include "csv.h"

namespace {

enum estado { filasinempezar, camposinempezar, campoempezado, campoquizasterminado };

bool blanco(unsigned char c) { return c == ' ' || c == '\t'; }
bool finlinea(unsigned char c) { return c == CSV_CR || c == CSV_LF; }

// Hands over the cell read so far and readies the parser for the next cell of the same row. Only
// an unquoted cell is trimmed here: spaces counts its trailing blanks, so "ab  " with spaces 2
// gives "ab". A quoted cell was already cut before this call, so blanks inside its quotes stay.
void darcampo(csv_parser *p, csv_campo campo, void *datos)
{
    if (!p->quoted) {
        p->entrada.resize(p->entrada.size() - p->spaces);
    }
    if (campo != nullptr) {
        campo(p->entrada.data(), p->entrada.size(), datos);
    }
    p->pstate = camposinempezar;
    p->entrada.clear();
    p->quoted = false;
    p->spaces = 0;
}

// The row callback receives the byte that ended the row, CR or LF, or -1 when csv_fini ends it.
void darfila(csv_parser *p, int c, csv_fila fila, void *datos)
{
    if (fila != nullptr) {
        fila(c, datos);
    }
    p->pstate = filasinempezar;
    p->entrada.clear();
    p->quoted = false;
    p->spaces = 0;
}

}  // namespace

// Every field goes back to its default, so the delimiter is the comma until csv_set_delim changes
// it.
int csv_init(csv_parser *p, unsigned char options)
{
    *p = csv_parser{};
    p->options = options;
    return 0;
}

// Assigning a new string gives up the buffer's storage, which clear alone may keep.
void csv_free(csv_parser *p)
{
    p->entrada = std::string();
}

void csv_set_delim(csv_parser *p, unsigned char c)
{
    p->delim = c;
}

unsigned char csv_get_delim(csv_parser *p)
{
    return p->delim;
}

int csv_error(const csv_parser *p)
{
    return p->status;
}

std::size_t csv_parse(csv_parser *p, const void *s, std::size_t len, csv_campo campo, csv_fila fila, void *datos)
{
    const auto *t = static_cast<const unsigned char *>(s);
    const bool estricto = (p->options & CSV_STRICT) != 0;
    // On a strict-mode error csv_parse returns the count of bytes consumed before the offending
    // one and leaves its state as it was; csv_error then reports CSV_EPARSE.
    const auto error = [p](std::size_t pos) {
        p->status = CSV_EPARSE;
        return pos;
    };
    for (std::size_t pos = 0; pos < len; ++pos) {
        const unsigned char c = t[pos];
        switch (p->pstate) {
        case filasinempezar:
        case camposinempezar:
            // A blank that is also the delimiter, such as a tab in tab-separated input, is not
            // skipped but read below as a cell separator.
            if (blanco(c) && c != p->delim) {
                continue;
            }
            if (finlinea(c)) {
                // After a delimiter a line end closes an empty last cell, so "a,\n" gives two
                // cells. On a row not yet begun, such as a blank line or the LF of a CRLF, a row
                // with no cells is reported only under CSV_REPALL_NL.
                if (p->pstate == camposinempezar) {
                    darcampo(p, campo, datos);
                    darfila(p, c, fila, datos);
                } else if (p->options & CSV_REPALL_NL) {
                    darfila(p, c, fila, datos);
                }
                continue;
            }
            if (c == p->delim) {
                darcampo(p, campo, datos);
            } else if (c == '"') {
                // The opening quote itself is not stored.
                p->pstate = campoempezado;
                p->quoted = true;
            } else {
                p->pstate = campoempezado;
                p->quoted = false;
                p->entrada += static_cast<char>(c);
            }
            break;
        case campoempezado:
            if (c == '"') {
                // The quote goes in provisionally; the next byte tells whether it closed the cell
                // or was the first of a doubled quote.
                if (p->quoted) {
                    p->entrada += static_cast<char>(c);
                    p->pstate = campoquizasterminado;
                } else {
                    // A quote inside a cell without quotes.
                    if (estricto) {
                        return error(pos);
                    }
                    p->entrada += static_cast<char>(c);
                    p->spaces = 0;
                }
            } else if (c == p->delim) {
                if (p->quoted) {
                    p->entrada += static_cast<char>(c);
                } else {
                    darcampo(p, campo, datos);
                }
            } else if (finlinea(c)) {
                if (!p->quoted) {
                    darcampo(p, campo, datos);
                    darfila(p, c, fila, datos);
                } else {
                    p->entrada += static_cast<char>(c);
                }
            } else if (!p->quoted && blanco(c)) {
                // Trailing blanks are counted so that darcampo can cut them; any other byte resets
                // the count, so blanks inside a cell stay.
                p->entrada += static_cast<char>(c);
                ++p->spaces;
            } else {
                p->entrada += static_cast<char>(c);
                p->spaces = 0;
            }
            break;
        case campoquizasterminado:
            // A quote was met inside a quoted cell: it closes the cell, or a
            // second one follows and the two are one quote of the text.
            if (c == p->delim) {
                // Removes the blanks after the closing quote and then the provisional quote
                // itself.
                p->entrada.resize(p->entrada.size() - p->spaces - 1);
                darcampo(p, campo, datos);
            } else if (finlinea(c)) {
                p->entrada.resize(p->entrada.size() - p->spaces - 1);
                darcampo(p, campo, datos);
                darfila(p, c, fila, datos);
            } else if (blanco(c)) {
                p->entrada += static_cast<char>(c);
                ++p->spaces;
            } else if (c == '"') {
                // With no blanks between them, two quotes are one literal quote: the stored
                // provisional one is kept, so "a""b" yields a"b. After blanks, a non-strict parser
                // keeps the blanks and the first quote as text and takes the new quote as the
                // provisional one.
                if (p->spaces != 0) {
                    if (estricto) {
                        return error(pos);
                    }
                    p->spaces = 0;
                    p->entrada += static_cast<char>(c);
                } else {
                    p->pstate = campoempezado;
                }
            } else {
                if (estricto) {
                    return error(pos);
                }
                // Outside strict mode the provisional quote and any blanks after it stay in the
                // cell as text, and reading goes on inside the cell.
                p->pstate = campoempezado;
                p->spaces = 0;
                p->entrada += static_cast<char>(c);
            }
            break;
        }
    }
    return len;
}

int csv_fini(csv_parser *p, csv_campo campo, csv_fila fila, void *datos)
{
    // Only the two strict options together make an unclosed quoted cell an error; otherwise it is
    // handed over as read, line ends included. The error return leaves the state unreset.
    if (p->pstate == campoempezado && p->quoted && (p->options & CSV_STRICT) && (p->options & CSV_STRICT_FINI)) {
        p->status = CSV_EPARSE;
        return -1;
    }
    // A pending cell, even an empty one after a final delimiter, is flushed with a row ended by
    // -1; a row not yet begun gives nothing.
    switch (p->pstate) {
    case campoquizasterminado:
        p->entrada.resize(p->entrada.size() - p->spaces - 1);
        [[fallthrough]];
    case camposinempezar:
    case campoempezado:
        darcampo(p, campo, datos);
        darfila(p, -1, fila, datos);
        break;
    default:
        break;
    }
    // Resetting status as well lets the same parser take new input after a successful fini.
    p->spaces = 0;
    p->quoted = false;
    p->entrada.clear();
    p->status = 0;
    p->pstate = filasinempezar;
    return 0;
}
