#include "entrada/advertencia.h"

#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "cargos/tablacargos.h"
#include "comunes/apariencia.h"
#include "comunes/dibujos.h"
#include "comunes/diseno.h"

namespace d = diseno::advertencia;

namespace {

QString texto(std::string_view t) { return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())); }

const cargos::filacargo &fila(std::size_t posicion) { return cargos::tablacargos[posicion]; }

const QString puntosautomaticos = QStringLiteral("Se selecciona automáticamente");

}  // namespace

Advertencia::Advertencia(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("advertencia"));
    setWindowTitle(QStringLiteral("Selección de cargo"));
    setFixedSize(geometria::tamano(d::ancho, d::alto));
    setModal(false);

    auto *Label2 = new QLabel(QStringLiteral("Seleccione el cargo o el código del cargo"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(diseno::rect(d::Label2));

    // Column headings, left to right, and the box under each.
    struct columna {
        const char *etiqueta;
        const char *titulo;
        const char *caja;
    };
    const std::array<columna, 6> columnas{{
        {"Label1", "&Código del cargo", "codcargo"},
        {"Label3", "&Puntos básicos", "punbas"},
        {"Label8", "Comp &básico", "compbas"},
        {"Label5", "P&rol. de jornada", "proljor"},
        {"Label6", "&Jorn. completa", "jorcom"},
        {"Label7", "&Tarea diferenc.", "tardif"},
    }};
    std::array<QLineEdit *, 6> cajas{};
    for (int i = 0; i < 6; ++i) {
        auto *titulo = new QLabel(QString::fromUtf8(columnas[i].titulo), this);
        titulo->setObjectName(QString::fromLatin1(columnas[i].etiqueta));
        titulo->setGeometry(diseno::rect(d::encabezado(i)));
        cajas[i] = new QLineEdit(this);
        cajas[i]->setObjectName(QString::fromLatin1(columnas[i].caja));
        cajas[i]->setGeometry(diseno::rect(d::cajapuntos(i)));
        // Alt and the heading's underlined letter reach its box.
        titulo->setBuddy(cajas[i]);
    }
    codcargo = cajas[0];
    punbas = cajas[1];
    compbas = cajas[2];
    proljor = cajas[3];
    jorcom = cajas[4];
    tardif = cajas[5];

    codcargo->setText(QStringLiteral("0"));
    codcargo->setToolTip(QStringLiteral("Escriba el código del cargo. Si luego de escribir las tres cifras no se "
                                        "selecciona el cargo, vuelva a elegir un código correcto."));
    punbas->setReadOnly(true);
    for (QLineEdit *caja : {punbas, proljor, jorcom, tardif}) {
        caja->setToolTip(puntosautomaticos);
    }

    auto *Label4 = new QLabel(QStringLiteral("C&argo"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(diseno::rect(d::Label4));

    cargox = new QComboBox(this);
    cargox->setObjectName(QStringLiteral("cargox"));
    cargox->setGeometry(diseno::rect(d::cargox));
    cargox->setToolTip(QStringLiteral("Seleccione el cargo"));
    Label4->setBuddy(cargox);
    cargox->setEditable(true);
    cargox->setInsertPolicy(QComboBox::NoInsert);
    cargox->setMaxVisibleItems(20);
    for (const cargos::filacargo &f : cargos::tablacargos) {
        cargox->addItem(texto(f.nombrecargo));
    }
    // Typing filters the names in a list; a name counts as chosen only when
    // the user picks it there (or in the drop-down list).
    cargox->completer()->setCompletionMode(QCompleter::PopupCompletion);
    cargox->completer()->setFilterMode(Qt::MatchContains);
    cargox->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    cargox->completer()->setMaxVisibleItems(12);
    // Leaving the edit area must not choose the first row whose name matches
    // the typed text: names repeat, and the typed text is kept as typed.
    disconnect(cargox->lineEdit(), &QLineEdit::editingFinished, cargox, nullptr);
    cargox->setCurrentIndex(-1);
    cargox->setEditText(QString());
    apariencia::ruedaconfoco(cargox);
    cargox->lineEdit()->setAccessibleName(QStringLiteral("Cargo"));

    Picture1 = new Dibujo(Dibujo::motivo::biblioteca, this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(diseno::rect(d::Picture1));
    Picture1->setAccessibleName(QStringLiteral("Dibujo de una biblioteca"));

    Command1 = new QPushButton(QStringLiteral("&Listo"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(diseno::rect(d::Command1));
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("&Salir sin datos"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(diseno::rect(d::Command2));
    // Enter on "Salir sin datos" leaves without data, as a click does.
    Command2->setAutoDefault(true);

    setTabOrder(codcargo, cargox);
    setTabOrder(cargox, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, compbas);
    setTabOrder(compbas, proljor);
    setTabOrder(proljor, jorcom);
    setTabOrder(jorcom, tardif);

    connect(codcargo, &QLineEdit::textChanged, this, &Advertencia::codcargo_Change);
    codcargo->installEventFilter(this);
    connect(cargox, qOverload<int>(&QComboBox::activated), this, &Advertencia::cargox_Click);
    connect(Command1, &QPushButton::clicked, this, &Advertencia::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Advertencia::Command2_Click);
}

QString Advertencia::codigoseleccionado() const
{
    return selcodigocargo ? texto(fila(*selcodigocargo).codigocargo) : QString();
}

QString Advertencia::puntosseleccionados() const
{
    return selpuntosbasicos ? texto(fila(*selpuntosbasicos).puntosbasicos) : QString();
}

QString Advertencia::nombrecargo() const { return cargox->currentText(); }
QString Advertencia::textopunbas() const { return punbas->text(); }
QString Advertencia::textocompbas() const { return compbas->text(); }
QString Advertencia::textoproljor() const { return proljor->text(); }
QString Advertencia::textojorcom() const { return jorcom->text(); }
QString Advertencia::textotardif() const { return tardif->text(); }

void Advertencia::restaurar(const cargoelegido &c)
{
    // No code leaves the box as at start.
    const QString codigo = c.codigo.isEmpty() ? QStringLiteral("0") : c.codigo;
    codcargo->setText(codigo);
    codcargo_Change(codigo);
    if (!selcodigocargo) {
        return;
    }
    cargox->setEditText(c.nombre);
    punbas->setText(c.punbas);
    compbas->setText(c.compbas);
    proljor->setText(c.proljor);
    jorcom->setText(c.jorcom);
    tardif->setText(c.tardif);
}

void Advertencia::reject()
{
    hide();
}

bool Advertencia::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == codcargo && evento->type() == QEvent::MouseButtonPress) {
        codcargo_Click();
    }
    return QDialog::eventFilter(objeto, evento);
}

void Advertencia::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Typing a code right away replaces the one shown.
    codcargo->setFocus(Qt::OtherFocusReason);
    codcargo->selectAll();
}

// Every point box shows the value of row `r`, or nothing.
void Advertencia::mostrarpuntos(std::optional<std::size_t> r)
{
    punbas->setText(r ? texto(fila(*r).puntosbasicos) : QString());
    proljor->setText(r ? texto(fila(*r).proljornada) : QString());
    jorcom->setText(r ? texto(fila(*r).jorcompleta) : QString());
    tardif->setText(r ? texto(fila(*r).tareadif) : QString());
    compbas->setText(r ? texto(fila(*r).compbasico) : QString());
}

// The code text changed: a complete catalogue code chooses its row; anything
// else chooses nothing.
void Advertencia::codcargo_Change(const QString &nuevo)
{
    const std::optional<std::size_t> r = cargos::buscarcodigo(nuevo.toStdString());
    selcodigocargo = r;
    selpuntosbasicos = r;
    selproljornada = r;
    seljorcompleta = r;
    seltareadif = r;
    selcompbasico = r;
    cargox->setCurrentIndex(r ? static_cast<int>(*r) : -1);
    cargox->setEditText(r ? texto(fila(*r).nombrecargo) : QString());
    mostrarpuntos(r);
    Command1->setEnabled(r.has_value());
}

// A click into the code box starts a new code.
void Advertencia::codcargo_Click()
{
    codcargo->clear();
}

// A name picked from the list chooses its row, whatever the code box held:
// its code and all five point values come from that row. (Picking the name
// of the code already in the box must not leave the other boxes as they were.)
void Advertencia::cargox_Click(int posicion)
{
    if (posicion < 0 || posicion >= static_cast<int>(cargos::cantidadcargos)) {
        return;
    }
    const auto p = static_cast<std::size_t>(posicion);
    selcodigocargo = p;
    codcargo->setText(texto(fila(p).codigocargo));
    selpuntosbasicos = p;
    selproljornada = p;
    seljorcompleta = p;
    seltareadif = p;
    selcompbasico = p;
    mostrarpuntos(p);
    Command1->setEnabled(true);
}

void Advertencia::Command1_Click()
{
    emit listo(cargoelegido{cargox->currentText(), codcargo->text(), punbas->text(), compbas->text(),
                            proljor->text(), jorcom->text(), tardif->text()});
    hide();
}

// Abandon the choice: no row is chosen any more, so a calculation on the
// position basis says so instead of computing with the boxes' zeros.
void Advertencia::Command2_Click()
{
    cargox->setCurrentIndex(-1);
    cargox->setEditText(QString());
    selcodigocargo.reset();
    for (QLineEdit *caja : {punbas, proljor, jorcom, tardif, compbas}) {
        caja->setText(QStringLiteral("0"));
    }
    hide();
    emit sindatos();
}
