// What the program does before the user can type: the shared look, the
// user's locale for numbers, and the data entry window in front.
#pragma once

class QApplication;

namespace arranque {

void preparar(QApplication &app);

}  // namespace arranque
