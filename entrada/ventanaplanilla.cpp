/*
 * Shows the open staff in a table and keeps its edits undoable. ModeloPlanilla holds the rows and
 * their totals, FiltroPlanilla filters and sorts them for the view, and every row number the view
 * gives is a filter row that must go through mapToSource before it reaches the model. Deletions,
 * replacements and additions go onto a QUndoStack as commands that find their rows by identity,
 * not position, so sorting or other edits in between do not misdirect them. Saving, printing, PDF
 * receipts and export each walk every model row, filtered or not, through recorrer.
 */
#include "entrada/ventanaplanilla.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QUndoStack>
#include <QVBoxLayout>
#include <exception>
#include <sys/stat.h>

#include "archivos/archivoentero.h"
#include "boleta/boleta.h"
#include "comunes/avisos.h"
#include "comunes/diseno.h"
#include "comunes/ventanas.h"
#include "entrada/ingreso.h"
#include "entrada/modeloplanilla.h"
#include "linea/salida.h"
#include "planilla/resumen.h"
#include "planilla/salidacsv.h"
#include "planilla/salidapdf.h"
#include "planilla/salidaxlsx.h"

namespace d = diseno::planilla;
using planillas::filaplanilla;

namespace {

// Builds the QString from the UTF-8 bytes and the exact length of `t`, so an embedded zero byte
// does not cut the text short.
QString texto(const std::string &t) { return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())); }

const QString filtroplanillas =
    QStringLiteral("Planillas (*.csv *.jsonl *.json *.xlsx *.ods);;Todos los archivos (*)");

// Rows between two updates of a progress dialog.
constexpr int filasporpaso = 50;

// --- What Ctrl+Z undoes ------------------------------------------------------

class ComandoBorrar : public QUndoCommand {
public:
    // Sorts the model rows ascending and records each one's position and identity; the row
    // contents are filled in only by redo, when the rows are actually taken out.
    ComandoBorrar(ModeloPlanilla *m, std::vector<int> filas) : m_(m)
    {
        // The ascending order is what lets undo put the rows back one by one at their old
        // positions.
        std::sort(filas.begin(), filas.end());
        for (int f : filas) {
            quitadas_.push_back({f, {}, m->identidad(f)});
        }
        // The count in the undo text is the number of rows handed in, e.g. "borrar 3 filas".
        setText(filas.size() == 1 ? QStringLiteral("borrar una fila")
                                  : QStringLiteral("borrar %1 filas").arg(filas.size()));
    }
    void redo() override
    {
        // Each row is found by its identity, so earlier removals in the same command shifting the
        // positions do not matter; the removed row is kept for undo.
        for (auto i = quitadas_.rbegin(); i != quitadas_.rend(); ++i) {
            i->fila = m_->quitar(m_->filadeidentidad(i->id));
        }
    }
    void undo() override
    {
        // Ascending reinsertion restores each position exactly. With rows 2 and 5 removed, 2 goes
        // back first, so inserting at 5 lands after it, where the row was. The old identity is
        // passed back so later commands still find it.
        for (quitada &q : quitadas_) {
            m_->insertar(q.posicion, q.fila, q.id);
        }
    }

private:
    // One removed row: its model position before removal, its contents (filled by redo) and its
    // identity.
    struct quitada {
        int posicion;
        filaplanilla fila;
        std::uint64_t id;
    };
    ModeloPlanilla *m_;
    std::vector<quitada> quitadas_;
};

// Holds whichever version of the row is not in the model at the moment. Redo and undo both swap it
// with the model's copy, so the same step serves for both.
class ComandoReemplazar : public QUndoCommand {
public:
    ComandoReemplazar(ModeloPlanilla *m, std::uint64_t id, filaplanilla nueva)
        : QUndoCommand(QStringLiteral("modificar una fila")), m_(m), id_(id), otra_(std::move(nueva))
    {
    }
    void redo() override { cambiar(); }
    void undo() override { cambiar(); }

private:
    void cambiar()
    {
        // Looked up by identity on every swap, since sorting or other commands may have moved the
        // row.
        const int i = m_->filadeidentidad(id_);
        filaplanilla actual = m_->fila(i);
        m_->reemplazar(i, std::move(otra_));
        // After the swap `otra_` holds the contents just replaced. The next call, undo or redo,
        // brings them back.
        otra_ = std::move(actual);
    }
    ModeloPlanilla *m_;
    std::uint64_t id_;
    filaplanilla otra_;
};

// Appends one row. Its identity is kept so that undo and later redo act on the same row.
class ComandoAgregar : public QUndoCommand {
public:
    ComandoAgregar(ModeloPlanilla *m, filaplanilla fila)
        : QUndoCommand(QStringLiteral("agregar una fila")), m_(m), fila_(std::move(fila))
    {
    }
    // The first redo passes 0 and gets a new identity. A redo after undo passes the stored one, so
    // commands pushed later that name this row still find it.
    void redo() override { id_ = m_->insertar(m_->rowCount(), fila_, id_); }
    // Removed by identity, not by the last position, since sorting does not move model rows but
    // other commands may have.
    void undo() override { m_->quitar(m_->filadeidentidad(id_)); }

private:
    ModeloPlanilla *m_;
    filaplanilla fila_;
    std::uint64_t id_ = 0;
};

