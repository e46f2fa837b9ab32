// Ends the program as soon as the window named `nombre` has been painted for
// the first time. It watches every event of the application, so that it can be
// in place before the window exists.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QString>

class salidaalpintar : public QObject {
public:
    explicit salidaalpintar(const QString &nombre)
        : QObject(QCoreApplication::instance())
        , nombre_(nombre)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Paint && objeto->objectName() == nombre_) {
            // Queued: the paint in progress finishes first.
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    QString nombre_;
};
