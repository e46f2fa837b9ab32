// The CSV parser of the program's build (libcsv) for the web page's build,
// where libcsv, a compiled library, cannot be linked: the same calls, options
// and rules, for the options liquidar uses (strict quotes, every line ending
// reported, a quoted cell left open at the end an error). Spaces and tabs
// around a cell are dropped; a quoted cell keeps them inside its quotes.
#pragma once

#include <cstddef>
#include <string>

inline constexpr unsigned char CSV_STRICT = 1;
inline constexpr unsigned char CSV_REPALL_NL = 2;
inline constexpr unsigned char CSV_STRICT_FINI = 4;
inline constexpr int CSV_SUCCESS = 0;
inline constexpr int CSV_EPARSE = 1;
inline constexpr int CSV_CR = 0x0d;
inline constexpr int CSV_LF = 0x0a;

struct csv_parser {
    int pstate = 0;
    bool quoted = false;
    std::size_t spaces = 0;
    std::string entrada;  // the cell being read
    int status = 0;
    unsigned char options = 0;
    unsigned char delim = ',';
};

using csv_campo = void (*)(void *, std::size_t, void *);
using csv_fila = void (*)(int, void *);

int csv_init(csv_parser *p, unsigned char options);
void csv_free(csv_parser *p);
std::size_t csv_parse(csv_parser *p, const void *s, std::size_t len, csv_campo campo, csv_fila fila, void *datos);
int csv_fini(csv_parser *p, csv_campo campo, csv_fila fila, void *datos);
void csv_set_delim(csv_parser *p, unsigned char c);
unsigned char csv_get_delim(csv_parser *p);
int csv_error(const csv_parser *p);
