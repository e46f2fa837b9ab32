/*
 * Shows the computed receipt next to the amounts the user types from the official one, line by
 * line, with the difference and whether each line and the net pay agree. ponerdatos keeps the
 * input data and ponerrecibo the receipt; reconstruir builds one row per comparison row, each with
 * a QLineEdit named "cobrado_" plus its code, whose edits call actualizar to compare again and
 * recolour the table. The "¿Por qué no coincide?" button runs calculo::diagnosticar on the input
 * data and lists candidate changes, and mostrarcandidato shows the receipt each one gives.
 * agregados_ keeps codes added by hand across rebuilds, buscados_ and diagnostico_ let causa reuse
 * a search while the amounts stay the same, and llenando_ stops actualizar while rows are half
 * built.
 */
#include "recibo/comparacion.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "archivos/archivoentero.h"
#include "boleta/boleta.h"
#include "comunes/apariencia.h"
#include "comunes/avisos.h"
#include "comunes/geometria.h"
#include "recibo/medidas.h"
#include "regional/regional.h"

namespace {

// Column indexes of tabla, in the order of the six header labels set in the constructor;
// colcobrado holds a QLineEdit cell widget, not an item.
enum columnatabla { colcodigo, colconcepto, colcalculado, colcobrado, coldiferencia, colestado };

// A row that agrees, one that does not, and a box that is not an amount:
// each has its icon and its words as well as its colour.
const QColor fondocoincide(222, 245, 222);
// Background of a row that is not an amount or does not agree, and of the net-pay label when any
// amount disagrees.
const QColor fondonocoincide(255, 214, 214);
// Text colour of every cell in a row where f.discrepa() holds, and of the net-pay label when some
// amount disagrees.
const QColor textonocoincide(160, 0, 0);

// Uses the view's explicit size, so the view needs no terminating null.
QString texto(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The amount as calculo::textoimporte writes it with the decimal separator of the regional format,
// after a "$ " prefix.
QString pesos(calculo::importe valor, char decimal)
{
    return QStringLiteral("$ ") + texto(calculo::textoimporte(valor, decimal));
}

// Only ItemIsEnabled is set, so the item can be neither selected nor edited; amounts are typed in
// the cell widgets. The default alignment is for text; callers pass right alignment for codes and
// amounts.
QTableWidgetItem *celda(const QString &t, Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *c = new QTableWidgetItem(t);
    c->setFlags(Qt::ItemIsEnabled);
    c->setTextAlignment(alineacion);
    return c;
}

}  // namespace

// Qt::Window makes this a window of its own even with a parent. formato_ is read from the current
// locale here and again in each ponerrecibo.
Comparacion::Comparacion(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("comparacion"));
    setWindowTitle(QStringLiteral("Comparar con lo cobrado"));
    setFont(apariencia::fuentebase());
    resize(geometria::tamano(medidas::comparacionancho, medidas::comparacionalto));
    formato_ = regional::formato(QLocale());

    auto *capas = new QVBoxLayout(this);
    encabezado = new QLabel(this);
    encabezado->setObjectName(QStringLiteral("encabezado"));
    encabezado->setWordWrap(true);
    capas->addWidget(encabezado);

    auto *ayuda = new QLabel(QStringLiteral("Escribí en «Cobrado» cada importe del recibo oficial, como figura en él "
                                            "(con centavos). Una caja vacía no se compara."),
                             this);
    ayuda->setWordWrap(true);
    capas->addWidget(ayuda);
    auto *aviso = new QLabel(boleta::avisonooficial, this);
    aviso->setObjectName(QStringLiteral("avisooficial"));
    aviso->setWordWrap(true);
    capas->addWidget(aviso);

