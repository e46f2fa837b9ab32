// "Comparar con lo cobrado": the computed receipt beside the official one. A
// window of its own, so that the receipt window keeps its controls where
// they are. Each line of the receipt has a box for the amount the official
// receipt shows; a code the official receipt has and the computed one lacks
// is added by its code; the three totals close the table. The differences
// follow the typing; the comparison itself is calculo's.
#pragma once

#include <QWidget>
#include <vector>

#include "calculo/calcular.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class Comparacion : public QWidget {
    Q_OBJECT

public:
    explicit Comparacion(QWidget *parent = nullptr);

    // The receipt to compare with; the amounts typed so far stay with their codes.
    void ponerrecibo(const calculo::recibo &r);
    // The amounts typed (the empty boxes left out), in the order of the table.
    std::vector<calculo::montocobrado> montos() const;
    // Puts these amounts in their boxes, every other box emptied; a code the
    // receipt lacks gets its row.
    void ponermontos(const std::vector<calculo::montocobrado> &montos);
    // The comparison as the boxes hold it now.
    calculo::comparacion comparacionactual() const;

    // Writes the claim into a PDF file, whole or not at all; tells the user
    // when it cannot.
    bool guardarreclamo(const QString &ruta);

public slots:
    void agregarcodigo_Click();
    void imprimirreclamo_Click();
    void guardarreclamo_Click();

private:
    void reconstruir(const std::vector<calculo::montocobrado> &montos);
    void actualizar();
    QLineEdit *caja(const QString &clave);

    calculo::recibo recibo_;
    calculo::formatonumeros formato_;
    std::vector<std::string> agregados_;  // codes added by hand, in the order added
    QLabel *encabezado = nullptr;
    QTableWidget *tabla = nullptr;
    QLabel *diferencialiquido = nullptr;
    QLineEdit *codigonuevo = nullptr;
    QPushButton *agregarcodigo = nullptr;
    QPushButton *imprimirreclamo = nullptr;
    QPushButton *guardarpdf = nullptr;
    QPushButton *cerrar = nullptr;
    bool llenando_ = false;
};
