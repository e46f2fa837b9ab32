// The window `ingreso`, "Ingreso de datos": the main window, where the user
// enters the data of one employment. Its handlers only show, hide, reset and
// fill its own controls; "Calcular" hands a snapshot of them to the pay
// computation and shows what comes back.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>

#include "calculo/registros.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Dibujo;
struct cargoelegido;

class Ingreso : public QWidget {
    Q_OBJECT
public:
    explicit Ingreso(QWidget *parent = nullptr);

    // The seniority percentage of the last bracket clicked (0 before any).
    std::uint8_t porantig() const { return porantig_; }

    // Everything the calculation reads: this window's controls and, for a
    // position, the selection dialog's fields as "Listo" confirmed them (the
    // position this window shows).
    calculo::datosingreso datosingreso() const;
    // The same with the amounts of the official receipt typed in the
    // comparison, when there are any: what "Guardar datos" saves.
    calculo::datosingreso datosconcobrado() const;

    // "Listo" of the selection dialog: show the chosen position in the
    // thirteen labels; a code that is empty or zero chooses no position.
    void confirmarcargo(const cargoelegido &c);
    // "Salir sin datos": the option "Cargo" is cleared, nothing else runs.
    void quitarcargo();
    // "Volver" of the receipt: no basis is chosen any more and the position
    // and the hours are hidden; the window comes to the front.
    void volver();

    // "Calcular" and "Salir".
    void Command1_Click();
    void Command2_Click();

    // Every box, option and check box, and the confirmed position, as `datos`
    // describe them: what the user would see after typing them in.
    void ponerdatos(const calculo::datosingreso &datos);

    // "Guardar datos" (Ctrl+S), "Abrir datos" (Ctrl+O) and "Agregar a la
    // planilla": the entered data as one line of liquidar's input. A file is
    // written whole or not at all; a file that cannot be read as data changes
    // nothing on screen. Each tells the user in Spanish what went wrong.
    void Guardar_Click();
    void Abrir_Click();
    void Planilla_Click();
    // What "Abrir datos" does once the file `ruta` is chosen.
    void abrirdatos(const QString &ruta);

    // "Abrir planilla": a staff file into the "Planilla" window.
    void AbrirPlanilla_Click();
    // A row of the open staff into every control, to be mended: "Guardar en
    // la planilla" puts the data back in row `id`; `descripcion` says which.
    void editarfila(const calculo::datosingreso &datos, std::uint64_t id, const QString &descripcion);
    // "Guardar en la planilla"; false when no row is being mended or it is
    // not in the staff any more.
    bool GuardarFila_Click();
    // "Guardar la página para los docentes": a copy of the web page
    // installed with the program, where the user chooses, for a school to
    // hand on to its teachers.
    void GuardarPagina_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void cargo_Click();
    void horasmedio_Click();
    void horassup_Click();
    void opincentivo_Click(bool marcado);
    void companera_Click(bool marcado, QLineEdit *caja, QLabel *mensaje);
    void Option_Click(int tramo);

    void mostrarhorasextra(bool visibles);
    void mostrarcargoelegido(bool visible);

    QLabel *titulo;
    QLabel *Label10;
    QLabel *Label5;
    QLineEdit *docente;
    QLineEdit *escuela;
    QLineEdit *periodo;
    QLineEdit *legajo;
    QLineEdit *cuil;
    QRadioButton *cargo;
    QRadioButton *horasmedio;
    QRadioButton *horassup;

    QLabel *Label3;
    QLineEdit *numerohorasmed;
    QLabel *Label4;
    QLineEdit *numerohorassup;
    QLabel *Label2;
    QLineEdit *numhorascod06;
    QLabel *Label7;
    QLineEdit *numhorasincen;
    QLabel *Label6;
    QLineEdit *numhorascod113;

    QLabel *cargoselect;
    QLabel *codcartit, *codcarval;
    QLabel *puncartit, *puncarval;
    QLabel *puncompbastit, *puncompbasval;
    QLabel *punproljortit, *punproljorval;
    QLabel *punjorcomtit, *punjorcomval;
    QLabel *puntardiftit, *puntardifval;

    QCheckBox *opincentivo;
    QLineEdit *Text1;
    QCheckBox *transporte;
    QLineEdit *cantkm;
    QLabel *mensajekm;
    QComboBox *zona;
    QCheckBox *inasist;
    QLineEdit *dinasist;
    QCheckBox *hijos;
    QLineEdit *cantidadhijos;
    QCheckBox *hijosdisc;
    QLineEdit *cantidadhijosdisc;
    QCheckBox *conyuge;

    QCheckBox *Iosper;
    QCheckBox *Osplad;
    QCheckBox *SIDEP;
    QCheckBox *APORTEJUB;
    QCheckBox *cajacomp;
    QCheckBox *Ley4035;
    QCheckBox *Seguro3011;

    std::array<QRadioButton *, 12> Option{};
    QLineEdit *porcantig;

    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Guardar;
    QPushButton *Abrir;
    QPushButton *Planilla;
    QPushButton *AbrirPlanilla;
    QPushButton *GuardarFila;
    QPushButton *GuardarPagina;
    QLabel *filaeditada;
    std::uint64_t filaid_ = 0;  // the row being mended; 0: none
    Dibujo *Picture1;

    std::uint8_t porantig_ = 0;

    // The position as "Listo" confirmed it and the labels show it: what the
    // calculation reads. Leaving the dialog another way changes nothing here.
    struct cargoconfirmado {
        QString codigo, puntos, nombre, punbas, compbas, proljor, jorcom, tardif;
    };
    cargoconfirmado confirmado_;
};
