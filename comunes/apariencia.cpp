#include "comunes/apariencia.h"

#include "comunes/lectura.h"

#include <QComboBox>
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

void prepararaplicacion(QApplication &app)
{
    // The windows place their controls at fixed positions, measured for this
    // face in Qt's own Fusion style; a desktop theme with wider indicators or
    // margins would cut captions short.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(fusion);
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
