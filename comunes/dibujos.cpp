/*
 * Draws two fixed decorative pictures. Dibujo keeps only which motivo to show. On each paint it
 * maps a canvas of fixed units onto its rectangle with escalar, then calls the matching drawing
 * function, which works purely in canvas units. Antialiasing is switched on only around slanted or
 * round shapes.
 */
#include "comunes/dibujos.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace {

// Each picture is drawn on a canvas of this many units and scaled to the widget.
constexpr QSizeF lienzoescuela(200, 228);
constexpr QSizeF lienzobiblioteca(425, 337);

// Uses one scale for both axes, the smaller of the two ratios, so the whole canvas fits without
// distortion and is centred. For example, a 400×228 widget showing the 200×228 school canvas gets
// ratios 2 and 1, so the scale is 1 and there are 100 blank units on each side.
void escalar(QPainter &p, const QRect &destino, QSizeF lienzo)
{
    const qreal escala = qMin(destino.width() / lienzo.width(), destino.height() / lienzo.height());
    p.translate(destino.center());
    p.scale(escala, escala);
    // Shifting back by half the canvas puts the canvas centre on the widget centre.
    p.translate(-lienzo.width() / 2, -lienzo.height() / 2);
}

void moneda(QPainter &p, QPointF centro, qreal radio)
{
    p.setPen(QPen(QColor(150, 110, 20), 1.5));
    p.setBrush(QColor(235, 190, 60));
    // A coin seen edge-on is a flat ellipse 2r wide and 2r/3 tall around centro; with radio 22
    // that is 44 by about 14.7.
    p.drawEllipse(QRectF(centro.x() - radio, centro.y() - radio / 3, 2 * radio, 2 * radio / 3));
}

