// "Comparar con lo cobrado": the computed receipt beside the official one. A
// window of its own, so that the receipt window keeps its controls where
// they are. Each line of the receipt has a box for the amount the official
// receipt shows; a code the official receipt has and the computed one lacks
// is added by its code; the three totals close the table. The differences
// follow the typing; the comparison itself is calculo's. "¿Por qué no
// coincide?" searches the data under which the official receipt comes out
// (calculo/diagnostico) and shows each candidate's receipt beside the
// computed one; the best goes into the claim as its probable cause.
#pragma once

#include <QWidget>
#include <vector>

#include "calculo/calcular.h"
#include "calculo/diagnostico.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

class Comparacion : public QWidget {
    Q_OBJECT

public:
    explicit Comparacion(QWidget *parent = nullptr);

    // The receipt to compare with; the amounts typed so far stay with their codes.
    void ponerrecibo(const calculo::recibo &r);
    // The data the receipt was computed from, which the search varies.
    void ponerdatos(const calculo::datosingreso &d);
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

    // The candidates of the last search, best first.
    const calculo::diagnostico &diagnostico() const { return diagnostico_; }
    // The best candidate as the claim carries it, searching first when the
    // amounts changed since the last search; nothing when none explains a line.
    std::optional<calculo::causaprobable> causa();

public slots:
    void porque_Click();
    void candidatos_Change();
    void agregarcodigo_Click();
    void imprimirreclamo_Click();
    void guardarreclamo_Click();

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void reconstruir(const std::vector<calculo::montocobrado> &montos);
    void actualizar();
    QLineEdit *caja(const QString &clave);
    // The amount boxes in receipt order.
    std::vector<QLineEdit *> cajas() const;
    // The search for the amounts typed now.
    void buscar();
    void mostrarcandidato(int i);

    calculo::recibo recibo_;
    std::optional<calculo::datosingreso> datos_;
    calculo::formatonumeros formato_;
    calculo::diagnostico diagnostico_;
    std::vector<calculo::montocobrado> buscados_;  // the amounts of the last search
    std::vector<std::string> agregados_;  // codes added by hand, in the order added
    QLabel *encabezado = nullptr;
    QTableWidget *tabla = nullptr;
    QLabel *diferencialiquido = nullptr;
    QPushButton *porque = nullptr;
    QWidget *panelporque = nullptr;
    QLabel *resultadoporque = nullptr;
    QListWidget *candidatos = nullptr;
    QTableWidget *recibocandidato = nullptr;
    QLineEdit *codigonuevo = nullptr;
    QPushButton *agregarcodigo = nullptr;
    QPushButton *imprimirreclamo = nullptr;
    QPushButton *guardarpdf = nullptr;
    QPushButton *cerrar = nullptr;
    bool llenando_ = false;
};