    // Six columns, one for each value of columnatabla.
    tabla = new QTableWidget(0, 6, this);
    tabla->setObjectName(QStringLiteral("tabla"));
    tabla->setAccessibleName(QStringLiteral("Comparación con lo cobrado"));
    tabla->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Concepto"),
                                      QStringLiteral("Calculado"), QStringLiteral("Cobrado"),
                                      QStringLiteral("Diferencia"), QStringLiteral("Estado")});
    tabla->verticalHeader()->hide();
    // With no selection and no focus on the table itself, keyboard focus stays in the amount
    // boxes.
    tabla->setSelectionMode(QAbstractItemView::NoSelection);
    tabla->setFocusPolicy(Qt::NoFocus);
    // Tab and Enter go from one amount box to the next (eventFilter), not
    // from cell to cell.
    tabla->setTabKeyNavigation(false);
    // As many columns get a width as medidas::comparacioncolumnas has entries, each scaled through
    // geometria::px.
    for (std::size_t i = 0; i < medidas::comparacioncolumnas.size(); ++i) {
        tabla->setColumnWidth(static_cast<int>(i), geometria::px(medidas::comparacioncolumnas[i]));
    }
    tabla->horizontalHeader()->setStretchLastSection(true);

    // "¿Por qué no coincide?": the candidates, and the receipt of the one chosen.
    panelporque = new QWidget(this);
    panelporque->setObjectName(QStringLiteral("panelporque"));
    auto *capasporque = new QVBoxLayout(panelporque);
    capasporque->setContentsMargins(0, 0, 0, 0);
    resultadoporque = new QLabel(panelporque);
    resultadoporque->setObjectName(QStringLiteral("resultadoporque"));
    resultadoporque->setWordWrap(true);
    capasporque->addWidget(resultadoporque);
    auto *lado = new QHBoxLayout;
    candidatos = new QListWidget(panelporque);
    candidatos->setObjectName(QStringLiteral("candidatos"));
    candidatos->setAccessibleName(QStringLiteral("Datos con los que coincidiría"));
    candidatos->setWordWrap(true);
    // Five columns, filled by index 0 to 4 in mostrarcandidato: code, concept, computed, with the
    // change, paid.
    recibocandidato = new QTableWidget(0, 5, panelporque);
    recibocandidato->setObjectName(QStringLiteral("recibocandidato"));
    recibocandidato->setAccessibleName(QStringLiteral("Recibo con los datos elegidos"));
    recibocandidato->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Concepto"),
                                                QStringLiteral("Calculado"), QStringLiteral("Con el cambio"),
                                                QStringLiteral("Cobrado")});
    recibocandidato->verticalHeader()->hide();
    recibocandidato->setSelectionMode(QAbstractItemView::NoSelection);
    recibocandidato->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (std::size_t i = 0; i < medidas::comparacioncolumnascandidato.size(); ++i) {
        recibocandidato->setColumnWidth(static_cast<int>(i), geometria::px(medidas::comparacioncolumnascandidato[i]));
    }
    recibocandidato->horizontalHeader()->setStretchLastSection(true);
    lado->addWidget(candidatos, 4);
    lado->addWidget(recibocandidato, 5);
    capasporque->addLayout(lado, 1);
    // Hidden until porque_Click shows it.
    panelporque->hide();
    // Choosing another candidate redraws the receipt beside the list through mostrarcandidato.
    connect(candidatos, &QListWidget::currentRowChanged, this, &Comparacion::candidatos_Change);

    auto *division = new QSplitter(Qt::Vertical, this);
    division->setChildrenCollapsible(false);
    division->addWidget(tabla);
    division->addWidget(panelporque);
    // The table takes three parts of the height and the panel two.
    division->setStretchFactor(0, 3);
    division->setStretchFactor(1, 2);
    capas->addWidget(division, 1);

    diferencialiquido = new QLabel(this);
    diferencialiquido->setObjectName(QStringLiteral("diferencialiquido"));
    QFont grande = font();
    // The net-pay line is 1.3 times the base point size, in bold.
    grande.setPointSizeF(font().pointSizeF() * 1.3);
    grande.setBold(true);
    diferencialiquido->setFont(grande);
    // Without an automatic background the Window colour that actualizar sets in the palette would
    // not be painted.
    diferencialiquido->setAutoFillBackground(true);
    diferencialiquido->setMargin(4);
    capas->addWidget(diferencialiquido);

    auto *agregar = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Có&digo que el recibo oficial tiene y este no:"), this);
    codigonuevo = new QLineEdit(this);
    codigonuevo->setObjectName(QStringLiteral("codigonuevo"));
    codigonuevo->setMaxLength(8);
    codigonuevo->setPlaceholderText(QStringLiteral("078"));
    rotulo->setBuddy(codigonuevo);
    agregarcodigo = new QPushButton(QStringLiteral("&Agregar código"), this);
    agregarcodigo->setObjectName(QStringLiteral("agregarcodigo"));
    agregar->addWidget(rotulo);
    agregar->addWidget(codigonuevo);
    agregar->addWidget(agregarcodigo);
    agregar->addStretch(1);
    capas->addLayout(agregar);
    connect(agregarcodigo, &QPushButton::clicked, this, &Comparacion::agregarcodigo_Click);
    // Enter in the code box does the same as the button.
    connect(codigonuevo, &QLineEdit::returnPressed, this, &Comparacion::agregarcodigo_Click);

    auto *botones = new QHBoxLayout;
    porque = new QPushButton(QStringLiteral("¿&Por qué no coincide?"), this);
    porque->setObjectName(QStringLiteral("porque"));
    porque->setToolTip(QStringLiteral("Busca los datos con los que el recibo cobrado sale exacto: un dato distinto, "
                                      "o dos"));
    connect(porque, &QPushButton::clicked, this, &Comparacion::porque_Click);
    botones->addWidget(porque);
    imprimirreclamo = new QPushButton(QStringLiteral("&Imprimir reclamo"), this);
    imprimirreclamo->setObjectName(QStringLiteral("imprimirreclamo"));
    imprimirreclamo->setToolTip(QStringLiteral("Imprime el pedido de revisión con los importes que no coinciden"));
    guardarpdf = new QPushButton(QStringLiteral("&Guardar reclamo en PDF"), this);
    guardarpdf->setObjectName(QStringLiteral("guardarreclamo"));
    cerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    cerrar->setObjectName(QStringLiteral("cerrar"));
    botones->addStretch(1);
    botones->addWidget(imprimirreclamo);
    botones->addWidget(guardarpdf);
    botones->addWidget(cerrar);
    capas->addLayout(botones);
    connect(imprimirreclamo, &QPushButton::clicked, this, &Comparacion::imprimirreclamo_Click);
    connect(guardarpdf, &QPushButton::clicked, this, &Comparacion::guardarreclamo_Click);
    // Close and Escape only hide the window, so typed amounts and added codes remain for the next
    // time it is shown.
    connect(cerrar, &QPushButton::clicked, this, &QWidget::hide);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::hide);

    // Builds the first rows with no typed amounts, compared against recibo_ as it is before any
    // ponerrecibo.
    reconstruir({});
}

