// The PDF pages of liquidar come from a module of their own, loaded only when
// --pdf or --pdf-planilla asks for them: the drawing and font libraries they
// need are not even loaded for a run without pages.
#pragma once

#include <QString>
#include <memory>

#include "linea/salida.h"

namespace liquidar {

// Writes the page of every receipt, then hands the receipt on; errors go
// straight on.
class paginaspdf : public destino {
public:
    // Waits until every page is written.
    virtual void terminar() = 0;
    // The first file that could not be written, which stops the run, and its
    // input line; empty while every page was written.
    virtual QString fallido() const = 0;
    virtual long numerofallido() const = 0;
    // Why that file could not be written, in Spanish.
    virtual QString motivofallo() const = 0;
    // Receipts sent to be written so far.
    virtual long paginas() const = 0;
};

// Where the pages go: the folder as the user named it and open (see
// abrircarpeta), the least number of digits of the line number in file
// names, and whether an existing file may be replaced.
struct carpetapaginas {
    QString ruta;
    int descriptor = -1;
    int cifras = 4;
    bool reemplazar = false;
};

// The pages into `carpeta`, handed on to `siguiente`. Loads the module and
// starts the application its drawing needs. Nothing, with the reason in
// Spanish, when the module cannot be loaded.
std::unique_ptr<paginaspdf> abrirpaginas(const carpetapaginas &carpeta, destino &siguiente, QString &motivo);

// Removes the temporary files of the pages being written, once the module is
// loaded (it has its own writer). Async-signal-safe.
void borrartemporalespaginas() noexcept;

// What the module exports, by this name.
using crearpaginas = paginaspdf *(const carpetapaginas &carpeta, destino &siguiente);
inline constexpr char nombrecrearpaginas[] = "liquidar_crearpaginas";
using borrartemporalesmodulo = void() noexcept;
inline constexpr char nombreborrartemporales[] = "liquidar_borrartemporales";

// Writes the page of every receipt into one file, then hands the receipt on;
// errors go straight on.
class planillapdf : public destino {
public:
    // Writes the file whole, through a temporary file renamed into place
    // (nothing when no line gave a receipt); false when it could not be written.
    virtual bool terminar() = 0;
    // Why the file cannot be written, in Spanish and naming it, which stops
    // the run; empty while it can.
    virtual QString fallo() const = 0;
    virtual long paginas() const = 0;
};

// All the pages into the file `ruta`, in input order; an existing regular
// file there is replaced only when `reemplazar`. Nothing, with the reason in
// Spanish, when the module cannot be loaded.
std::unique_ptr<planillapdf> abrirplanilla(const QString &ruta, bool reemplazar, destino &siguiente,
                                           QString &motivo);

using crearplanilla = planillapdf *(const QString &ruta, bool reemplazar, destino &siguiente);
inline constexpr char nombrecrearplanilla[] = "liquidar_crearplanilla";

}  // namespace liquidar
