#include "comunes/apariencia.h"

#include "comunes/lectura.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QEvent>
#include <QStyleFactory>

namespace apariencia {

QFont fuentebase()
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(9.75);
    return f;
}

namespace {

// Fusion, with a mark on the control that has the focus that cannot be
// missed: Fusion marks a button only by a shade of its border, and a check
// box or an option only after a key moved the focus. Nothing is moved or
// resized: the mark is drawn inside the control's own rectangle.
class estiloconfoco : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement elemento, const QStyleOption *opcion, QPainter *p,
                     const QWidget *w) const override
    {
        QProxyStyle::drawControl(elemento, opcion, p, w);
        if (!(opcion->state & State_HasFocus) || !(opcion->state & State_Enabled)) {
            return;
        }
        QRect lugar;
        switch (elemento) {
        case CE_PushButton:
            lugar = opcion->rect.adjusted(3, 3, -4, -4);
            break;
        case CE_CheckBox:
            lugar = subElementRect(SE_CheckBoxFocusRect, opcion, w);
            break;
        case CE_RadioButton:
            lugar = subElementRect(SE_RadioButtonFocusRect, opcion, w);
            break;
        default:
            return;
        }
        marcar(p, lugar.intersected(opcion->rect.adjusted(0, 0, -1, -1)), opcion->palette);
    }

    void drawPrimitive(PrimitiveElement elemento, const QStyleOption *opcion, QPainter *p,
                       const QWidget *w) const override
    {
        // Fusion's own dotted focus frame is replaced by the mark above.
        if (elemento == PE_FrameFocusRect) {
            return;
        }
        QProxyStyle::drawPrimitive(elemento, opcion, p, w);
        // A text area's frame: the same mark as a one-line box.
        if (elemento == PE_Frame && (opcion->state & State_HasFocus) && qobject_cast<const QAbstractScrollArea *>(w)) {
            marcar(p, opcion->rect.adjusted(0, 0, -1, -1), opcion->palette);
        }
    }

private:
    static void marcar(QPainter *p, const QRect &lugar, const QPalette &paleta)
    {
        p->save();
        p->setRenderHint(QPainter::Antialiasing, false);
        p->setBrush(Qt::NoBrush);
        p->setPen(QPen(paleta.color(QPalette::Highlight), 2));
        p->drawRect(lugar.adjusted(1, 1, 0, 0));
        p->restore();
    }
};

}  // namespace

void prepararaplicacion(QApplication &app)
{
    // The windows place their controls at fixed positions, measured for this
    // face in Qt's own Fusion style; a desktop theme with wider indicators or
    // margins would cut captions short.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(new estiloconfoco(fusion));
    }
    app.setFont(fuentebase());
    lectura::instalar();
}

namespace {

class filtrorueda : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Wheel) {
            auto *w = qobject_cast<QWidget *>(objeto);
            if (w && !w->hasFocus()) {
                evento->ignore();
                return true;
            }
        }
        return QObject::eventFilter(objeto, evento);
    }
};

}  // namespace

void ruedaconfoco(QComboBox *lista)
{
    lista->setFocusPolicy(Qt::StrongFocus);
    lista->installEventFilter(new filtrorueda(lista));
}

}  // namespace apariencia