// Receipts handed to it go nowhere.
class ninguno : public liquidar::destino {
public:
    // Both overrides do nothing: guardarboletas hands this object to the PDF writer as its third
    // argument, and whatever reaches it is dropped.
    void recibo(long, const calculo::datosingreso &, const calculo::recibo &) override {}
    void error(long, std::string_view) override {}
};

// Whether `destino`, its links followed, is the very file `ruta` (by another
// name too: a hard link, a symbolic link).
bool mismoarchivo(const QString &destino, const QString &ruta)
{
    // True only when `ruta` is not empty, both paths can be stat'ed and they share device and
    // inode. A destination that does not exist yet fails stat and so never counts as the open
    // staff.
    struct stat a {};
    struct stat b {};
    return !ruta.isEmpty() && ::stat(QFile::encodeName(destino).constData(), &a) == 0 &&
           ::stat(QFile::encodeName(ruta).constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

// Builds the model, the filter over it and the undo stack, then the widgets, their layout, signals
// and shortcuts. It ends with an empty table titled "Planilla".
VentanaPlanilla::VentanaPlanilla(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("planilla"));
    setWindowTitle(QStringLiteral("Planilla"));
    resize(geometria::tamano(d::ancho, d::alto));

    modelo_ = new ModeloPlanilla(this);
    modelo_->setObjectName(QStringLiteral("modeloplanilla"));
    filtro_ = new FiltroPlanilla(this);
    filtro_->setObjectName(QStringLiteral("filtroplanilla"));
    // The table shows the filter, never the model directly; every view row is a filter row.
    filtro_->setSourceModel(modelo_);
    pila_ = new QUndoStack(this);
    pila_->setObjectName(QStringLiteral("deshacerplanilla"));

    // With autoDefault off, a button that takes the focus does not become the default button, so
    // Enter is left to the table's event filter.
    const auto boton = [this](const char *nombre, const QString &rotulo, const QString &ayuda) {
        auto *b = new QPushButton(rotulo, this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setToolTip(ayuda);
        b->setAutoDefault(false);
        return b;
    };
    abrir_ = boton("abrirplanilla", QStringLiteral("&Abrir…"), QStringLiteral("Abre otra planilla (Ctrl+O)"));
    guardar_ = boton("guardarplanilla", QStringLiteral("&Guardar"),
                     QStringLiteral("Guarda la planilla en su archivo, en su formato (Ctrl+S)"));
    imprimir_ = boton("imprimirtodas", QStringLiteral("&Imprimir todas"),
                      QStringLiteral("Imprime la boleta de cada docente, una por página"));
    boletas_ = boton("boletaspdf", QStringLiteral("Guardar boletas en &PDF"),
                     QStringLiteral("Guarda la boleta de cada docente en un solo archivo PDF"));
    exportar_ = boton("exportar", QStringLiteral("E&xportar"),
                      QStringLiteral("Exporta los recibos como libro de cálculo (.xlsx) o CSV"));
    editar_ = boton("editarfila", QStringLiteral("&Modificar fila"),
                    QStringLiteral("Abre la fila en la ventana de ingreso de datos (Enter o doble clic)"));
    borrar_ = boton("borrarfilas", QStringLiteral("&Borrar filas"), QStringLiteral("Borra las filas elegidas (Supr)"));
    deshacer_ = boton("deshacer", QStringLiteral("&Deshacer"), QStringLiteral("Deshace el último cambio (Ctrl+Z)"));
    // Stays disabled until the undo stack reports something to undo (see the canUndoChanged
    // connection).
    deshacer_->setEnabled(false);

    auto *rotulonombre = new QLabel(QStringLiteral("B&uscar docente:"), this);
    rotulonombre->setObjectName(QStringLiteral("rotulonombre"));
    nombre_ = new QLineEdit(this);
    nombre_->setObjectName(QStringLiteral("nombre"));
    nombre_->setClearButtonEnabled(true);
    nombre_->setPlaceholderText(QStringLiteral("Apellido o nombre"));
    nombre_->setToolTip(QStringLiteral("Muestra sólo los docentes cuyo nombre contiene este texto"));
    nombre_->setFixedWidth(geometria::px(d::anchofiltro));
    // The label's mnemonic, Alt+U, puts the focus in the search field.
    rotulonombre->setBuddy(nombre_);
    soloerrores_ = new QCheckBox(QStringLiteral("Sólo &errores"), this);
    soloerrores_->setObjectName(QStringLiteral("soloerrores"));
    soloerrores_->setToolTip(QStringLiteral("Muestra sólo las filas que no dan recibo"));

    tabla_ = new QTableView(this);
    tabla_->setObjectName(QStringLiteral("tabla"));
    tabla_->setAccessibleName(QStringLiteral("Planilla de personal"));
    tabla_->setAccessibleDescription(QStringLiteral("Enter modifica la fila; Supr la borra; Alt+Abajo y Alt+Arriba "
                                                    "ordenan por la columna de la celda actual"));
    tabla_->horizontalHeader()->setToolTip(
        QStringLiteral("Ordena por esta columna (con el teclado: Alt+↓ o Alt+↑ en una celda de la columna)"));
    tabla_->setModel(filtro_);
    tabla_->setSortingEnabled(true);
    // Sorting starts on column 0, ascending; abrir sorts the same way after each file.
    tabla_->sortByColumn(0, Qt::AscendingOrder);
    tabla_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabla_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Cells are never edited in place: rows change only through the undo commands pushed by
    // guardarfila, agregarfila and borrarfilas.
    tabla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabla_->setAlternatingRowColors(true);
    tabla_->setWordWrap(false);
    tabla_->verticalHeader()->hide();
    // Every row one line high: nothing is measured row by row.
    tabla_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A fixed height of the font's line height plus 6 pixels, so no row is measured on its own,
    // which keeps large staffs fast.
    tabla_->verticalHeader()->setDefaultSectionSize(tabla_->fontMetrics().height() + 6);
    tabla_->horizontalHeader()->setStretchLastSection(false);
    // The window sees the table's key presses and focus first: Enter, Supr and Alt+arrows in
    // eventFilter.
    tabla_->installEventFilter(this);

    const auto total = [this](const char *nombre) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nombre));
        // The totals can be selected with the mouse, so their figures can be copied.
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    recibos_ = total("recibos");
    errores_ = total("errores");
    haberes_ = total("totalhaberes");
    descuentos_ = total("totaldescuentos");
    liquido_ = total("totalliquido");

    auto *principal = new QVBoxLayout(this);
    const int m = geometria::px(d::margen);
    principal->setContentsMargins(m, m, m, m);
    principal->setSpacing(geometria::px(d::espacio));
    auto *botones = new QHBoxLayout;
    // Three rows above the table: file actions, then the filters with the row actions, then the
    // table with stretch factor 1 taking any extra height, then the totals.
    for (QPushButton *b : {abrir_, guardar_, imprimir_, boletas_, exportar_}) {
        botones->addWidget(b);
    }
    botones->addStretch();
    principal->addLayout(botones);
    auto *filtros = new QHBoxLayout;
    filtros->addWidget(rotulonombre);
    filtros->addWidget(nombre_);
    filtros->addWidget(soloerrores_);
    filtros->addStretch();
    for (QPushButton *b : {editar_, borrar_, deshacer_}) {
        filtros->addWidget(b);
    }
    principal->addLayout(filtros);
    principal->addWidget(tabla_, 1);
    auto *totales = new QHBoxLayout;
    for (QLabel *l : {recibos_, errores_, haberes_, descuentos_, liquido_}) {
        totales->addWidget(l);
    }
    totales->addStretch();
    principal->addLayout(totales);

    // A row's error takes the place of its three amounts.
    connect(filtro_, &QAbstractItemModel::layoutChanged, this, &VentanaPlanilla::unirerrores);
    // Spans are set by filter row, so any change in which rows are shown, or in their order, needs
    // them laid again.
    connect(filtro_, &QAbstractItemModel::modelReset, this, &VentanaPlanilla::unirerrores);
    connect(filtro_, &QAbstractItemModel::rowsInserted, this, &VentanaPlanilla::unirerrores);
    connect(filtro_, &QAbstractItemModel::rowsRemoved, this, &VentanaPlanilla::unirerrores);
    connect(filtro_, &QAbstractItemModel::dataChanged, this, &VentanaPlanilla::unirerrores);
    // Every keystroke in the search field refilters at once.
    connect(nombre_, &QLineEdit::textChanged, filtro_, &FiltroPlanilla::fijarnombre);
    connect(soloerrores_, &QCheckBox::toggled, filtro_, &FiltroPlanilla::fijarsoloerrores);
    // The model signals after each change to its totals; the labels are rewritten then.
    connect(modelo_, &ModeloPlanilla::totalescambiados, this, &VentanaPlanilla::mostrartotales);
    // The double-clicked index is a filter row; editar maps it to the model.
    connect(tabla_, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { editar(i.row()); });
    connect(abrir_, &QPushButton::clicked, this, &VentanaPlanilla::Abrir_Click);
    connect(guardar_, &QPushButton::clicked, this, &VentanaPlanilla::Guardar_Click);
    connect(imprimir_, &QPushButton::clicked, this, &VentanaPlanilla::Imprimir_Click);
    connect(boletas_, &QPushButton::clicked, this, &VentanaPlanilla::BoletasPdf_Click);
    connect(exportar_, &QPushButton::clicked, this, &VentanaPlanilla::Exportar_Click);
    connect(editar_, &QPushButton::clicked, this, [this] {
        const QModelIndex i = tabla_->currentIndex();
        if (i.isValid()) {
            editar(i.row());
        }
    });
    connect(borrar_, &QPushButton::clicked, this, &VentanaPlanilla::borrarfilas);
    // The button and Ctrl+Z both undo the top command of the same stack.
    connect(deshacer_, &QPushButton::clicked, pila_, &QUndoStack::undo);
    connect(pila_, &QUndoStack::canUndoChanged, deshacer_, &QPushButton::setEnabled);
    // When the stack reaches or leaves its saved state, the asterisk in the title follows.
    connect(pila_, &QUndoStack::cleanChanged, this, &VentanaPlanilla::actualizartitulo);
    connect(new QShortcut(QKeySequence::Undo, this), &QShortcut::activated, pila_, &QUndoStack::undo);
    connect(new QShortcut(QKeySequence::Redo, this), &QShortcut::activated, pila_, &QUndoStack::redo);
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, &VentanaPlanilla::Guardar_Click);
    connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, this, &VentanaPlanilla::Abrir_Click);
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this,
            [this] { nombre_->setFocus(Qt::ShortcutFocusReason); });

    // The focus goes along the rows of buttons, then the filters, then the table.
    QWidget *anterior = abrir_;
    // Chains each widget after the one before, starting from abrir_, so Tab goes through the
    // buttons, the filters, the row buttons and ends in the table.
    for (QWidget *w : std::initializer_list<QWidget *>{guardar_, imprimir_, boletas_, exportar_, nombre_, soloerrores_,
                                                       editar_, borrar_, deshacer_, tabla_}) {
        setTabOrder(anterior, w);
        anterior = w;
    }
    tabla_->setFocus();

    // Fills the labels and the title for the empty state before any file is open.
    mostrartotales();
    actualizartitulo();
}

