// The rows of an open staff as a table: one row an input row, with its
// line, teacher, basis, position or hours, the identity columns when the file
// has them, and its three totals or its error. The filter and the order of
// the "Planilla" window sit on top of it.
#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <cstdint>
#include <vector>

#include "entrada/documentoplanilla.h"

class ModeloPlanilla : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class dato { linea, docente, base, cargohoras, periodo, legajo, cuil, escuela, haberes, descuentos, liquido };
    // The amounts as ten-thousandths of a peso, the line as a number: what
    // the order compares.
    static constexpr int rolorden = Qt::UserRole;

    explicit ModeloPlanilla(QObject *parent = nullptr);

    // Reads and computes the staff in `ruta` (see documentoplanilla::abrir);
    // the table shows it once read. False with the reason, the table as it was.
    bool abrir(const QString &ruta, QString &motivo, const std::function<bool(long)> &avance = {});

    planillas::documentoplanilla &documento() { return doc_; }
    const planillas::documentoplanilla &documento() const { return doc_; }

    const planillas::filaplanilla &fila(int i) const { return doc_.filas()[static_cast<std::size_t>(i)]; }
    dato columna(int c) const { return columnas_[static_cast<std::size_t>(c)]; }
    int columnade(dato d) const;

    // Rows by their identity, which lasts while the staff is open whatever
    // is added or taken away: -1 when the row is not there any more.
    std::uint64_t identidad(int i) const { return ids_[static_cast<std::size_t>(i)]; }
    int filadeidentidad(std::uint64_t id) const;

    // Changes to the rows. Each keeps the totals exact.
    void reemplazar(int i, planillas::filaplanilla f);
    // Puts `f` at row `i` with identity `id` (0: a new one); returns the identity.
    std::uint64_t insertar(int i, planillas::filaplanilla f, std::uint64_t id = 0);
    planillas::filaplanilla quitar(int i);

    const planillas::totalesplanilla &totales() const { return totales_; }

    // Whether row `a` comes before row `b` by column `c`.
    bool menor(int a, int b, int c) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    void totalescambiados();

private:
    void sumar();
    QString importe(calculo::importe v) const;

    planillas::documentoplanilla doc_;
    std::vector<dato> columnas_;
    std::vector<std::uint64_t> ids_;
    std::uint64_t proximo_ = 1;
    planillas::totalesplanilla totales_;
    char decimal_ = ',';
};

// The order and the filter of the window: a text in the teacher's name (any
// case, with or without accents), and only the rows in error.
class FiltroPlanilla : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit FiltroPlanilla(QObject *parent = nullptr);
    void fijarnombre(const QString &texto);
    void fijarsoloerrores(bool solo);

protected:
    bool filterAcceptsRow(int fila, const QModelIndex &padre) const override;
    bool lessThan(const QModelIndex &a, const QModelIndex &b) const override;

private:
    QString nombre_;
    bool soloerrores_ = false;
};
