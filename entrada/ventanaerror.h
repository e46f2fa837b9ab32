// The window `error`: tells the user that "Calcular" needs a basis.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class VentanaError : public QDialog {
    Q_OBJECT
public:
    explicit VentanaError(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Aceptar_Click();

    QLabel *Label1;
    QPushButton *Aceptar;
};
