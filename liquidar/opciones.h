// The command line of liquidar: what the call asks for, or why it cannot run.
#pragma once

#include <QString>
#include <QStringList>

namespace liquidar {

enum class formatosalida { json, texto, csv };
enum class formatoentrada { json, csv, xlsx, ods };

struct opciones {
    QString locale;       // empty: the user's own
    formatosalida formato = formatosalida::json;
    QString carpetapdf;   // empty: no PDF pages
    QString planillapdf;  // empty: no PDF file of every page
    QString archivo;      // empty or "-": standard input
    bool reemplazar = false;  // an existing PDF page or planilla may be replaced
    bool detalle = false; // each receipt line also says how its amount was formed
    // Spreadsheets: the input as a CSV table, a workbook, the summary.
    formatoentrada entrada = formatoentrada::json;
    QString xlsx;         // empty: no workbook
    bool resumen = false;
    // A receipt that does not agree with the amounts paid also says under
    // which data it would.
    bool explicar = false;
    int hilos = 0;        // threads that compute; 0: one for each core
};

// What the command line leads to: run with the options, or end at once
// printing `texto` (help and version on standard output, a Spanish message
// about a bad call on standard error) with status `salida`.
struct lecturaopciones {
    enum class accion { ejecutar, terminar };
    accion que = accion::ejecutar;
    opciones op;
    QString texto;
    bool aerror = false;  // `texto` goes to standard error
    int salida = 0;
};

// The most threads --hilos may ask for.
inline constexpr int maximohilos = 1024;

// Status for a call that cannot run.
inline constexpr int salidallamadamala = 2;

// Reads the arguments (the program name first). `salidaterminal` says whether
// standard output is a terminal, which decides the default format.
lecturaopciones leeropciones(const QStringList &argumentos, bool salidaterminal);

}  // namespace liquidar