void dibujarescuela(QPainter &p)
{
    // Straight edges are drawn without smoothing, which costs little; only
    // the slanted and round shapes are smoothed.
    p.setRenderHint(QPainter::Antialiasing, false);

    // Sky and ground.
    p.fillRect(QRectF(0, 0, 200, 228), QColor(214, 234, 248));
    // The ground starts at 160 and the building's body ends at 165, so the building stands
    // slightly into the grass.
    p.fillRect(QRectF(0, 160, 200, 68), QColor(150, 200, 120));

    // Building: body, roof and door.
    p.setPen(QPen(QColor(90, 60, 40), 1.5));
    p.setBrush(QColor(240, 225, 190));
    p.drawRect(QRectF(30, 90, 140, 75));
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath techo;
    techo.moveTo(20, 92);
    // The roof's peak at (100, 45) is also the foot of the flagpole drawn below.
    techo.lineTo(100, 45);
    techo.lineTo(180, 92);
    techo.closeSubpath();
    p.setBrush(QColor(190, 70, 55));
    p.drawPath(techo);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(QColor(120, 80, 50));
    p.drawRect(QRectF(88, 125, 24, 40));

    // Windows.
    p.setBrush(QColor(170, 210, 235));
    for (qreal x : {42.0, 64.0, 124.0, 146.0}) {
        p.drawRect(QRectF(x, 110, 14, 16));
    }
    // Clock in the gable.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(100, 72), 9, 9);
    p.drawLine(QPointF(100, 72), QPointF(100, 66));
    p.drawLine(QPointF(100, 72), QPointF(105, 72));

    // Flagpole with a light blue, white and light blue flag.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(80, 80, 80), 2));
    p.drawLine(QPointF(100, 45), QPointF(100, 12));
    p.setPen(Qt::NoPen);
    const std::array<QColor, 3> franjas{QColor(116, 172, 223), Qt::white, QColor(116, 172, 223)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(franjas[i]);
        // The three stripes are 5 units each, from 12 to 27. The sun at y 19.5 sits in the middle
        // of the white stripe (12 + 5 + 2.5).
        p.drawRect(QRectF(101, 12 + i * 5, 26, 5));
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(QColor(246, 180, 14));
    p.drawEllipse(QPointF(114, 19.5), 1.8, 1.8);

    // An open book on the grass.
    p.setPen(QPen(QColor(40, 60, 110), 1.5));
    p.setBrush(Qt::white);
    QPainterPath izquierda;
    izquierda.moveTo(18, 190);
    // Each page has curved top and bottom edges; both pages meet at x 58, the spine.
    izquierda.quadTo(38, 182, 58, 190);
    izquierda.lineTo(58, 215);
    izquierda.quadTo(38, 207, 18, 215);
    izquierda.closeSubpath();
    QPainterPath derecha;
    derecha.moveTo(58, 190);
    derecha.quadTo(78, 182, 98, 190);
    derecha.lineTo(98, 215);
    derecha.quadTo(78, 207, 58, 215);
    derecha.closeSubpath();
    p.drawPath(izquierda);
    p.drawPath(derecha);
    p.setPen(QPen(QColor(150, 160, 190), 1));
    for (qreal y : {195.0, 200.0, 205.0}) {
        p.drawLine(QPointF(24, y), QPointF(52, y));
        p.drawLine(QPointF(64, y), QPointF(92, y));
    }

    // A pile of coins.
    for (int i = 0; i < 5; ++i) {
        // The five large coins rise 6 units at a time, from y 212 up to 188. A smaller coin lies
        // beside the pile.
        moneda(p, QPointF(150, 212 - i * 6), 22);
    }
    moneda(p, QPointF(182, 214), 12);
}

void dibujarbiblioteca(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRectF(0, 0, 425, 337), QColor(236, 242, 230));

    // Two shelves of books.
    const std::array<QColor, 6> tapas{QColor(180, 60, 50), QColor(50, 100, 160), QColor(70, 140, 80),
                                      QColor(200, 150, 40), QColor(120, 70, 140), QColor(60, 130, 140)};
    for (int estante = 0; estante < 2; ++estante) {
        const qreal base = 110 + estante * 95;
        qreal x = 30;
        // Books are added while their left edge is below 380. The widest book is 24, so the last
        // one ends before 404, inside the plank that runs from 20 to 405.
        for (int i = 0; x < 380; ++i) {
            // Width and height come from cycling remainders, so the books vary without random
            // numbers. For i 0, 1 and 2 the widths are 14, 21 and 17 and the heights are 60, 73
            // and 61.
            const qreal ancho = 14 + (i * 7 % 11);
            const qreal alto = 60 + (i * 13 % 25);
            p.setPen(QPen(QColor(40, 40, 40), 1));
            // The second shelf starts two colours further on, so the two shelves do not repeat the
            // same colour order.
            p.setBrush(tapas[(i + estante * 2) % tapas.size()]);
            p.drawRect(QRectF(x, base - alto, ancho, alto));
            // A translucent white band near the top of each spine.
            p.setPen(QPen(QColor(255, 255, 255, 160), 1));
            p.drawLine(QPointF(x + 3, base - alto + 10), QPointF(x + ancho - 3, base - alto + 10));
            x += ancho + 2;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(130, 90, 55));
        p.drawRect(QRectF(20, base, 385, 8));
    }

    // An open register with rows of figures.
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(QColor(250, 248, 235));
    p.drawRect(QRectF(60, 232, 130, 90));
    p.drawRect(QRectF(190, 232, 130, 90));
    p.setPen(QPen(QColor(150, 170, 200), 1));
    for (int fila = 0; fila < 7; ++fila) {
        // Seven rules, 11 units apart, from y 246 to 312, on both pages.
        const qreal y = 246 + fila * 11;
        p.drawLine(QPointF(70, y), QPointF(180, y));
        p.drawLine(QPointF(200, y), QPointF(310, y));
    }
    p.setPen(QPen(QColor(200, 80, 70), 1));
    p.drawLine(QPointF(95, 238), QPointF(95, 318));
    p.drawLine(QPointF(225, 238), QPointF(225, 318));

    // A magnifying glass over the right page.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(90, 60, 40), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(330, 300), QPointF(370, 330));
    p.setPen(QPen(QColor(70, 70, 70), 4));
    p.setBrush(QColor(200, 230, 255, 120));
    // The handle starts at (330, 300), about 35 units from the lens centre, just outside its
    // 32-unit rim.
    p.drawEllipse(QPointF(305, 275), 32, 32);
}

}  // namespace

Dibujo::Dibujo(motivo m, QWidget *parent)
    : QWidget(parent)
    , motivo_(m)
{
}

void Dibujo::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // There is no default case: each value of motivo has its own case, and each sets the scale
    // before drawing.
    switch (motivo_) {
    case motivo::escuela:
        escalar(p, rect(), lienzoescuela);
        dibujarescuela(p);
        break;
    case motivo::biblioteca:
        escalar(p, rect(), lienzobiblioteca);
        dibujarbiblioteca(p);
        break;
    }
}
