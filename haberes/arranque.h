// What the program does before the user can type: the shared look, the
// user's locale for numbers, Qt's own texts in Spanish, and the data entry
// window in front.
#pragma once

class QApplication;

namespace arranque {

void preparar(QApplication &app);

// Qt's own texts (the buttons of message boxes, file and print dialogs) in
// Spanish, from the translations installed with Qt. False when none is found:
// those texts then stay in English.
bool traducirqt(QApplication &app);

}  // namespace arranque
