/*
 * Builds the base sans-serif font at 9.75 points and makes it the font of the whole application.
 */
#include "entrada/aspecto.h"

namespace aspecto {

QFont fuentebase()
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(9.75);
    return f;
}

void prepararaplicacion(QApplication &app)
{
    app.setFont(fuentebase());
}

}  // namespace aspecto
