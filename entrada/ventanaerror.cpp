#include "entrada/ventanaerror.h"

#include <QLabel>
#include <QPushButton>

#include "calculo/calcular.h"
#include "comunes/diseno.h"

namespace d = diseno::error;

VentanaError::VentanaError(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("error"));
    setWindowTitle(QStringLiteral("Error de selección"));
    setFixedSize(geometria::tamano(d::ancho, d::alto));
    setModal(false);

    Label1 = new QLabel(QString::fromUtf8(calculo::mensajesinbase.data(), calculo::mensajesinbase.size()), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(diseno::rect(d::Label1));
    Label1->setAlignment(Qt::AlignCenter);
    QFont grande = Label1->font();
    grande.setPointSizeF(14.25);
    grande.setBold(true);
    Label1->setFont(grande);

    Aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    Aceptar->setObjectName(QStringLiteral("Aceptar"));
    Aceptar->setGeometry(diseno::rect(d::Aceptar));
    // A screen reader says the message with the window and with its button,
    // which has the focus when the window opens.
    setAccessibleDescription(Label1->text());
    Aceptar->setAccessibleDescription(Label1->text());
    // Enter presses it as the default button; Escape closes the dialog the same way.
    Aceptar->setDefault(true);
    Aceptar->setAutoDefault(true);
    connect(Aceptar, &QPushButton::clicked, this, &VentanaError::Aceptar_Click);
    // Escape and the title-bar close button only hide it, like "Aceptar".
    connect(this, &QDialog::rejected, this, &VentanaError::Aceptar_Click);
}

void VentanaError::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Aceptar->setFocus(Qt::OtherFocusReason);
}

void VentanaError::Aceptar_Click()
{
    hide();
}