// Destroys the window while leaving the undo stack, a child, to be deleted after it.
VentanaPlanilla::~VentanaPlanilla()
{
    // The undo stack, a child, says it is clean again as it goes: by then this
    // window is no longer one to retitle.
    pila_->disconnect(this);
}

// Open means the document has a path; it is empty until the first successful abrir.
bool VentanaPlanilla::abierta() const { return !modelo_->documento().ruta().isEmpty(); }
QString VentanaPlanilla::ruta() const { return modelo_->documento().ruta(); }
// Modified is judged by the undo stack, so undoing back to the point of the last save clears the
// asterisk again.
bool VentanaPlanilla::modificada() const { return !pila_->isClean(); }

void VentanaPlanilla::actualizartitulo()
{
    if (!abierta()) {
        setWindowTitle(QStringLiteral("Planilla"));
        return;
    }
    // For example "Planilla — personal.csv*" while changes are unsaved, without the asterisk once
    // saved.
    setWindowTitle(QStringLiteral("Planilla — %1%2").arg(QFileInfo(ruta()).fileName(), modificada() ? "*" : ""));
}

// Clears every span, then joins the amount cells of each visible row in error into one cell that
// shows the error text.
void VentanaPlanilla::unirerrores()
{
    tabla_->clearSpans();
    const int c = modelo_->columnade(ModeloPlanilla::dato::haberes);
    // No amounts column, as before any file is open: nothing to join.
    if (c < 0) {
        return;
    }
    for (int i = 0, n = filtro_->rowCount(); i < n; ++i) {
        // The filter row is mapped to its model row to read the error flag.
        if (modelo_->fila(filtro_->mapToSource(filtro_->index(i, 0)).row()).error) {
            // One row high and three columns wide: the haberes column and the two after it.
            tabla_->setSpan(i, c, 1, 3);
        }
    }
}

