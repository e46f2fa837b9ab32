// Window geometry is designed in twips (1/1440 inch). At 96 dpi one pixel is
// 15 twips; Qt scales these logical pixels on high-dpi screens.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace geometria {

inline constexpr int twipsporpixel = 15;

// Twips to logical pixels, rounded to the nearest pixel.
constexpr int px(int twips)
{
    return twips >= 0 ? (twips + twipsporpixel / 2) / twipsporpixel
                      : -((-twips + twipsporpixel / 2) / twipsporpixel);
}

// A control's rectangle from its left, top, width and height in twips. Edges
// are rounded, not sizes, so that neighbouring controls keep their spacing.
inline QRect rect(int izquierda, int arriba, int ancho, int alto)
{
    const int x = px(izquierda);
    const int y = px(arriba);
    return QRect(x, y, px(izquierda + ancho) - x, px(arriba + alto) - y);
}

inline QSize tamano(int ancho, int alto) { return QSize(px(ancho), px(alto)); }
inline QPoint punto(int x, int y) { return QPoint(px(x), px(y)); }

}  // namespace geometria
