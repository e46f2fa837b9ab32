// A staff file open in the "Planilla" window: its rows as read (the cells of
// a CSV table or a workbook, the lines of JSON Lines), each computed at once,
// and the file written back in its own format.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calculo/calcular.h"
#include "linea/celdascsv.h"
#include "linea/entradajson.h"

namespace planillas {

enum class formatoplanilla { csv, jsonl, xlsx, ods };

// The format of the file by its name: .csv, .jsonl (or .json), .xlsx, .ods;
// nothing for any other name.
std::optional<formatoplanilla> formatodenombre(const QString &ruta);

// Whether `ruta` names a staff file rather than the saved data of one teacher
// (a .json file holding one object): by its name, and for .json by holding
// more than one non-blank line.
bool esplanilla(const QString &ruta);

// One row of the staff.
struct filaplanilla {
    long numero = 0;                  // its line in the file (a CSV header is line 1)
    std::vector<std::string> celdas;  // CSV and workbook: one a column; JSON Lines: the line

    // What the row gives, computed from the cells.
    bool error = false;
    bool rota = false;  // the quotes of a CSV row are broken: its cells mean nothing
    std::string mensaje;  // why it gives no receipt
    std::string docente;
    calculo::basecalculo base = calculo::basecalculo::ninguna;
    std::string cargohoras;  // the position's code and name, or the hours
    std::string periodo, legajo, cuil, escuela;
    calculo::importe haberes, descuentos, liquido;
};

// The exact sums of the rows.
struct totalesplanilla {
    long recibos = 0;
    long errores = 0;
    calculo::importe haberes, descuentos, liquido;
    // Each total that left the money range: it is not shown as an amount.
    bool haberesfuera = false, descuentosfuera = false, liquidofuera = false;
};

class documentoplanilla {
public:
    documentoplanilla();

    // Reads the file `ruta` in the format its name says, and computes every
    // row. False, with the reason in Spanish naming the file, when it cannot
    // be read as a staff; the document is then untouched. `avance` is told
    // the rows read so far now and then; returning false cancels.
    bool abrir(const QString &ruta, QString &motivo, const std::function<bool(long)> &avance = {});

    const QString &ruta() const { return ruta_; }
    formatoplanilla formato() const { return formato_; }
    // Whether the period, personnel number, CUIL or school is given in the file.
    bool identidad() const { return identidad_; }
    // Whether the tables written for the receipts carry those four columns,
    // as liquidar writes them: a table whose header names one of them.
    bool identidadcsv() const { return formato_ != formatoplanilla::jsonl && liquidar::nombraidentidad(columnas_); }

    std::vector<filaplanilla> &filas() { return filas_; }
    const std::vector<filaplanilla> &filas() const { return filas_; }

    // The data of row `fila` as the entry window would hold it. What cannot be
    // read is left as the window shows it at start, and `mensaje` says why;
    // true when everything was read.
    bool datos(const filaplanilla &fila, calculo::datosingreso &datos, std::string &mensaje) const;

    // A row holding `datos`, computed; `numero` is its line. When it mends
    // the row `antes`, every cell whose value did not change is kept as it
    // was typed, and the rest (amounts paid and unnamed columns included) are
    // written in the file's own style: a column of x marks gets x marks. A
    // column is added only for a value that no column holds and the row
    // would not give without it.
    filaplanilla fila(const calculo::datosingreso &datos, long numero, const filaplanilla *antes = nullptr);
    // Computes the row again from its cells.
    void calcular(filaplanilla &fila) const;

    // The next line number for a row added at the end.
    long siguientenumero() const;

    totalesplanilla totales() const;

    // The file as it would be written: the same format, separator, column
    // order, byte order mark and line ends as read. A workbook cannot be
    // written back: see `guardable`.
    QByteArray contenido() const;
    // Whether the format can be written back in place (CSV, JSON Lines).
    bool guardable() const { return formato_ == formatoplanilla::csv || formato_ == formatoplanilla::jsonl; }
    // Writes the staff whole or not at all into `ruta` (by default its own
    // file), as CSV when the name ends in .csv and as JSON Lines otherwise.
    // False with the reason in Spanish.
    bool guardar(QString &motivo, const QString &ruta = {});

    // The receipt of a row, for printing; nothing for a row in error.
    std::optional<calculo::recibo> recibo(const filaplanilla &fila) const;

    // For the page of each receipt: the date it is computed on.
    const calculo::formatonumeros &formatonumeros() const { return numeros_; }

private:
    void completar(filaplanilla &f, const calculo::datosingreso &d) const;
    std::vector<std::string> celdasde(const calculo::datosingreso &datos, const filaplanilla *antes = nullptr);
    // The text of key `clave` for `datos`, a boolean as column `columna`
    // writes its booleans.
    std::string celdaclave(std::size_t clave, const calculo::datosingreso &datos, std::size_t columna) const;
    // The name of column `columna` in the header.
    std::string nombrecolumna(std::size_t columna) const;
    bool leer(const filaplanilla &fila, calculo::datosingreso &datos, std::string &mensaje) const;

    QString ruta_;
    formatoplanilla formato_ = formatoplanilla::csv;
    liquidar::columnascsv columnas_;
    bool identidad_ = false;
    mutable std::unique_ptr<liquidar::lectorjson> json_;
    bool bom_ = false;
    bool crlf_ = false;
    std::vector<filaplanilla> filas_;
    calculo::formatonumeros numeros_;
    calculo::reloj reloj_;
};

}  // namespace planillas