// Rewrites the five total labels from the model's totals, in the document's number format.
void VentanaPlanilla::mostrartotales()
{
    const planillas::totalesplanilla &t = modelo_->totales();
    // The decimal separator is the one the open file uses, so totals read like the file's own
    // amounts.
    const char decimal = modelo_->documento().formatonumeros().decimal;
    // A sum past the money range is said as such, never shown wrapped.
    const auto importe = [decimal](calculo::importe v, bool fuera) {
        return fuera ? QStringLiteral("supera el mayor importe") : texto(calculo::textoimporte(v, decimal));
    };
    // What to do, where the line has no room for it.
    const bool fuera = t.haberesfuera || t.descuentosfuera || t.liquidofuera;
    for (QLabel *l : {haberes_, descuentos_, liquido_}) {
        l->setToolTip(fuera ? QStringLiteral("La suma sale del rango de los importes: revisá las filas con importes "
                                             "enormes")
                            : QString());
    }
    recibos_->setText(QStringLiteral("Recibos: %1").arg(t.recibos));
    errores_->setText(QStringLiteral("Filas con errores: %1").arg(t.errores));
    haberes_->setText(QStringLiteral("Total haberes: %1").arg(importe(t.haberes, t.haberesfuera)));
    descuentos_->setText(QStringLiteral("Total descuentos: %1").arg(importe(t.descuentos, t.descuentosfuera)));
    liquido_->setText(QStringLiteral("Líquido a pagar: %1").arg(importe(t.liquido, t.liquidofuera)));
}