// cobrado is dropped from the copy because buscar fills it with the amounts read from the table.
// The old diagnosis and buscados_ are cleared so the next causa searches again, and the panel is
// hidden since its candidates came from the old data.
void Comparacion::ponerdatos(const calculo::datosingreso &d)
{
    datos_ = d;
    datos_->cobrado.reset();
    diagnostico_ = {};
    buscados_.clear();
    panelporque->hide();
}

// The typed amounts are read before recibo_ changes and passed to reconstruir, so a recomputed
// receipt keeps what the user typed. The title is HTML, so each value is escaped; period and post
// appear only when not empty.
void Comparacion::ponerrecibo(const calculo::recibo &r)
{
    const std::vector<calculo::montocobrado> antes = montos();
    recibo_ = r;
    formato_ = regional::formato(QLocale());
    const calculo::cabecerarecibo &c = r.cabecera;
    QString titulo = QStringLiteral("<b>Recibo de sueldos de: %1</b>").arg(texto(c.docente).toHtmlEscaped());
    if (!c.periodo.empty()) {
        titulo += QStringLiteral(" · Período %1").arg(texto(c.periodo).toHtmlEscaped());
    }
    titulo += QStringLiteral("<br>%1 %2").arg(texto(c.titulobase).toHtmlEscaped(), texto(c.valorbase).toHtmlEscaped());
    if (!c.nombrecargo.empty()) {
        titulo += QStringLiteral(" · %1").arg(texto(c.nombrecargo).toHtmlEscaped());
    }
    encabezado->setText(titulo);
    reconstruir(antes);
}

// Finds a box by object name; reconstruir clears the names of the old boxes so this never returns
// one that is about to be deleted.
QLineEdit *Comparacion::caja(const QString &clave)
{
    return tabla->findChild<QLineEdit *>(QStringLiteral("cobrado_") + clave);
}

