// The look shared by every window: a narrow sans-serif face that the window
// layouts were drawn for.
#pragma once

#include <QApplication>
#include <QFont>

class QComboBox;

namespace apariencia {

// "Liberation Sans" (Debian's fonts-liberation) at 9.75 points.
QFont fuentebase();
// Applies the base font and the Fusion style (and anything else every window
// shares) to the application.
void prepararaplicacion(QApplication &app);

// A list that the mouse wheel changes only once it has the focus: a wheel
// turned over the window must not change the choice under the pointer.
void ruedaconfoco(QComboBox *lista);

}  // namespace apariencia