// Replaces the open staff with the one at `ruta`. Unsaved changes are settled first, and on
// failure, or when the user cancels, the previous staff stays shown.
bool VentanaPlanilla::abrir(const QString &ruta)
{
    if (!dejarcambios()) {
        return false;
    }
    QString motivo;
    bool cancelado = false;
    std::unique_ptr<QProgressDialog> progreso;
    // The progress dialog is made at the first callback only. Range 0 to 0 shows a busy bar, and
    // it appears after 500 ms, so short reads never show it.
    const auto avance = [&](long filas) {
        if (!progreso) {
            progreso = std::make_unique<QProgressDialog>(QStringLiteral("Leyendo «%1»…").arg(QFileInfo(ruta).fileName()),
                                                         QStringLiteral("Cancelar"), 0, 0, this);
            progreso->setObjectName(QStringLiteral("progreso"));
            progreso->setWindowModality(Qt::WindowModal);
            progreso->setMinimumDuration(500);
        }
        // The value only keeps the bar alive. For a modal dialog setValue processes pending
        // events, which is how a click on Cancel gets noticed.
        progreso->setValue(static_cast<int>(filas % 100));
        // Remembered so that a read stopped by the user gives no warning.
        cancelado = progreso->wasCanceled();
        return !cancelado;
    };
    if (!modelo_->abrir(ruta, motivo, avance)) {
        if (!cancelado) {
            avisos::advertir(this, QStringLiteral("Abrir planilla"), motivo);
        }
        return false;
    }
    // The progress dialog is closed first. The undo history is dropped because its commands name
    // rows of the staff just replaced.
    progreso.reset();
    pila_->clear();
    tabla_->sortByColumn(0, Qt::AscendingOrder);
    // The widths at start; the user may widen any.
    QHeaderView *cabecera = tabla_->horizontalHeader();
    // The docente, base and cargo columns and the three amounts get fixed widths. Any other column
    // gets its header's size hint, but at least two thirds of an amount's width.
    for (int c = 0; c < modelo_->columnCount(); ++c) {
        const ModeloPlanilla::dato dd = modelo_->columna(c);
        if (dd == ModeloPlanilla::dato::docente) {
            cabecera->resizeSection(c, geometria::px(d::anchodocente));
        } else if (dd == ModeloPlanilla::dato::base) {
            cabecera->resizeSection(c, geometria::px(d::anchobase));
        } else if (dd == ModeloPlanilla::dato::cargohoras) {
            cabecera->resizeSection(c, geometria::px(d::anchocargo));
        } else if (dd == ModeloPlanilla::dato::haberes || dd == ModeloPlanilla::dato::descuentos ||
                   dd == ModeloPlanilla::dato::liquido) {
            cabecera->resizeSection(c, geometria::px(d::anchoimporte));
        } else {
            cabecera->resizeSection(c, qMax(cabecera->sectionSizeHint(c), geometria::px(d::anchoimporte) * 2 / 3));
        }
    }
    // The first row starts selected, so Enter and Supr act at once.
    if (modelo_->rowCount() > 0) {
        tabla_->selectRow(0);
    }
    actualizartitulo();
    return true;
}

// A cancelled file dialog returns an empty path, and nothing happens.
void VentanaPlanilla::Abrir_Click()
{
    const QString ruta = avisos::archivoparaabrir(this, QStringLiteral("Abrir planilla"), filtroplanillas);
    if (!ruta.isEmpty()) {
        abrir(ruta);
    }
}

// `fila` is a filter row. An out-of-range value, including -1 from an invalid index, is ignored.
void VentanaPlanilla::editar(int fila)
{
    if (fila < 0 || fila >= filtro_->rowCount()) {
        return;
    }
    const int i = filtro_->mapToSource(filtro_->index(fila, 0)).row();
    const filaplanilla &f = modelo_->fila(i);
    calculo::datosingreso datos;
    std::string mensaje;
    // False when the line could not be read whole. The window still opens with what was read,
    // followed by the warning below.
    const bool entera = modelo_->documento().datos(f, datos, mensaje);
    Ingreso *ingreso = ventanas::ingreso();
    // The identity, not the row number, is passed along: guardarfila looks rows up by identity, so
    // the row is found even after sorting or edits moved it.
    ingreso->editarfila(datos, modelo_->identidad(i),
                        QStringLiteral("Línea %1 de «%2»").arg(f.numero).arg(QFileInfo(ruta()).fileName()));
    ventanas::mostrar(ingreso);
    if (!entera) {
        avisos::advertir(ingreso, QStringLiteral("Modificar fila"),
                         QStringLiteral("La línea %1 no se pudo leer entera; corrija los datos y guárdela en la "
                                        "planilla. %2")
                             .arg(f.numero)
                             .arg(texto(mensaje)));
    }
}

// Turns the entered data into a row that keeps the old line number and pushes it as an undoable
// replacement. False when the row has been deleted meanwhile.
bool VentanaPlanilla::guardarfila(std::uint64_t id, const calculo::datosingreso &datos)
{
    const int i = modelo_->filadeidentidad(id);
    if (i < 0) {
        return false;
    }
    // The current row is also passed to documento().fila, besides its line number.
    pila_->push(new ComandoReemplazar(modelo_, id, modelo_->documento().fila(datos, modelo_->fila(i).numero, &modelo_->fila(i))));
    return true;
}

void VentanaPlanilla::agregarfila(const calculo::datosingreso &datos)
{
    // The new row takes the document's next line number and goes at the end of the model, then the
    // view scrolls to its bottom.
    pila_->push(new ComandoAgregar(modelo_, modelo_->documento().fila(datos, modelo_->documento().siguientenumero())));
    tabla_->scrollToBottom();
}

// Collects the model rows of every selected view row and deletes them in one undoable step, so one
// Ctrl+Z brings them all back.
void VentanaPlanilla::borrarfilas()
{
    std::vector<int> filas;
    for (const QModelIndex &i : tabla_->selectionModel()->selectedRows()) {
        filas.push_back(filtro_->mapToSource(i).row());
    }
    if (filas.empty()) {
        return;
    }
    pila_->push(new ComandoBorrar(modelo_, std::move(filas)));
}

