#include "recibo/comparacion.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "archivos/archivoentero.h"
#include "boleta/boleta.h"
#include "comunes/apariencia.h"
#include "comunes/avisos.h"
#include "comunes/geometria.h"
#include "recibo/medidas.h"
#include "regional/regional.h"

namespace {

enum columnatabla { colcodigo, colconcepto, colcalculado, colcobrado, coldiferencia, colestado };

// A row that agrees, one that does not, and a box that is not an amount:
// each has its icon and its words as well as its colour.
const QColor fondocoincide(222, 245, 222);
const QColor fondonocoincide(255, 214, 214);
const QColor textonocoincide(160, 0, 0);

QString texto(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QString pesos(calculo::importe valor, char decimal)
{
    return QStringLiteral("$ ") + texto(calculo::textoimporte(valor, decimal));
}

QTableWidgetItem *celda(const QString &t, Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *c = new QTableWidgetItem(t);
    c->setFlags(Qt::ItemIsEnabled);
    c->setTextAlignment(alineacion);
    return c;
}

}  // namespace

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

    tabla = new QTableWidget(0, 6, this);
    tabla->setObjectName(QStringLiteral("tabla"));
    tabla->setAccessibleName(QStringLiteral("Comparación con lo cobrado"));
    tabla->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Concepto"),
                                      QStringLiteral("Calculado"), QStringLiteral("Cobrado"),
                                      QStringLiteral("Diferencia"), QStringLiteral("Estado")});
    tabla->verticalHeader()->hide();
    tabla->setSelectionMode(QAbstractItemView::NoSelection);
    tabla->setFocusPolicy(Qt::NoFocus);
    for (std::size_t i = 0; i < medidas::comparacioncolumnas.size(); ++i) {
        tabla->setColumnWidth(static_cast<int>(i), geometria::px(medidas::comparacioncolumnas[i]));
    }
    tabla->horizontalHeader()->setStretchLastSection(true);
    capas->addWidget(tabla, 1);

    diferencialiquido = new QLabel(this);
    diferencialiquido->setObjectName(QStringLiteral("diferencialiquido"));
    QFont grande = font();
    grande.setPointSizeF(font().pointSizeF() * 1.3);
    grande.setBold(true);
    diferencialiquido->setFont(grande);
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
    connect(codigonuevo, &QLineEdit::returnPressed, this, &Comparacion::agregarcodigo_Click);

    auto *botones = new QHBoxLayout;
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
    connect(cerrar, &QPushButton::clicked, this, &QWidget::hide);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::hide);

    reconstruir({});
}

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

QLineEdit *Comparacion::caja(const QString &clave)
{
    return tabla->findChild<QLineEdit *>(QStringLiteral("cobrado_") + clave);
}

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
    const calculo::comparacion k = calculo::comparar(recibo_.grilla, recibo_.liq, pedidos, formato_, false);
    for (const calculo::filacomparacion &f : k.renglones) {
        if (!f.enrecibo && std::find(agregados_.begin(), agregados_.end(), f.clave) == agregados_.end()) {
            agregados_.push_back(f.clave);
        }
    }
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
        tabla->setItem(i, colcodigo, celda(total ? QString() : texto(f.clave), Qt::AlignRight | Qt::AlignVCenter));
        tabla->setItem(i, colconcepto, concepto);
        tabla->setItem(i, colcalculado, celda(pesos(f.calculado, formato_.decimal), Qt::AlignRight | Qt::AlignVCenter));
        tabla->setItem(i, coldiferencia, celda({}, Qt::AlignRight | Qt::AlignVCenter));
        tabla->setItem(i, colestado, celda({}));
        auto *monto = new QLineEdit(texto(f.texto));
        monto->setObjectName(QStringLiteral("cobrado_") + texto(f.clave));
        monto->setAlignment(Qt::AlignRight);
        monto->setAccessibleName(QStringLiteral("Cobrado, %1").arg(total ? texto(f.concepto)
                                                                         : texto(f.clave) + u' ' + texto(f.concepto)));
        tabla->setCellWidget(i, colcobrado, monto);
        connect(monto, &QLineEdit::textChanged, this, &Comparacion::actualizar);
    }
    // Tab goes down the boxes, in the order of the table.
    QWidget *anterior = nullptr;
    for (int i = 0; i < tabla->rowCount(); ++i) {
        QWidget *w = tabla->cellWidget(i, colcobrado);
        if (anterior != nullptr) {
            setTabOrder(anterior, w);
        }
        anterior = w;
    }
    if (anterior != nullptr) {
        setTabOrder(anterior, codigonuevo);
    }
    llenando_ = false;
    actualizar();
}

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

void Comparacion::ponermontos(const std::vector<calculo::montocobrado> &montos)
{
    agregados_.clear();
    reconstruir(montos);
}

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
    for (int i = 0; i < tabla->rowCount() && i < static_cast<int>(filas.size()); ++i) {
        const calculo::filacomparacion &f = *filas[static_cast<std::size_t>(i)];
        QTableWidgetItem *dif = tabla->item(i, coldiferencia);
        QTableWidgetItem *estado = tabla->item(i, colestado);
        QColor fondo = Qt::transparent;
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
        } else {
            dif->setText(pesos(f.diferencia(), formato_.decimal));
            estado->setText(f.coincide() ? QStringLiteral("Coincide") : QStringLiteral("No coincide"));
            estado->setIcon(f.coincide() ? bien : mal);
            estado->setToolTip({});
            fondo = f.coincide() ? fondocoincide : fondonocoincide;
        }
        for (int c = 0; c < tabla->columnCount(); ++c) {
            if (QTableWidgetItem *x = tabla->item(i, c)) {
                x->setBackground(fondo == Qt::transparent ? QBrush() : QBrush(fondo));
                x->setForeground(f.comparada() && !f.coincide() ? QBrush(textonocoincide) : QBrush());
            }
        }
    }
    // The net pay: what the teacher wants to know first.
    QPalette p = diferencialiquido->palette();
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

void Comparacion::agregarcodigo_Click()
{
    const QString codigo = codigonuevo->text().trimmed();
    if (codigo.isEmpty()) {
        return;
    }
    const calculo::codigorecibo *c = calculo::buscarcodigorecibo(codigo.toStdString());
    if (c == nullptr) {
        avisos::advertir(this, QStringLiteral("Agregar código"),
                         QStringLiteral("«%1» no es un código del recibo. Los códigos son los de los renglones del "
                                        "recibo, como 078 (As. por zona) o 1001 (Sal fam hijo).")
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

bool Comparacion::guardarreclamo(const QString &ruta)
{
    const archivos::resultado escrito = avisos::escribirpdf(ruta, boleta::pdfreclamo(recibo_, comparacionactual()));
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
    if (!ruta.isEmpty()) {
        guardarreclamo(ruta);
    }
}

void Comparacion::imprimirreclamo_Click()
{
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
    boleta::dibujarreclamo(pintor, recibo_, comparacionactual());
    pintor.end();
}
