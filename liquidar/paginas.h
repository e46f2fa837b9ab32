// The PDF pages of liquidar come from a module of their own, loaded only when
// --pdf asks for them: the windows and the libraries they need (Widgets, Gui,
// printing, fonts) are not even loaded for a run without pages.
#pragma once

#include <QString>
#include <memory>

#include "liquidar/salida.h"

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
    // Receipts sent to be written so far.
    virtual long paginas() const = 0;
};

// The pages into `carpeta`, handed on to `siguiente`; `cifras` is the least
// number of digits of the line number in file names. Loads the module and
// starts the application its window needs. Nothing, with the reason in
// Spanish, when the module cannot be loaded.
std::unique_ptr<paginaspdf> abrirpaginas(const QString &carpeta, destino &siguiente, int cifras, QString &motivo);

// What the module exports, by this name.
using crearpaginas = paginaspdf *(const QString &carpeta, destino &siguiente, int cifras);
inline constexpr char nombrecrearpaginas[] = "liquidar_crearpaginas";

// Writes the page of every receipt into one file, then hands the receipt on;
// errors go straight on.
class planillapdf : public destino {
public:
    // Writes the file whole (nothing when no line gave a receipt); false when
    // it could not be written.
    virtual bool terminar() = 0;
    // Why the file cannot be written, which stops the run; empty while it can.
    virtual QString fallo() const = 0;
    virtual long paginas() const = 0;
};

// All the pages into the file `ruta`, in input order. Nothing, with the reason
// in Spanish, when the module cannot be loaded.
std::unique_ptr<planillapdf> abrirplanilla(const QString &ruta, destino &siguiente, QString &motivo);

using crearplanilla = planillapdf *(const QString &ruta, destino &siguiente);
inline constexpr char nombrecrearplanilla[] = "liquidar_crearplanilla";

}  // namespace liquidar