// True only when the staff was written. A file that can be saved is written in place, with
// `destino` left empty; otherwise the user chooses a CSV or JSON Lines file.
bool VentanaPlanilla::Guardar_Click()
{
    if (!abierta()) {
        return false;
    }
    const QString titulo = QStringLiteral("Guardar planilla");
    QString destino;
    if (!modelo_->documento().guardable()) {
        // A workbook is not written back: the staff goes into a CSV beside it.
        QString sugerido = ruta();
        // Swaps the extension: "personal.xlsx" gives "personal.csv". With no dot, lastIndexOf
        // returns -1, left(-1) keeps the whole path, and "personal" gives "personal.csv".
        sugerido = sugerido.left(sugerido.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".csv");
        destino = avisos::archivoparaguardar(
            this, QStringLiteral("Guardar planilla como CSV (el libro de cálculo no se modifica)"), sugerido,
            QStringLiteral("Planillas CSV (*.csv);;JSON Lines (*.jsonl)"));
        if (destino.isEmpty()) {
            return false;
        }
    }
    QString motivo;
    if (!modelo_->documento().guardar(motivo, destino)) {
        avisos::advertir(this, titulo, QStringLiteral("No se guardó la planilla: %1").arg(motivo));
        return false;
    }
    if (!destino.isEmpty()) {
        // From now on the staff is the CSV just written.
        QString otro;
        // The file just written is reread, so the document's path and format become those of the
        // new file. The history goes with the old identities, and the result of the reread is not
        // checked.
        pila_->clear();
        modelo_->abrir(destino, otro);
    }
    // Marks this point as the saved state: the title loses its asterisk, and undoing past it
    // brings it back.
    pila_->setClean();
    actualizartitulo();
    return true;
}

// Calls `paso` on each model row in model order, filtered or not, until it returns false. Returns
// false on such a stop or a cancel, true when every row was done.
bool VentanaPlanilla::recorrer(const QString &titulo, const std::function<bool(int)> &paso)
{
    const int n = modelo_->rowCount();
    std::unique_ptr<QProgressDialog> progreso;
    // Only staffs longer than filasconprogreso rows show a progress dialog; smaller ones run
    // without one.
    if (n > filasconprogreso) {
        progreso = std::make_unique<QProgressDialog>(titulo, QStringLiteral("Cancelar"), 0, n, this);
        progreso->setObjectName(QStringLiteral("progreso"));
        progreso->setWindowModality(Qt::WindowModal);
        progreso->setMinimumDuration(0);
        progreso->setValue(0);
    }
    for (int i = 0; i < n; ++i) {
        // The dialog is updated and checked every 50 rows: with 120 rows, at 0, 50 and 100.
        if (progreso && i % filasporpaso == 0) {
            progreso->setValue(i);
            if (progreso->wasCanceled()) {
                return false;
            }
        }
        if (!paso(i)) {
            return false;
        }
    }
    if (progreso) {
        progreso->setValue(n);
        // The last update also notices a cancel pressed after the last checked step.
        return !progreso->wasCanceled();
    }
    return true;
}

// Writes one page per row that gives a receipt into the PDF at `ruta`, refusing the open staff's
// own file. Rows in error get no page, and the loop stops at the writer's first failure.
bool VentanaPlanilla::guardarboletas(const QString &ruta)
{
    const QString titulo = QStringLiteral("Guardar boletas en PDF");
    if (mismoarchivo(ruta, this->ruta())) {
        avisos::advertir(this, titulo, QStringLiteral("«%1» es la planilla abierta: las boletas no se guardan sobre ella. "
                                                      "Elegí otro nombre.").arg(ruta));
        return false;
    }
    const planillas::documentoplanilla &doc = modelo_->documento();
    ninguno nada;
    auto pdf = std::make_unique<liquidar::destinoplanilla>(ruta, true, nada);
    const bool completo = recorrer(QStringLiteral("Guardando las boletas…"), [&](int i) {
        const filaplanilla &f = modelo_->fila(i);
        if (const auto r = doc.recibo(f)) {
            pdf->recibo(f.numero, {}, *r);
        }
        return pdf->fallo().isEmpty();
    });
    // An incomplete pass with no writer failure can only be a cancel. A failure goes on to the
    // checks below, so the user is told.
    if (!completo && pdf->fallo().isEmpty()) {
        return false;  // cancelled: the temporary file goes with the writer
    }
    // A staff where every row is in error gives no PDF, only a warning.
    if (pdf->paginas() == 0) {
        avisos::advertir(this, titulo, QStringLiteral("Ninguna fila da recibo: no hay boletas que guardar."));
        return false;
    }
    if (!pdf->terminar()) {
        avisos::advertir(this, titulo, QStringLiteral("No se guardaron las boletas en «%1»: %2").arg(ruta, pdf->fallo()));
        return false;
    }
    return true;
}

// Suggests the staff's path with .pdf in place of its extension. A cancelled dialog returns false
// without writing.
bool VentanaPlanilla::BoletasPdf_Click()
{
    if (!abierta()) {
        return false;
    }
    QString sugerido = ruta();
    sugerido = sugerido.left(sugerido.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".pdf");
    const QString destino = avisos::archivoparaguardar(this, QStringLiteral("Guardar boletas en PDF"), sugerido,
                                                       QStringLiteral("Documentos PDF (*.pdf)"));
    return !destino.isEmpty() && guardarboletas(destino);
}