// llenando_ keeps actualizar from running while rows are being replaced; it is cleared at the end
// and actualizar runs once on the finished table.
void Comparacion::reconstruir(const std::vector<calculo::montocobrado> &montos)
{
    llenando_ = true;
    // The rows: the receipt's lines, the codes added by hand or given, the totals.
    // The codes added first: an amount typed for one comes after and counts.
    std::vector<calculo::montocobrado> pedidos;
    for (const std::string &codigo : agregados_) {
        pedidos.push_back({codigo, {}});
    }
    pedidos.insert(pedidos.end(), montos.begin(), montos.end());
    // The comparison computed here also supplies the text of each new box.
    const calculo::comparacion k = calculo::comparar(recibo_.grilla, recibo_.liq, pedidos, formato_, false);
    for (const calculo::filacomparacion &f : k.renglones) {
        // A code that the comparison reports as not in the receipt, such as one given in montos by
        // ponermontos, is kept in agregados_ so it stays a row on later rebuilds even with an
        // empty box; find prevents duplicates.
        if (!f.enrecibo && std::find(agregados_.begin(), agregados_.end(), f.clave) == agregados_.end()) {
            agregados_.push_back(f.clave);
        }
    }
    // Lines first, then totals: a row index at or past k.renglones.size() is a total.
    std::vector<const calculo::filacomparacion *> filas;
    for (const calculo::filacomparacion &f : k.renglones) {
        filas.push_back(&f);
    }
    for (const calculo::filacomparacion &f : k.totales) {
        filas.push_back(&f);
    }
    // The old boxes go later (the view deletes them so); nameless and
    // silent from now on, they are not taken for the new ones.
    for (int i = 0; i < tabla->rowCount(); ++i) {
        if (QWidget *vieja = tabla->cellWidget(i, colcobrado)) {
            vieja->setObjectName({});
            vieja->disconnect(this);
        }
    }
    // Clearing the contents and setting the count to zero before the new count makes every row
    // new.
    tabla->clearContents();
    tabla->setRowCount(0);
    tabla->setRowCount(static_cast<int>(filas.size()));
    for (int i = 0; i < static_cast<int>(filas.size()); ++i) {
        const calculo::filacomparacion &f = *filas[static_cast<std::size_t>(i)];
        const bool total = i >= static_cast<int>(k.renglones.size());
        auto *concepto = celda(texto(f.concepto));
        if (total) {
            QFont negrita = font();
            negrita.setBold(true);
            concepto->setFont(negrita);
        }
        if (!f.detalle.empty()) {
            concepto->setToolTip(texto(f.detalle));
        }
        // Totals show no code.
        tabla->setItem(i, colcodigo, celda(total ? QString() : texto(f.clave), Qt::AlignRight | Qt::AlignVCenter));
        tabla->setItem(i, colconcepto, concepto);
        // A line this program does not compute shows an em dash instead of an amount.
        tabla->setItem(i, colcalculado, celda(f.calculable ? pesos(f.calculado, formato_.decimal) : QStringLiteral("—"),
                                              Qt::AlignRight | Qt::AlignVCenter));
        tabla->setItem(i, coldiferencia, celda({}, Qt::AlignRight | Qt::AlignVCenter));
        tabla->setItem(i, colestado, celda({}));
        // The box starts with f.texto, the text the comparison kept for the code, so amounts given
        // to reconstruir reappear as they were typed.
        auto *monto = new QLineEdit(texto(f.texto));
        // "cobrado_" is 8 characters, which is why montos takes mid(8) of this name to get the
        // code back.
        monto->setObjectName(QStringLiteral("cobrado_") + texto(f.clave));
        monto->setAlignment(Qt::AlignRight);
        monto->setAccessibleName(QStringLiteral("Cobrado, %1").arg(total ? texto(f.concepto)
                                                                         : texto(f.clave) + u' ' + texto(f.concepto)));
        tabla->setCellWidget(i, colcobrado, monto);
        // Every edit compares again; the event filter takes Tab and Enter so they move between
        // boxes.
        connect(monto, &QLineEdit::textChanged, this, &Comparacion::actualizar);
        monto->installEventFilter(this);
    }
    // Tab goes down the boxes, in the order of the table.
    QWidget *anterior = nullptr;
    // Chains the boxes into the focus order, top to bottom.
    for (int i = 0; i < tabla->rowCount(); ++i) {
        QWidget *w = tabla->cellWidget(i, colcobrado);
        if (anterior != nullptr) {
            setTabOrder(anterior, w);
        }
        anterior = w;
    }
    // Only when there is at least one box; the buttons and the code box then follow the last
    // amount box.
    if (anterior != nullptr) {
        setTabOrder(anterior, porque);
        setTabOrder(porque, imprimirreclamo);
        setTabOrder(imprimirreclamo, guardarpdf);
        setTabOrder(guardarpdf, cerrar);
        setTabOrder(cerrar, codigonuevo);
        setTabOrder(codigonuevo, agregarcodigo);
    }
    llenando_ = false;
    actualizar();
}

// The amount boxes in table order, leaving out any row whose cell widget is not a QLineEdit;
// navigation and showEvent use this order.
std::vector<QLineEdit *> Comparacion::cajas() const
{
    std::vector<QLineEdit *> c;
    for (int i = 0; i < tabla->rowCount(); ++i) {
        if (auto *caja = qobject_cast<QLineEdit *>(tabla->cellWidget(i, colcobrado))) {
            c.push_back(caja);
        }
    }
    return c;
}

// Each time the window is shown, focus goes to the first box and the table scrolls to the top.
void Comparacion::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // The first amount typed goes into the first line's box.
    const std::vector<QLineEdit *> c = cajas();
    if (!c.empty()) {
        c.front()->setFocus(Qt::OtherFocusReason);
        tabla->scrollToTop();
    }
}

