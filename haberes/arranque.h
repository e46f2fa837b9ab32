// What the program does before the user can type: the shared look, the
// user's locale for numbers, Qt's own texts in Spanish, and the data entry
// window in front.
#pragma once

#include <thread>

class QApplication;
class QString;

namespace arranque {

// The system's font configuration (every configuration file of fontconfig,
// read and parsed) is what the first window's text waits for longest. It is
// read on a thread of its own from the start, while QApplication connects to
// the display, a step that measures no text. Built before QApplication;
// `esperar` before anything draws or measures text. Without a thread (none
// could be started) Qt reads the configuration itself, as it would anyway.
class fuentesadelantadas {
public:
    fuentesadelantadas();
    ~fuentesadelantadas();
    fuentesadelantadas(const fuentesadelantadas &) = delete;
    fuentesadelantadas &operator=(const fuentesadelantadas &) = delete;

    // Returns once the configuration is read; at once the second time.
    void esperar();

private:
    std::thread hilo_;
};

void preparar(QApplication &app);

// The file named on the command line: a staff opens in the "Planilla" window
// (in front of the data entry window); the saved data of one teacher fills
// the data entry window, as "Abrir datos" does.
void abrirarchivo(const QString &ruta);

// Qt's own texts (the buttons of message boxes, file and print dialogs) in
// Spanish, from the translations installed with Qt. False when none is found:
// those texts then stay in English.
bool traducirqt(QApplication &app);

}  // namespace arranque
