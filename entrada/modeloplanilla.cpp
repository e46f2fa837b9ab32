/*
 * A table model over a staff document, with a filtering and sorting proxy on top. abrir reads a
 * file into a separate document and swaps it in only when reading succeeds; it then chooses the
 * columns and gives every row an id from a running counter, so a row can be found again after rows
 * are inserted, removed or sorted. reemplazar, insertar and quitar keep the rows, ids_ and the
 * totals in step and emit the Qt signals a view needs. FiltroPlanilla matches names without
 * accents or case, can show only rows in error, and sorts through menor rather than through the
 * displayed text.
 */
#include "entrada/modeloplanilla.h"

#include <QApplication>
#include <QColor>
#include <QStyle>

namespace {

// The size is passed explicitly, so the whole std::string is converted, including any null bytes
// inside it.
QString texto(const std::string &t) { return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())); }

// ninguna, and any value the switch does not name, gives an empty string.
QString textobase(calculo::basecalculo b)
{
    switch (b) {
    case calculo::basecalculo::cargo:
        return QStringLiteral("Cargo");
    case calculo::basecalculo::horasmedio:
        return QStringLiteral("Hs. N. Medio");
    case calculo::basecalculo::horassup:
        return QStringLiteral("Hs. N. Superior");
    case calculo::basecalculo::ninguna:
        break;
    }
    return {};
}

// A name as it is looked for: without accents or case, so that "gomez"
// finds "Gómez" and "muller" finds "Müller".
QString parabuscar(const QString &t)
{
    QString r;
    r.reserve(t.size());
    // Form D splits an accented letter into its base letter and a combining mark, for example "ó"
    // into "o" plus an acute accent. Dropping the non-spacing marks and case folding what is left
    // turns "Gómez" into "gomez".
    for (const QChar c : t.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing) {
            r += c.toCaseFolded();
        }
    }
    return r;
}

// These are the three amount columns. They are right-aligned unless the row is in error, and they
// sort with rows in error first.
bool esimporte(ModeloPlanilla::dato d)
{
    return d == ModeloPlanilla::dato::haberes || d == ModeloPlanilla::dato::descuentos ||
           d == ModeloPlanilla::dato::liquido;
}

// A row in error: a pale red behind dark red text, and the warning sign.
const QColor fondoerror{255, 228, 225};
const QColor textoerror{139, 0, 0};

}  // namespace

ModeloPlanilla::ModeloPlanilla(QObject *parent) : QAbstractTableModel(parent)
{
    // The decimal mark is read here once, from the document the model was built with.
    decimal_ = doc_.formatonumeros().decimal;
}

bool ModeloPlanilla::abrir(const QString &ruta, QString &motivo, const std::function<bool(long)> &avance)
{
    // Reading into a separate document means a failed open leaves the current rows, columns and
    // ids as they were; motivo carries the reason.
    planillas::documentoplanilla nuevo;
    if (!nuevo.abrir(ruta, motivo, avance)) {
        return false;
    }
    beginResetModel();
    doc_ = std::move(nuevo);
    // A document gets 7 columns, or 11 when it has identity data, because the four identity
    // columns go between cargohoras and the amounts.
    columnas_ = {dato::linea, dato::docente, dato::base, dato::cargohoras};
    if (doc_.identidad()) {
        columnas_.insert(columnas_.end(), {dato::periodo, dato::legajo, dato::cuil, dato::escuela});
    }
    columnas_.insert(columnas_.end(), {dato::haberes, dato::descuentos, dato::liquido});
    // Ids continue from proximo_, so an id used by an earlier file is never given out again. For
    // example, after ids 1 to 5, a file with three rows gets 6, 7 and 8.
    ids_.resize(doc_.filas().size());
    for (std::uint64_t &id : ids_) {
        id = proximo_++;
    }
    sumar();
    endResetModel();
    return true;
}