// Writes every row's receipt, or its error, to an .xlsx workbook or a CSV file chosen by the
// suffix in any case. The open staff's own file is refused.
bool VentanaPlanilla::exportar(const QString &ruta)
{
    const QString titulo = QStringLiteral("Exportar");
    if (mismoarchivo(ruta, this->ruta())) {
        avisos::advertir(this, titulo, QStringLiteral("«%1» es la planilla abierta: los recibos no se exportan sobre ella. "
                                                      "Elegí otro nombre.").arg(ruta));
        return false;
    }
    const planillas::documentoplanilla &doc = modelo_->documento();
    const bool identidad = doc.identidadcsv();
    const QString sufijo = QFileInfo(ruta).suffix().toLower();
    // Shared by both formats. After each row `despues` runs, and its false ends the pass as a
    // failed step does.
    const auto recorrerrecibos = [&](liquidar::destino &destino, const std::function<bool()> &despues) {
        return recorrer(QStringLiteral("Exportando los recibos…"), [&](int i) {
            const filaplanilla &f = modelo_->fila(i);
            calculo::datosingreso datos;
            std::string mensaje;
            const auto r = doc.recibo(f);
            // A receipt is written only if the row gives one and its data read whole; otherwise
            // the row goes out as an error with its own message.
            if (r && doc.datos(f, datos, mensaje)) {
                // No writer lets an exception out of this slot.
                try {
                    destino.recibo(f.numero, datos, *r);
                } catch (const std::exception &) {
                    destino.error(f.numero, "Un importe de esta fila sale del rango de los importes al escribirlo");
                }
            } else {
                destino.error(f.numero, f.mensaje);
            }
            return despues();
        });
    };
    if (sufijo == QLatin1String("xlsx")) {
        std::string motivo;
        // The workbook is opened before any row is read, so a path that cannot be written fails
        // before the pass.
        auto libro = liquidar::libroxlsx::abrir(QFile::encodeName(ruta).toStdString(), std::nullopt, motivo, identidad);
        if (!libro) {
            avisos::advertir(this, titulo, QStringLiteral("No se exportó «%1»: %2").arg(ruta, texto(motivo)));
            return false;
        }
        liquidar::resumen resumen;
        // Hands each receipt and error to both the workbook and the summary, so one pass over the
        // rows fills both.
        struct ambos : liquidar::destino {
            liquidar::destino &a, &b;
            ambos(liquidar::destino &x, liquidar::destino &y) : a(x), b(y) {}
            void recibo(long n, const calculo::datosingreso &d, const calculo::recibo &r) override
            {
                a.recibo(n, d, r);
                b.recibo(n, d, r);
            }
            void error(long n, std::string_view m) override
            {
                a.error(n, m);
                b.error(n, m);
            }
        } destino(*libro, resumen);
        // The workbook is written only by terminar, so nothing is flushed between rows.
        if (!recorrerrecibos(destino, [] { return true; })) {
            return false;  // the workbook's temporary file goes with it
        }
        // The workbook is finished together with the summary gathered in the same pass.
        if (!libro->terminar(resumen, motivo)) {
            avisos::advertir(this, titulo, QStringLiteral("No se exportó «%1»: %2").arg(ruta, texto(motivo)));
            return false;
        }
        return true;
    }
    // Any suffix other than xlsx or csv is refused before the file is touched.
    if (sufijo != QLatin1String("csv")) {
        avisos::advertir(this, titulo,
                         QStringLiteral("«%1»: se exporta a un libro de cálculo (.xlsx) o a CSV (.csv)").arg(ruta));
        return false;
    }
    // Opened to replace any existing file. The abrir check below stops on a path that cannot be
    // written.
    archivos::archivoentero archivo(QFile::encodeName(ruta).toStdString(), archivos::existente::reemplazar);
    archivos::resultado r = archivo.abrir();
    if (!r.bien()) {
        avisos::advertir(this, titulo, QStringLiteral("No se exportó «%1»: %2").arg(ruta, texto(r.motivo)));
        return false;
    }
    // The CSV text gathers in memory and goes to the file in blocks. vaciar writes what has
    // gathered and empties the buffer, and its false stops the pass.
    liquidar::volcado reunido(nullptr);
    liquidar::destinocsv csv(reunido, doc.formatonumeros(), identidad);
    const auto vaciar = [&] {
        const bool bien = archivo.escribir(reunido.reunido());
        reunido.descartar();
        return bien;
    };
    // Thanks to the ||, vaciar runs only once the buffer reaches 1 << 20, i.e. 1,048,576, so a
    // large staff is written in blocks of about that size.
    const bool completo = recorrerrecibos(csv, [&] { return reunido.reunido().size() < (1u << 20) || vaciar(); });
    // An incomplete pass with no error number on the file was a cancel. A write error goes on, so
    // terminar's result decides what the user is told.
    if (!completo && archivo.numeroerror() == 0) {
        return false;  // cancelled: the temporary file goes
    }
    // Writes whatever is left in the buffer before the file is finished.
    vaciar();
    r = archivo.terminar();
    if (!r.bien()) {
        avisos::advertir(this, titulo, QStringLiteral("No se exportó «%1»: %2").arg(ruta, texto(r.motivo)));
        return false;
    }
    return true;
}