// Handles only key presses on one of the amount boxes; any other event or key goes to
// QWidget::eventFilter.
bool Comparacion::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(objeto, evento);
    }
    const auto *tecla = static_cast<QKeyEvent *>(evento);
    // Shift+Tab may arrive as Backtab or as Tab with Shift, so both count as going back.
    const bool atras = tecla->key() == Qt::Key_Backtab ||
                       (tecla->key() == Qt::Key_Tab && (tecla->modifiers() & Qt::ShiftModifier));
    const bool adelante = !atras && (tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Return ||
                                     tecla->key() == Qt::Key_Enter);
    if (!atras && !adelante) {
        return QWidget::eventFilter(objeto, evento);
    }
    const std::vector<QLineEdit *> c = cajas();
    const auto donde = std::find(c.begin(), c.end(), objeto);
    if (donde == c.end()) {
        return QWidget::eventFilter(objeto, evento);
    }
    // From box to box in receipt order; past the last one, Tab and Enter go
    // to "¿Por qué no coincide?"; before the first, Shift+Tab stays.
    QWidget *siguiente = nullptr;
    if (adelante) {
        // With three boxes, Tab or Enter in the third moves focus to the porque button.
        siguiente = donde + 1 != c.end() ? static_cast<QWidget *>(*(donde + 1)) : porque;
    } else if (donde != c.begin()) {
        siguiente = *(donde - 1);
    }
    if (siguiente != nullptr) {
        siguiente->setFocus(atras ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        // The amount is selected so typing replaces it, and the table scrolls to that box's row.
        if (auto *caja = qobject_cast<QLineEdit *>(siguiente)) {
            caja->selectAll();
            for (int i = 0; i < tabla->rowCount(); ++i) {
                if (tabla->cellWidget(i, colcobrado) == caja) {
                    tabla->scrollTo(tabla->model()->index(i, colcobrado));
                }
            }
        }
    }
    // The key is consumed even when focus does not move, so Shift+Tab in the first box leaves
    // focus there.
    return true;
}

// Rows whose box is blank or only spaces are left out. The code comes from the object name and the
// text is passed untrimmed.
std::vector<calculo::montocobrado> Comparacion::montos() const
{
    std::vector<calculo::montocobrado> m;
    for (int i = 0; i < tabla->rowCount(); ++i) {
        const auto *caja = qobject_cast<const QLineEdit *>(tabla->cellWidget(i, colcobrado));
        if (caja == nullptr || caja->text().trimmed().isEmpty()) {
            continue;
        }
        m.push_back({caja->objectName().mid(8).toStdString(), caja->text().toStdString()});
    }
    return m;
}

// Forgets the codes added by hand first; reconstruir adds back those codes from montos that the
// receipt does not have.
void Comparacion::ponermontos(const std::vector<calculo::montocobrado> &montos)
{
    agregados_.clear();
    reconstruir(montos);
}

// Built the same way as in reconstruir, codes added by hand as empty entries and then the typed
// amounts, and recomputed from the boxes on every call.
calculo::comparacion Comparacion::comparacionactual() const
{
    std::vector<calculo::montocobrado> pedidos;
    for (const std::string &codigo : agregados_) {
        pedidos.push_back({codigo, {}});
    }
    const std::vector<calculo::montocobrado> tipeados = montos();
    pedidos.insert(pedidos.end(), tipeados.begin(), tipeados.end());
    return calculo::comparar(recibo_.grilla, recibo_.liq, pedidos, formato_, false);
}

// Does nothing while reconstruir is filling the table.
void Comparacion::actualizar()
{
    if (llenando_) {
        return;
    }
    const calculo::comparacion k = comparacionactual();
    std::vector<const calculo::filacomparacion *> filas;
    for (const calculo::filacomparacion &f : k.renglones) {
        filas.push_back(&f);
    }
    for (const calculo::filacomparacion &f : k.totales) {
        filas.push_back(&f);
    }
    const QIcon bien = style()->standardIcon(QStyle::SP_DialogApplyButton);
    const QIcon mal = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    // Stops at whichever is shorter, the table or the comparison.
    for (int i = 0; i < tabla->rowCount() && i < static_cast<int>(filas.size()); ++i) {
        const calculo::filacomparacion &f = *filas[static_cast<std::size_t>(i)];
        QTableWidgetItem *dif = tabla->item(i, coldiferencia);
        QTableWidgetItem *estado = tabla->item(i, colestado);
        // A total carries the lines not computed here as they are typed.
        if (f.calculable) {
            tabla->item(i, colcalculado)->setText(pesos(f.calculado, formato_.decimal));
        }
        QColor fondo = Qt::transparent;
        // Checked in order: text that is not an amount, a blank box, a line not computed here
        // (information icon, no colour), and otherwise the difference with agree or disagree
        // colours.
        if (!f.error.empty()) {
            dif->setText({});
            estado->setText(QStringLiteral("No es un importe"));
            estado->setIcon(mal);
            estado->setToolTip(texto(f.error));
            fondo = fondonocoincide;
        } else if (!f.comparada()) {
            dif->setText({});
            estado->setText({});
            estado->setIcon({});
            estado->setToolTip({});
        } else if (!f.calculable) {
            dif->setText({});
            estado->setText(QStringLiteral("No calculada aquí"));
            estado->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
            estado->setToolTip(QStringLiteral("Este programa no calcula este código: su importe se suma a los totales"));
        } else {
            dif->setText(pesos(f.diferencia(), formato_.decimal));
            estado->setText(f.coincide() ? QStringLiteral("Coincide") : QStringLiteral("No coincide"));
            estado->setIcon(f.coincide() ? bien : mal);
            estado->setToolTip({});
            fondo = f.coincide() ? fondocoincide : fondonocoincide;
        }
        // Colours every item cell of the row; the box is a widget, not an item, so it keeps its
        // own colours.
        for (int c = 0; c < tabla->columnCount(); ++c) {
            if (QTableWidgetItem *x = tabla->item(i, c)) {
                x->setBackground(fondo == Qt::transparent ? QBrush() : QBrush(fondo));
                x->setForeground(f.discrepa() ? QBrush(textonocoincide) : QBrush());
            }
        }
    }
    // The net pay: what the teacher wants to know first.
    QPalette p = diferencialiquido->palette();
    // Until some amount is compared the label takes the window's own colours. Otherwise it shows
    // the net-pay difference and the count of amounts that disagree, e.g. 2 gives "⚠ 2 importes no
    // coinciden".
    if (!k.comparada()) {
        diferencialiquido->setText(QStringLiteral("Diferencia en el líquido a pagar: todavía no cargaste importes"));
        p.setColor(QPalette::Window, palette().color(QPalette::Window));
        p.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
    } else {
        const int malas = k.discrepancias();
        const calculo::importe d = k.diferencialiquido();
        QString t = QStringLiteral("Diferencia en el líquido a pagar: %1").arg(pesos(d, formato_.decimal));
        t += malas == 0 ? QStringLiteral("  ✔ todo coincide")
                        : QStringLiteral("  ⚠ %1 %2").arg(malas).arg(malas == 1 ? QStringLiteral("importe no coincide")
                                                                               : QStringLiteral("importes no coinciden"));
        diferencialiquido->setText(t);
        p.setColor(QPalette::Window, malas == 0 ? fondocoincide : fondonocoincide);
        p.setColor(QPalette::WindowText, malas == 0 ? QColor(Qt::black) : textonocoincide);
    }
    diferencialiquido->setPalette(p);
}

