// liquidar run as a separate process, as a user or a script runs it, and the
// example receipt every test compares with.
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace prueba {

struct ejecucion {
    int estado = -1;
    bool normal = false;  // ended by itself, not by a signal
    std::string salida;
    std::string errores;
};

// Runs liquidar with `argumentos`, feeding `entrada`. `entorno` replaces the
// locale variables (by default LC_ALL=C.UTF-8 so only --locale decides). No
// display and no Qt platform is passed on: liquidar must need none.
ejecucion correr(const QStringList &argumentos, const std::string &entrada,
                 const QStringList &entorno = {QStringLiteral("LC_ALL=C.UTF-8")});

// The date and time change from run to run.
std::string sinfecha(const std::string &salida);

std::vector<std::string> lineas(const std::string &texto);

// liquidar with `argumentos`, its standard output read by `head -n 1`
// (`liquidar … | head -n 1`), both waited for. `e.salida` is what head printed,
// the rest is liquidar's. `quitar` names the variables taken out of this
// process's environment for liquidar; the rest is passed on as it is.
void correrconlector(const QStringList &argumentos, ejecucion &e,
                     const QStringList &quitar = {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("DISPLAY")});

// `linea` `veces` times over.
std::string repetida(const std::string &linea, int veces);

// Writes `contenido` into the file `ruta`.
bool escribirarchivo(const QString &ruta, const std::string &contenido);

// A JSON output object as liquidar writes it for input line `numero`: its
// "linea" key first, then the rest of `objeto` ("{…}").
std::string conlinea(long numero, const std::string &objeto);

// The worked example: position 604, five to seven years, IOSPER and pension,
// and its receipt as liquidar writes it in JSON (the date as "F").
extern const std::string ejemplo;
extern const std::string ejemplojson;

// Bea, 12,5 hours at secondary level, and her receipt in JSON (the date as "F").
extern const std::string horasmediojson;

}  // namespace prueba