bool VentanaPlanilla::Exportar_Click()
{
    if (!abierta()) {
        return false;
    }
    QString sugerido = ruta();
    // "personal.csv" gives "personal-recibos.xlsx"; with no dot the whole path is kept before the
    // suffix.
    sugerido = sugerido.left(sugerido.lastIndexOf(QLatin1Char('.'))) + QStringLiteral("-recibos.xlsx");
    const QString destino = avisos::archivoparaguardar(
        this, QStringLiteral("Exportar"), sugerido,
        QStringLiteral("Libro de cálculo (*.xlsx);;CSV (*.csv)"));
    return !destino.isEmpty() && exportar(destino);
}

// Prints one receipt per page for every row that gives one, after the print dialog.
void VentanaPlanilla::Imprimir_Click()
{
    if (!abierta()) {
        return;
    }
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setPageLayout(boleta::disenopagina());
    impresora.setDocName(boleta::titulodocumento);
    QPrintDialog dialogo(&impresora, this);
    dialogo.setWindowTitle(QStringLiteral("Imprimir todas las boletas"));
    // A test drives the window without a dialog waiting for a user.
    if (avisos::enprueba() || dialogo.exec() != QDialog::Accepted) {
        return;
    }
    QPainter pintor;
    bool primera = true;
    const planillas::documentoplanilla &doc = modelo_->documento();
    recorrer(QStringLiteral("Imprimiendo las boletas…"), [&](int i) {
        const auto r = doc.recibo(modelo_->fila(i));
        if (!r) {
            return true;
        }
        // The painter starts only at the first receipt, so a staff with every row in error starts
        // no print job. A later receipt opens a new page, and a failed begin or newPage stops the
        // pass.
        if (primera) {
            if (!pintor.begin(&impresora)) {
                return false;
            }
            primera = false;
        } else if (!impresora.newPage()) {
            return false;
        }
        boleta::dibujar(pintor, *r);
        return true;
    });
    // Ended only if it began, that is, if at least one receipt was printed.
    if (pintor.isActive()) {
        pintor.end();
    }
}

// Settles unsaved changes before the staff is replaced or the window closes. True means go on,
// which is the case when nothing changed, after a successful save, or after discarding.
bool VentanaPlanilla::dejarcambios()
{
    if (!modificada()) {
        return true;
    }
    const QMessageBox::StandardButton b = avisos::preguntar(
        this, QStringLiteral("Planilla"),
        QStringLiteral("La planilla «%1» tiene cambios sin guardar. ¿Guardarlos?").arg(QFileInfo(ruta()).fileName()),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (b == QMessageBox::Save) {
        // A save that fails, or whose CSV dialog is cancelled, returns false and so stops what was
        // asked.
        return Guardar_Click();
    }
    if (b == QMessageBox::Discard) {
        // Discarding drops the history and rereads the file, so the table again matches what is on
        // disk.
        pila_->clear();
        QString motivo;
        modelo_->abrir(ruta(), motivo);
        return true;
    }
    return false;
}

void VentanaPlanilla::closeEvent(QCloseEvent *event)
{
    // A refused close leaves the window open with its changes.
    if (!dejarcambios()) {
        event->ignore();
        return;
    }
    event->accept();
}

// Filters the table's events: focus with nothing selected, Alt+Down and Alt+Up to sort, Enter to
// edit, Supr to delete. Everything else goes on as usual.
bool VentanaPlanilla::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == tabla_ && evento->type() == QEvent::FocusIn && filtro_->rowCount() > 0 &&
        !tabla_->selectionModel()->hasSelection()) {
        // The table taken with nothing chosen (the rows chosen were filtered
        // away): its current row, or the first, is chosen, so that Supr and
        // Enter act on what is seen.
        QModelIndex i = tabla_->currentIndex();
        // With no current cell, the first visible row is selected.
        if (!i.isValid()) {
            i = filtro_->index(0, 0);
        }
        tabla_->selectionModel()->setCurrentIndex(
            i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    if (objeto == tabla_ && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if ((tecla->modifiers() & Qt::AltModifier) != 0 &&
            (tecla->key() == Qt::Key_Down || tecla->key() == Qt::Key_Up)) {
            // Sorting without the mouse: by the column of the current cell.
            const QModelIndex actual = tabla_->currentIndex();
            // With no current cell the column already sorted is kept, so only the direction
            // changes.
            const int c = actual.isValid() ? actual.column() : tabla_->horizontalHeader()->sortIndicatorSection();
            tabla_->sortByColumn(c, tecla->key() == Qt::Key_Down ? Qt::AscendingOrder : Qt::DescendingOrder);
            // Sorting may move the current row out of sight; it is scrolled back into view.
            tabla_->scrollTo(tabla_->currentIndex());
            return true;
        }
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            // An invalid current index gives row -1, which editar ignores.
            editar(tabla_->currentIndex().row());
            return true;
        }
        if (tecla->key() == Qt::Key_Delete) {
            // Deletes every selected row, not only the current one.
            borrarfilas();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}
