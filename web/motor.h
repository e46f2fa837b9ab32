// The engine of the web page: the same calculation, catalogue and table of
// keys as liquidar, compiled to WebAssembly, behind a few C functions that
// the page's script calls.
//
// Texts go in and out as UTF-8. Every function returns a text that belongs to
// the module: it stays valid until the next call of any haberes_ function, so
// the script copies it at once (Module.UTF8ToString(p)). Long inputs (a staff
// file) are handed over in memory the script reserves:
//
//   const n = Module.lengthBytesUTF8(texto) + 1;
//   const p = Module._malloc(n);
//   Module.stringToUTF8(texto, p, n);
//   const salida = Module.UTF8ToString(Module._haberes_planilla(p, 1, 0, 0, Date.now() / 1000));
//   Module._free(p);
//
// Short ones may go through Module.ccall(…, 'string', […, 'string'], …).
// UTF8ToString drops a byte order mark at the start of a text (the CSV of
// haberes_planilla starts with one, for spreadsheets): to save the exact
// bytes, take them from memory with haberes_largo:
//
//   const bytes = Module.HEAPU8.slice(p, p + Module._haberes_largo());
//
// `epoch` is the moment of the receipt in seconds since 1970 (Date.now() /
// 1000): its date and time are written in the local time zone as the receipt
// window writes them in Spanish (Argentina), "12/12/26 19:40:28", as
// liquidar does with SOURCE_DATE_EPOCH.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// One input line of liquidar, a JSON object with the keys of the data entry
// window (see liquidar's manual): exactly what `liquidar --locale es_AR
// --formato json [--detalle]` prints for it as line 1, without the line feed:
//   {"linea": 1, "cabecera": {…}, "renglones": [{…, "detalle": "…"}, …],
//    "totales": {…}, "importes": {…}}
// or
//   {"linea": 1, "error": "\"zona\": 9 debe ser un número entero de -1 a 4"}
// and "" for a blank line. `detalle` not 0: each renglon says how its amount
// was formed.
const char *haberes_linea(const char *linea, int detalle, double epoch);

// The 311 positions of the catalogue, in the order of the name list:
//   [{"codigo": "999", "nombre": "Analista Princ Tec Doc", "punbas": "3146",
//     "compbas": "0", "proljor": "0", "jorcom": "0", "tardif": "0"}, …]
// (a code may appear under several names; the names keep their spacing).
const char *haberes_catalogo(void);

// The keys of the input, in the order of the data entry window:
//   [{"clave": "docente", "tipo": "texto"}, {"clave": "basecalculo", "tipo": "base"}, …]
// tipo: "texto", "logico", "codigo", "base", "antiguedad" or "zona".
const char *haberes_claves(void);

// A whole staff file, as `liquidar --locale es_AR` reads it.
//   entrada: 0 JSON Lines, 1 CSV (header row of keys, separator from the
//            header, the same cell rules as liquidar; a byte order mark is
//            allowed)
//   formato: 0 JSON, one line per input line as haberes_linea gives it (with
//            its own line number: the CSV header is row 1), each ending in
//            "\n"; 1 CSV: exactly the bytes of `liquidar --formato csv
//            --locale es_AR` (byte order mark, header row, ';', CRLF);
//            2 the staff table, one line per input line and the totals:
//              {"linea": 2, "docente": "Gómez, Ana", "liquido": "$ 3257,0219", "importe": 3257.0219}
//              {"linea": 7, "error": "Fila 7, columna \"zona\": …"}
//              {"recibos": 9, "errores": 1, "haberes": "$ …", "descuentos": "$ …",
//               "liquido": "$ …", "importes": {"haberes": …, …}, "resumen": "Resumen\n…"}
//            (the totals summed exactly; "resumen" is what `liquidar
//            --resumen` prints). Blank lines give nothing.
//            Sizes for 10 000 rows: table 0.9 MB, CSV 7.7 MB, JSON 19.6 MB
//            (the module's memory then grows to 70 MB and stays so): the
//            table is what a list of the staff needs.
// After the call, haberes_estado() says as liquidar's exit status would:
// 0 every line gave a receipt, 1 at least one gave an error, 2 the file
// cannot be read as a staff (input that is not text, a CSV header naming an
// unknown column): the returned text is then only the Spanish message.
const char *haberes_planilla(const char *texto, int entrada, int formato, int detalle, double epoch);
int haberes_estado(void);

// The date and time of a receipt made at `epoch`, as "fecha" shows it.
const char *haberes_fecha(double epoch);

// The length in bytes of the text the last call returned, without its NUL.
int haberes_largo(void);

#ifdef __cplusplus
}
#endif