// buscados_ records the amounts this search used, so causa can tell whether diagnostico_ still
// matches the boxes. Without input data the diagnosis stays empty.
void Comparacion::buscar()
{
    buscados_ = montos();
    diagnostico_ = {};
    if (!datos_) {
        return;
    }
    calculo::datosingreso d = *datos_;
    // The search reads the amounts strictly: a box that is not an amount,
    // or a code only added, is left out of it.
    const calculo::comparacion k = comparacionactual();
    // Only compared rows, lines and totals, go into the copy's cobrado, each with its code and
    // typed text.
    std::vector<calculo::montocobrado> validos;
    for (const calculo::filacomparacion &f : k.renglones) {
        if (f.comparada()) {
            validos.push_back({f.clave, f.texto});
        }
    }
    for (const calculo::filacomparacion &f : k.totales) {
        if (f.comparada()) {
            validos.push_back({f.clave, f.texto});
        }
    }
    d.cobrado = validos;
    // The wait cursor is shown only while diagnosticar runs and is restored right after.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    diagnostico_ = calculo::diagnosticar(d, formato_);
    QApplication::restoreOverrideCursor();
}

// No cause without input data or when every amount agrees. The search runs again only when the
// amounts differ from those last searched or nothing was tried.
std::optional<calculo::causaprobable> Comparacion::causa()
{
    if (!datos_ || comparacionactual().discrepancias() == 0) {
        return std::nullopt;
    }
    if (buscados_ != montos() || diagnostico_.probados == 0) {
        buscar();
    }
    return calculo::causade(diagnostico_, formato_);
}

// Clears and shows the panel before checking, so each message replaces the previous result. Unlike
// causa, it always runs the search again.
void Comparacion::porque_Click()
{
    const calculo::comparacion k = comparacionactual();
    panelporque->show();
    candidatos->clear();
    recibocandidato->setRowCount(0);
    if (!k.comparada()) {
        resultadoporque->setText(QStringLiteral("Escribí primero los importes del recibo cobrado."));
        return;
    }
    if (k.discrepancias() == 0) {
        resultadoporque->setText(QStringLiteral("Todo coincide con lo cobrado: no hay nada que explicar."));
        return;
    }
    if (!datos_) {
        resultadoporque->setText(QStringLiteral("Calculá el recibo desde la ventana de ingreso para buscar la causa."));
        return;
    }
    buscar();
    // completo tells a search that tried everything apart from one that stopped at its limit; both
    // report the count of receipts tried.
    if (diagnostico_.candidatos.empty()) {
        resultadoporque->setText(
            diagnostico_.completo
                ? QStringLiteral("Ningún cambio de uno o dos datos explica la diferencia (%1 recibos probados). "
                                 "Revisá los importes escritos o consultá en la escuela.")
                      .arg(diagnostico_.probados)
                : QStringLiteral("La búsqueda se detuvo en su límite (%1 recibos probados) sin encontrar una "
                                 "explicación.")
                      .arg(diagnostico_.probados));
        return;
    }
    resultadoporque->setText(
        QStringLiteral("Datos con los que el recibo cobrado sale como lo liquidaron (%1 recibos probados%2). "
                       "Elegí uno para ver su recibo al lado del calculado.")
            .arg(diagnostico_.probados)
            .arg(diagnostico_.completo ? QString() : QStringLiteral(", búsqueda detenida en su límite")));
    for (const calculo::candidato &c : diagnostico_.candidatos) {
        QStringList lineas;
        for (const std::string &clave : c.explica) {
            lineas << texto(calculo::nombrelinea(clave));
        }
        auto *item = new QListWidgetItem(texto(calculo::enpalabras(c)) + QStringLiteral("\nExplica: ") +
                                         lineas.join(QStringLiteral(", ")));
        // A candidate whose todas is set gets the apply icon, any other the question icon.
        item->setIcon(style()->standardIcon(c.todas ? QStyle::SP_DialogApplyButton : QStyle::SP_MessageBoxQuestion));
        candidatos->addItem(item);
    }
    // Selecting the first row raises currentRowChanged, which shows that candidate's receipt.
    candidatos->setCurrentRow(0);
    candidatos->setFocus();
}

