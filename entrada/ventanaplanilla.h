// The window "Planilla": a whole staff open, every teacher's pay in a table
// that sorts and filters, the totals always in view; a row mended in the data
// entry window, rows deleted and undone, the staff saved in its own format;
// every pay slip printed or saved as one PDF; the receipts exported as a
// workbook or CSV.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "calculo/registros.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QUndoStack;
class ModeloPlanilla;
class FiltroPlanilla;

class VentanaPlanilla : public QWidget {
    Q_OBJECT
public:
    // Rows from which the long tasks show a progress dialog that can be cancelled.
    static constexpr int filasconprogreso = 300;

    explicit VentanaPlanilla(QWidget *parent = nullptr);
    ~VentanaPlanilla() override;

    // Opens the staff `ruta` in place of the one open, once the changes of
    // that one are saved or given up; tells the user when it cannot be read.
    bool abrir(const QString &ruta);
    // Whether a staff is open.
    bool abierta() const;
    QString ruta() const;
    // Whether there are changes not saved.
    bool modificada() const;

    ModeloPlanilla *modelo() const { return modelo_; }
    FiltroPlanilla *filtro() const { return filtro_; }
    QTableView *tabla() const { return tabla_; }
    QUndoStack *deshacer() const { return pila_; }

    // The row of the view `fila` into the data entry window, to be mended.
    void editar(int fila);
    // "Guardar en la planilla": the row `id` takes `datos`, computed again at
    // once. False when the row is not there any more.
    bool guardarfila(std::uint64_t id, const calculo::datosingreso &datos);
    // "Agregar a la planilla" with this staff open: a row at the end.
    void agregarfila(const calculo::datosingreso &datos);
    // Deletes the selected rows (Supr); Ctrl+Z brings them back.
    void borrarfilas();

    // The buttons. Each tells the user in Spanish when something failed; a
    // file is written whole or not at all, also when cancelled.
    void Abrir_Click();
    bool Guardar_Click();
    void Imprimir_Click();
    bool BoletasPdf_Click();
    bool Exportar_Click();

    // The same without a file dialog: what the buttons write into `ruta`.
    // False when it failed or was cancelled; no file is left then.
    bool guardarboletas(const QString &ruta);
    bool exportar(const QString &ruta);

    // Asks whether to save the changes, when there are; false when the user
    // cancels or saving failed. Given up, the staff is read again as saved.
    bool dejarcambios();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostrartotales();
    void unirerrores();
    void actualizartitulo();
    // Runs `paso` for each row, with a progress dialog over many rows; false
    // when cancelled.
    bool recorrer(const QString &titulo, const std::function<bool(int)> &paso);

    ModeloPlanilla *modelo_;
    FiltroPlanilla *filtro_;
    QTableView *tabla_;
    QUndoStack *pila_;
    QLineEdit *nombre_;
    QCheckBox *soloerrores_;
    QPushButton *abrir_, *guardar_, *imprimir_, *boletas_, *exportar_, *borrar_, *deshacer_, *editar_;
    QLabel *recibos_, *errores_, *haberes_, *descuentos_, *liquido_;
};
