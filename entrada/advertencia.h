// The window `advertencia`, "Selección de cargo": the user finds a position of
// the catalogue by its code or by its name and sees its five point values.
// "Listo" hands the choice on; the calculation reads the choice as "Listo"
// handed it, not what the dialog holds since.
#pragma once

#include <QDialog>
#include <QString>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Dibujo;

// What "Listo" carries to the data entry window and to the receipt header.
struct cargoelegido {
    QString nombre;   // text of `cargox`
    QString codigo;   // text of `codcargo`
    QString punbas;
    QString compbas;
    QString proljor;
    QString jorcom;
    QString tardif;
};

class Advertencia : public QDialog {
    Q_OBJECT
public:
    explicit Advertencia(QWidget *parent = nullptr);

    // What the calculation reads.
    QString codigoseleccionado() const;   // selected text of the code list, empty when none
    QString puntosseleccionados() const;  // selected text of the points list, empty when none
    QString nombrecargo() const;          // text of `cargox`
    QString textopunbas() const;
    QString textocompbas() const;
    QString textoproljor() const;
    QString textojorcom() const;
    QString textotardif() const;

    // The dialog as the user left it after typing `codigo` (or nothing, for
    // an empty code) and then these texts into the name and point boxes.
    void restaurar(const cargoelegido &cargo);

signals:
    // "Listo": the fields as they are, just before the dialog hides itself.
    void listo(const cargoelegido &cargo);
    // "Salir sin datos", after the dialog hid itself.
    void sindatos();

public slots:
    // Escape and the title-bar close button hide the dialog and keep everything.
    void reject() override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *event) override;

private:
    void codcargo_Change(const QString &texto);
    void codcargo_Click();
    void cargox_Click(int posicion);
    void Command1_Click();
    void Command2_Click();
    void mostrarpuntos(std::optional<std::size_t> fila);

    QLineEdit *codcargo;
    QComboBox *cargox;
    QLineEdit *punbas;
    QLineEdit *compbas;
    QLineEdit *proljor;
    QLineEdit *jorcom;
    QLineEdit *tardif;
    QPushButton *Command1;
    QPushButton *Command2;
    Dibujo *Picture1;

    // The selected positions of the hidden lists, rows of the catalogue. The
    // name list keeps its own as the combo box's current index. "Salir sin
    // datos" leaves them apart, so each is kept on its own.
    std::optional<std::size_t> selcodigocargo;
    std::optional<std::size_t> selpuntosbasicos;
    std::optional<std::size_t> selcompbasico;
    std::optional<std::size_t> selproljornada;
    std::optional<std::size_t> seljorcompleta;
    std::optional<std::size_t> seltareadif;
};