void Comparacion::candidatos_Change()
{
    mostrarcandidato(candidatos->currentRow());
}

// An index out of range, such as -1 after the list is cleared, leaves the table empty, as does a
// candidate whose data cannot be computed.
void Comparacion::mostrarcandidato(int i)
{
    recibocandidato->setRowCount(0);
    if (i < 0 || i >= static_cast<int>(diagnostico_.candidatos.size())) {
        return;
    }
    const calculo::candidato &c = diagnostico_.candidatos[static_cast<std::size_t>(i)];
    const calculo::resultadocalculo r = calculo::calcular(c.datos, formato_, {});
    if (!r.ok()) {
        return;
    }
    const calculo::comparacion k = comparacionactual();
    // The lines of both receipts by code, in receipt order; the totals last.
    struct fila {
        std::string clave;
        std::string concepto;
        std::optional<calculo::importe> calculado, cambio, cobrado;
    };
    std::vector<fila> filas;
    // Linear search by code, adding a row when the code is new; each reference is used before the
    // next call, since a push_back can move the vector.
    const auto buscarfila = [&](std::string_view clave) -> fila & {
        for (fila &f : filas) {
            if (f.clave == clave) {
                return f;
            }
        }
        filas.push_back({std::string(clave), {}, {}, {}, {}});
        return filas.back();
    };
    // Rows follow the order of calculo::codigosrecibo; in each receipt only the first of its
    // proximorenglon lines with that code is taken.
    for (const calculo::codigorecibo &codigo : calculo::codigosrecibo) {
        for (const calculo::recibo *rec : std::array<const calculo::recibo *, 2>{&recibo_, &r.rec}) {
            for (int j = 0; j < rec->grilla.proximorenglon; ++j) {
                const calculo::renglon &g = rec->grilla.renglones[static_cast<std::size_t>(j)];
                if (g.codigo == codigo.codigo) {
                    fila &f = buscarfila(g.codigo);
                    f.concepto = g.concepto;
                    (rec == &recibo_ ? f.calculado : f.cambio) = g.valor;
                    break;
                }
            }
        }
    }
    // Typed amounts fill the paid column; a code in neither receipt becomes a new row after those
    // lines.
    for (const calculo::filacomparacion &f : k.renglones) {
        if (f.comparada()) {
            fila &x = buscarfila(f.clave);
            x.concepto = f.concepto;
            x.cobrado = f.cobrado;
        }
    }
    // Three totals: earnings, deductions and net. Index t pairs each with k.totales[t], and both
    // computed columns add its nocalculadas, the typed lines not computed here, so they can be set
    // against the paid total.
    const std::array<calculo::importe, 3> propios{recibo_.liq.tothaberes, recibo_.liq.totdescuentos,
                                                   recibo_.liq.totliquido};
    const std::array<calculo::importe, 3> cambiados{r.rec.liq.tothaberes, r.rec.liq.totdescuentos,
                                                     r.rec.liq.totliquido};
    // Rows from this index on are totals: bold concept and no code.
    const std::size_t lineas = filas.size();
    for (std::size_t t = 0; t < 3; ++t) {
        filas.push_back({std::string(calculo::clavestotales[t]), std::string(calculo::conceptostotales[t]),
                         propios[t] + k.totales[t].nocalculadas, cambiados[t] + k.totales[t].nocalculadas,
                         k.totales[t].cobrado});
    }
    recibocandidato->setRowCount(static_cast<int>(filas.size()));
    const auto monto = [&](const std::optional<calculo::importe> &v) {
        return v ? pesos(*v, formato_.decimal) : QStringLiteral("—");
    };
    for (int j = 0; j < static_cast<int>(filas.size()); ++j) {
        const fila &f = filas[static_cast<std::size_t>(j)];
        const bool total = static_cast<std::size_t>(j) >= lineas;
        recibocandidato->setItem(j, 0, celda(total ? QString() : texto(f.clave), Qt::AlignRight | Qt::AlignVCenter));
        recibocandidato->setItem(j, 1, celda(texto(f.concepto)));
        recibocandidato->setItem(j, 2, celda(monto(f.calculado), Qt::AlignRight | Qt::AlignVCenter));
        recibocandidato->setItem(j, 3, celda(monto(f.cambio), Qt::AlignRight | Qt::AlignVCenter));
        recibocandidato->setItem(j, 4, celda(monto(f.cobrado), Qt::AlignRight | Qt::AlignVCenter));
        // A line paid that the change makes agree is marked so, with words too.
        if (f.cobrado) {
            calculo::filacomparacion x;
            x.calculado = f.cambio.value_or(calculo::importe());
            x.cobrado = f.cobrado;
            const bool coincide = x.coincide();
            QTableWidgetItem *con = recibocandidato->item(j, 3);
            con->setBackground(coincide ? fondocoincide : fondonocoincide);
            con->setToolTip(coincide ? QStringLiteral("Coincide con lo cobrado") : QStringLiteral("No coincide"));
        }
        if (total) {
            QFont negrita = font();
            negrita.setBold(true);
            recibocandidato->item(j, 1)->setFont(negrita);
        }
    }
}