// Returns -1 when the column is not shown, such as periodo in a document without identity data.
int ModeloPlanilla::columnade(dato d) const
{
    for (std::size_t i = 0; i < columnas_.size(); ++i) {
        if (columnas_[i] == d) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int ModeloPlanilla::filadeidentidad(std::uint64_t id) const
{
    // Returns -1 when no row has that id any more, for example after quitar removed it.
    for (std::size_t i = 0; i < ids_.size(); ++i) {
        if (ids_[i] == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ModeloPlanilla::sumar()
{
    // The totals are recomputed from the whole document; the signal lets whatever shows the totals
    // refresh.
    totales_ = doc_.totales();
    emit totalescambiados();
}

// i must be an existing row. ids_ is not touched, so the row keeps its id.
void ModeloPlanilla::reemplazar(int i, planillas::filaplanilla f)
{
    doc_.filas()[static_cast<std::size_t>(i)] = std::move(f);
    // A mended row may bring the identity columns.
    if (doc_.identidad() && columnade(dato::periodo) < 0) {
        // The four new columns go right after cargohoras, which is where abrir places them. With
        // cargohoras at 3, c is 4 and the columns are 4 to 7.
        const int c = columnade(dato::cargohoras) + 1;
        beginInsertColumns({}, c, c + 3);
        columnas_.insert(columnas_.begin() + c, {dato::periodo, dato::legajo, dato::cuil, dato::escuela});
        endInsertColumns();
    }
    // The whole row is signalled, including any columns just inserted.
    emit dataChanged(index(i, 0), index(i, columnCount() - 1));
    sumar();
}

std::uint64_t ModeloPlanilla::insertar(int i, planillas::filaplanilla f, std::uint64_t id)
{
    // An id of 0 asks for a new id. A nonzero id is kept, so a row taken out by quitar can go back
    // under the id it had.
    if (id == 0) {
        id = proximo_++;
    }
    beginInsertRows({}, i, i);
    doc_.filas().insert(doc_.filas().begin() + i, std::move(f));
    ids_.insert(ids_.begin() + i, id);
    endInsertRows();
    // If this row gave the document identity data, calling reemplazar with the same row adds the
    // four columns and signals the row again; that also runs sumar, so the totals are summed twice
    // in this case.
    if (doc_.identidad() && columnade(dato::periodo) < 0) {
        reemplazar(i, doc_.filas()[static_cast<std::size_t>(i)]);
    }
    sumar();
    return id;
}

// i must be an existing row. The row is moved out and returned, and its entry in ids_ is erased
// with it so positions stay aligned.
planillas::filaplanilla ModeloPlanilla::quitar(int i)
{
    beginRemoveRows({}, i, i);
    planillas::filaplanilla f = std::move(doc_.filas()[static_cast<std::size_t>(i)]);
    doc_.filas().erase(doc_.filas().begin() + i);
    ids_.erase(ids_.begin() + i);
    endRemoveRows();
    sumar();
    return f;
}

int ModeloPlanilla::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(doc_.filas().size());
}

int ModeloPlanilla::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columnas_.size());
}

QString ModeloPlanilla::importe(calculo::importe v) const { return texto(calculo::textoimporte(v, decimal_)); }

QVariant ModeloPlanilla::data(const QModelIndex &index, int role) const
{
    // An index outside the rows or columns gets an empty QVariant instead of reaching fila.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
        return {};
    }
    const planillas::filaplanilla &f = fila(index.row());
    const dato d = columna(index.column());
    switch (role) {
    case Qt::DisplayRole:
        switch (d) {
        case dato::linea:
            return QString::number(f.numero);
        case dato::docente:
            return texto(f.docente);
        case dato::base:
            return textobase(f.base);
        case dato::cargohoras:
            return texto(f.cargohoras);
        case dato::periodo:
            return texto(f.periodo);
        case dato::legajo:
            return texto(f.legajo);
        case dato::cuil:
            return texto(f.cuil);
        case dato::escuela:
            return texto(f.escuela);
        case dato::haberes:
            // For a row in error, the message takes the haberes cell and the other two amounts are
            // left blank.
            return f.error ? QStringLiteral("Error: %1").arg(texto(f.mensaje)) : importe(f.haberes);
        case dato::descuentos:
            return f.error ? QString() : importe(f.descuentos);
        case dato::liquido:
            return f.error ? QString() : importe(f.liquido);
        }
        break;
    // For sorting, line numbers and amounts are given as integers, amounts in ten-thousandths, so
    // 999,99 comes before 1.000,50. Every other column falls back to its displayed text.
    case rolorden:
        switch (d) {
        case dato::linea:
            return static_cast<qlonglong>(f.numero);
        case dato::haberes:
            return static_cast<qlonglong>(f.haberes.diezmilesimos());
        case dato::descuentos:
            return static_cast<qlonglong>(f.descuentos.diezmilesimos());
        case dato::liquido:
            return static_cast<qlonglong>(f.liquido.diezmilesimos());
        default:
            return data(index, Qt::DisplayRole);
        }
    case Qt::TextAlignmentRole:
        // A row in error shows its message left-aligned.
        if (esimporte(d) && !f.error) {
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        }
        if (d == dato::linea) {
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        }
        break;
    case Qt::DecorationRole:
        if (f.error && d == dato::haberes) {
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        }
        break;
    case Qt::BackgroundRole:
        if (f.error) {
            return fondoerror;
        }
        break;
    case Qt::ForegroundRole:
        if (f.error) {
            return textoerror;
        }
        break;
    case Qt::ToolTipRole:
        if (f.error) {
            return texto(f.mensaje);
        }
        break;
    default:
        break;
    }
    return {};
}

QVariant ModeloPlanilla::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and roles other than display get the base class defaults.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (columna(section)) {
    case dato::linea:
        return QStringLiteral("Línea");
    case dato::docente:
        return QStringLiteral("Docente");
    case dato::base:
        return QStringLiteral("Base");
    case dato::cargohoras:
        return QStringLiteral("Cargo u horas");
    case dato::periodo:
        return QStringLiteral("Período");
    case dato::legajo:
        return QStringLiteral("Legajo");
    case dato::cuil:
        return QStringLiteral("CUIL");
    case dato::escuela:
        return QStringLiteral("Escuela");
    case dato::haberes:
        return QStringLiteral("Total haberes");
    case dato::descuentos:
        return QStringLiteral("Total descuentos");
    case dato::liquido:
        return QStringLiteral("Líquido a pagar");
    }
    return {};
}

