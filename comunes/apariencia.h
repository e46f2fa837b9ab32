// The look shared by every window: a narrow sans-serif face that the window
// layouts were drawn for.
#pragma once

#include <QApplication>
#include <QFont>

namespace apariencia {

// "Liberation Sans" (Debian's fonts-liberation) at 9.75 points.
QFont fuentebase();
// Applies the base font and the Fusion style (and anything else every window
// shares) to the application.
void prepararaplicacion(QApplication &app);

}  // namespace apariencia