// A blank code does nothing; a code calculo::esclavecobrado rejects, or one of the total keys,
// gets a warning. A new code is added and the table rebuilt with the typed amounts; then the code
// box is cleared and focus goes to that code's box, new or existing.
void Comparacion::agregarcodigo_Click()
{
    const QString codigo = codigonuevo->text().trimmed();
    if (codigo.isEmpty()) {
        return;
    }
    if (!calculo::esclavecobrado(codigo.toStdString()) ||
        std::find(calculo::clavestotales.begin(), calculo::clavestotales.end(), codigo.toStdString()) !=
            calculo::clavestotales.end()) {
        avisos::advertir(this, QStringLiteral("Agregar código"),
                         QStringLiteral("«%1» no es un código del recibo. Los códigos son números de tres o cuatro "
                                        "cifras, como 078 (As. por zona), 1001 (Sal fam hijo) o el de una cuota "
                                        "gremial, que este programa no calcula.")
                             .arg(codigo));
        return;
    }
    if (caja(codigo) == nullptr) {
        agregados_.push_back(codigo.toStdString());
        reconstruir(montos());
    }
    codigonuevo->clear();
    if (QLineEdit *monto = caja(codigo)) {
        monto->setFocus();
    }
}

// causa may run the search before the PDF is built; without a cause the reclamo is made with a
// null pointer. On failure the user is told and false is returned.
bool Comparacion::guardarreclamo(const QString &ruta)
{
    const std::optional<calculo::causaprobable> c = causa();
    const archivos::resultado escrito =
        avisos::escribirpdf(ruta, boleta::pdfreclamo(recibo_, comparacionactual(), c ? &*c : nullptr));
    if (escrito.bien()) {
        return true;
    }
    avisos::avisarnoguardado(this, QStringLiteral("Guardar reclamo en PDF"), QStringLiteral("el reclamo"), ruta,
                             escrito);
    return false;
}

void Comparacion::guardarreclamo_Click()
{
    const QString ruta =
        avisos::pdfparaguardar(this, QStringLiteral("Guardar reclamo en PDF"), QStringLiteral("reclamo.pdf"));
    // An empty path means the user cancelled.
    if (!ruta.isEmpty()) {
        guardarreclamo(ruta);
    }
}

void Comparacion::imprimirreclamo_Click()
{
    // With no printer installed the user may save a PDF instead.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        const auto respuesta = avisos::preguntar(
            this, QStringLiteral("Imprimir reclamo"),
            QStringLiteral("No hay ninguna impresora instalada.\n¿Querés guardar el reclamo como un archivo PDF?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (respuesta == QMessageBox::Yes) {
            guardarreclamo_Click();
        }
        return;
    }
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setPageLayout(boleta::disenopagina());
    impresora.setDocName(boleta::tituloreclamo);
    QPrintDialog dialogo(&impresora, this);
    dialogo.setWindowTitle(QStringLiteral("Imprimir reclamo"));
    // A test drives the window without a dialog waiting for a user.
    if (avisos::enprueba() || dialogo.exec() != QDialog::Accepted) {
        return;
    }
    QPainter pintor;
    if (!pintor.begin(&impresora)) {
        avisos::advertir(this, QStringLiteral("Imprimir reclamo"), QStringLiteral("No se pudo imprimir el reclamo."));
        return;
    }
    // The cause, which may run the search, is taken after the printer has been opened.
    const std::optional<calculo::causaprobable> c = causa();
    boleta::dibujarreclamo(pintor, recibo_, comparacionactual(), c ? &*c : nullptr);
    pintor.end();
}