// Compares row a with row b on column c; FiltroPlanilla::lessThan calls it with source rows.
bool ModeloPlanilla::menor(int a, int b, int c) const
{
    const planillas::filaplanilla &x = fila(a);
    const planillas::filaplanilla &y = fila(b);
    const auto portexto = [](const std::string &s, const std::string &t) {
        return QString::localeAwareCompare(texto(s), texto(t)) < 0;
    };
    // Rows in error come before every amount.
    const auto porimporte = [&x, &y](calculo::importe u, calculo::importe v) {
        if (x.error != y.error) {
            return x.error;
        }
        return !x.error && u < v;
    };
    switch (columna(c)) {
    case dato::linea:
        return x.numero < y.numero;
    case dato::docente:
        return portexto(x.docente, y.docente);
    case dato::base:
        return static_cast<int>(x.base) < static_cast<int>(y.base);
    case dato::cargohoras:
        return portexto(x.cargohoras, y.cargohoras);
    // The text from the fourth character on is placed first. For example, "03/2024" becomes
    // "202403/2024" and "12/2023" becomes "202312/2023", so the year decides before the month. A
    // period shorter than three characters contributes an empty prefix.
    case dato::periodo:
        return x.periodo.substr(std::min<std::size_t>(3, x.periodo.size())) + x.periodo <
               y.periodo.substr(std::min<std::size_t>(3, y.periodo.size())) + y.periodo;
    case dato::legajo:
        // Legajo and CUIL compare byte by byte, not as numbers, so "10" sorts before "9".
        return x.legajo < y.legajo;
    case dato::cuil:
        return x.cuil < y.cuil;
    case dato::escuela:
        return portexto(x.escuela, y.escuela);
    case dato::haberes:
        return porimporte(x.haberes, y.haberes);
    case dato::descuentos:
        return porimporte(x.descuentos, y.descuentos);
    case dato::liquido:
        return porimporte(x.liquido, y.liquido);
    }
    return false;
}

FiltroPlanilla::FiltroPlanilla(QObject *parent) : QSortFilterProxyModel(parent)
{
    setSortRole(ModeloPlanilla::rolorden);
}

void FiltroPlanilla::fijarnombre(const QString &texto)
{
    // The search text is trimmed and normalized the same way as the names in filterAcceptsRow. An
    // empty text accepts every name.
    nombre_ = parabuscar(texto.trimmed());
    // Runs filterAcceptsRow again over every row without resorting.
    invalidateRowsFilter();
}

void FiltroPlanilla::fijarsoloerrores(bool solo)
{
    soloerrores_ = solo;
    invalidateRowsFilter();
}

bool FiltroPlanilla::filterAcceptsRow(int fila, const QModelIndex &padre) const
{
    if (padre.isValid()) {
        return false;
    }
    const auto *m = static_cast<const ModeloPlanilla *>(sourceModel());
    const planillas::filaplanilla &f = m->fila(fila);
    // A row must pass both the error filter and the name filter.
    if (soloerrores_ && !f.error) {
        return false;
    }
    // Each name is normalized again on every call.
    return nombre_.isEmpty() || parabuscar(texto(f.docente)).contains(nombre_);
}

bool FiltroPlanilla::lessThan(const QModelIndex &a, const QModelIndex &b) const
{
    const auto *m = static_cast<const ModeloPlanilla *>(sourceModel());
    // Sorting compares within a single column, so the column of a is used for both indexes.
    return m->menor(a.row(), b.row(), a.column());
}
