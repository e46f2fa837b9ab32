#include "entrada/ingreso.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "calculo/calcular.h"
#include "calculo/campos.h"
#include "calculo/tablas.h"
#include "cargos/advertencia.h"
#include "comunes/avisos.h"
#include "comunes/dibujos.h"
#include "comunes/diseno.h"
#include "regional/regional.h"
#include "entrada/ventanaerror.h"
#include "comunes/ventanas.h"
#include "recibo/haberes.h"

namespace d = diseno::ingreso;

namespace {

QString texto(std::string_view t) { return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())); }

QLabel *etiqueta(QWidget *padre, const char *nombre, const QString &titulo, const diseno::caja &lugar)
{
    auto *l = new QLabel(titulo, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    // Names typed by the user end up here: shown as typed, never as markup.
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(diseno::rect(lugar));
    return l;
}

QLineEdit *caja(QWidget *padre, const char *nombre, const QString &inicial, const QString &ayuda,
                const diseno::caja &lugar)
{
    auto *c = new QLineEdit(inicial, padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setGeometry(diseno::rect(lugar));
    c->setToolTip(ayuda);
    return c;
}

QCheckBox *casilla(QWidget *padre, const char *nombre, const QString &titulo, const diseno::caja &lugar)
{
    auto *c = new QCheckBox(titulo, padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setGeometry(diseno::rect(lugar));
    return c;
}

QRadioButton *opcion(QWidget *padre, const QString &nombre, const QString &titulo, const QString &ayuda,
                     const diseno::caja &lugar)
{
    auto *o = new QRadioButton(titulo, padre);
    o->setObjectName(nombre);
    o->setGeometry(diseno::rect(lugar));
    o->setToolTip(ayuda);
    return o;
}

// A frame with its caption on its top line: the controls placed just under
// the caption stay clear of the line.
class Marco : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QFontMetrics fm = fontMetrics();
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(rect().adjusted(0, fm.height() / 2, -1, -1));
        const QRect titulo(margentitulo, 0, fm.horizontalAdvance(title()) + 2 * aire, fm.height());
        p.fillRect(titulo, palette().window());
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(titulo, Qt::AlignCenter, title());
    }

private:
    static constexpr int margentitulo = 7;  // pixels from the left end of the line
    static constexpr int aire = 2;          // on each side of the caption
};

QGroupBox *marco(QWidget *padre, const char *nombre, const QString &titulo, const diseno::caja &lugar)
{
    auto *m = new Marco(titulo, padre);
    m->setObjectName(QString::fromLatin1(nombre));
    m->setGeometry(diseno::rect(lugar));
    return m;
}

// Clears an option of a group from code; the option's own handling does not run.
void deseleccionar(QRadioButton *o)
{
    o->setAutoExclusive(false);
    o->setChecked(false);
    o->setAutoExclusive(true);
}

void fijarvisible(std::initializer_list<QWidget *> controles, bool visible)
{
    for (QWidget *w : controles) {
        w->setVisible(visible);
    }
}

std::string leer(const QLineEdit *c) { return c->text().toStdString(); }

// A code that is empty or reads as zero (the dialog's initial "0") names no position.
bool codigonulo(const QString &codigo)
{
    if (codigo.trimmed().isEmpty()) {
        return true;
    }
    try {
        return calculo::leerdouble(codigo.toStdString(), regional::formato(QLocale()), calculo::campo::codigocargo) ==
               0;
    } catch (const calculo::errorentrada &) {
        return false;
    }
}

const QString textocero = QStringLiteral("0");
const QString ayudahoras = QStringLiteral("Ingrese la cantidad de horas");
const QString ayudahijos = QStringLiteral("¿Cuántos Hijos?");

}  // namespace

Ingreso::Ingreso(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ingreso"));
    setWindowTitle(QStringLiteral("Ingreso de datos"));
    setFixedSize(geometria::tamano(d::ancho, d::alto));

    // Name and basis.
    Label5 = etiqueta(this, "Label5", QStringLiteral("Apellido y nombre:"), d::Label5);
    Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    docente = caja(this, "docente", QString(), QString(), d::docente);

    titulo = etiqueta(this, "titulo", QStringLiteral("Haberes docentes"), d::titulo);
    titulo->setAlignment(Qt::AlignCenter);
    // One face besides the base one at start: every other face costs its own
    // loading before the window first shows.
    QFont fuentetitulo = titulo->font();
    fuentetitulo.setPointSizeF(12);
    fuentetitulo.setBold(true);
    titulo->setFont(fuentetitulo);
    Label10 = etiqueta(this, "Label10", QStringLiteral("Desde Marzo de 2.010"), d::Label10);
    Label10->setAlignment(Qt::AlignCenter);

    QGroupBox *Frame2 = marco(this, "Frame2", QStringLiteral("Categoría"), d::Frame2);
    cargo = opcion(Frame2, QStringLiteral("cargo"), QStringLiteral("Cargo"),
                   QStringLiteral("Seleccione para evaluar un cargo"), d::cargo);
    horasmedio = opcion(Frame2, QStringLiteral("horasmedio"), QStringLiteral("Hs. N. Medio"),
                        QStringLiteral("Seleccione para evaluar horas de nivel medio"), d::horasmedio);
    horassup = opcion(Frame2, QStringLiteral("horassup"), QStringLiteral("Hs. N. Superior"),
                      QStringLiteral("Seleccione para evaluar horas de nivel superior"), d::horassup);

    // Hours, shown for an hours basis. The captions over the two hour boxes
    // take two lines.
    Label3 = etiqueta(this, "Label3", QStringLiteral("Número de horas N. Medio"), d::Label3);
    Label3->setWordWrap(true);
    numerohorasmed = caja(this, "numerohorasmed", textocero, ayudahoras, d::numerohorasmed);
    Label4 = etiqueta(this, "Label4", QStringLiteral("Número de horas N. Superior"), d::Label4);
    Label4->setWordWrap(true);
    numerohorassup = caja(this, "numerohorassup", textocero, ayudahoras, d::numerohorassup);
    Label3->setAlignment(Qt::AlignCenter);
    Label4->setAlignment(Qt::AlignCenter);
    // The captions of the three extra boxes end beside their boxes.
    Label2 = etiqueta(this, "Label2", QStringLiteral("Número de horas con código 06"), d::Label2);
    numhorascod06 = caja(this, "numhorascod06", textocero, ayudahoras, d::numhorascod06);
    Label7 = etiqueta(this, "Label7", QStringLiteral("Número de horas con incentivo"), d::Label7);
    numhorasincen = caja(this, "numhorasincen", textocero, ayudahoras, d::numhorasincen);
    Label6 = etiqueta(this, "Label6", QStringLiteral("Número de horas con código 113"), d::Label6);
    numhorascod113 = caja(this, "numhorascod113", textocero, ayudahoras, d::numhorascod113);
    for (QLabel *l : {Label2, Label7, Label6}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    // The chosen position, filled by "Listo" of the selection dialog.
    cargoselect = etiqueta(this, "cargoselect", QString(),
                           {d::cargoselectizquierda, d::cargoselectarriba, 0, d::cargoselectalto});
    codcartit = etiqueta(this, "codcartit", QStringLiteral("Código del cargo"), d::titulocargo(0));
    codcarval = etiqueta(this, "codcarval", QString(), d::valorcargo(0));
    puncartit = etiqueta(this, "puncartit", QStringLiteral("Puntaje del cargo"), d::titulocargo(1));
    puncarval = etiqueta(this, "puncarval", QString(), d::valorcargo(1));
    puncompbastit = etiqueta(this, "puncompbastit", QStringLiteral("Comp de Básico"), d::titulocargo(2));
    puncompbasval = etiqueta(this, "puncompbasval", QString(), d::valorcargo(2));
    punproljortit = etiqueta(this, "punproljortit", QStringLiteral("Puntos prol jorn"), d::titulocargo(3));
    punproljorval = etiqueta(this, "punproljorval", QString(), d::valorcargo(3));
    punjorcomtit = etiqueta(this, "punjorcomtit", QStringLiteral("Puntos Jor comp"), d::titulocargo(4));
    punjorcomval = etiqueta(this, "punjorcomval", QString(), d::valorcargo(4));
    puntardiftit = etiqueta(this, "puntardiftit", QStringLiteral("Puntos tarea difer"), d::titulocargo(5));
    puntardifval = etiqueta(this, "puntardifval", QString(), d::valorcargo(5));
    QFont fuentecargo = cargoselect->font();
    fuentecargo.setBold(true);
    cargoselect->setFont(fuentecargo);

    // Other inputs.
    opincentivo = casilla(this, "opincentivo", QStringLiteral("Incentivo en cargos"), d::opincentivo);
    opincentivo->setToolTip(QStringLiteral("Deshabilite si no se cobra"));
    opincentivo->setChecked(true);
    Text1 = caja(this, "Text1", QStringLiteral("Si"), QString(), d::Text1);
    Text1->setReadOnly(true);
    Text1->setFocusPolicy(Qt::NoFocus);
    transporte = casilla(this, "transporte", QStringLiteral("Transporte"), d::transporte);
    cantkm = caja(this, "cantkm", textocero, QStringLiteral("¿Cuántos Km semanales?"), d::cantkm);
    mensajekm = etiqueta(this, "mensajekm", QStringLiteral("cantidad de km semanales"), d::mensajekm);

    zona = new QComboBox(this);
    zona->setObjectName(QStringLiteral("zona"));
    zona->setGeometry(diseno::rect(d::zona));
    zona->setEditable(true);
    zona->setInsertPolicy(QComboBox::NoInsert);
    for (std::string_view z : calculo::zonas) {
        zona->addItem(texto(z));
    }
    zona->setCurrentIndex(-1);
    zona->setEditText(QStringLiteral("Ubicación Escuela (Zona)"));

    inasist = casilla(this, "inasist", QStringLiteral("Inasistencias Just"), d::inasist);
    inasist->setToolTip(QStringLiteral("Haga Click si tiene inasistencias"));
    dinasist = caja(this, "dinasist", textocero, QStringLiteral("Cantidad de días."), d::dinasist);

    auto *recuadro = new QFrame(this);
    recuadro->setObjectName(QStringLiteral("recuadrofamilia"));
    recuadro->setFrameShape(QFrame::Box);
    recuadro->setForegroundRole(QPalette::Mid);  // drawn like the frames' lines
    recuadro->setGeometry(diseno::rect(d::recuadrofamilia));
    hijos = casilla(this, "hijos", QStringLiteral("Hijos"), d::hijos);
    cantidadhijos = caja(this, "cantidadhijos", textocero, ayudahijos, d::cantidadhijos);
    hijosdisc = casilla(this, "hijosdisc", QStringLiteral("Hijos Diferenc"), d::hijosdisc);
    cantidadhijosdisc = caja(this, "cantidadhijosdisc", textocero, ayudahijos, d::cantidadhijosdisc);
    conyuge = casilla(this, "conyuge", QStringLiteral("Conyuge"), d::conyuge);

    // Deductions, top to bottom.
    QGroupBox *Frame3 = marco(this, "Frame3", QStringLiteral("Descuentos"), d::Frame3);
    Iosper = casilla(Frame3, "Iosper", QStringLiteral("IOSPER"), d::descuento(0));
    Osplad = casilla(Frame3, "Osplad", QStringLiteral("OSPLAD"), d::descuento(1));
    SIDEP = casilla(Frame3, "SIDEP", QStringLiteral("SIDEP"), d::descuento(2));
    APORTEJUB = casilla(Frame3, "APORTEJUB", QStringLiteral("Aporte jubilatorio"), d::descuento(3));
    cajacomp = casilla(Frame3, "cajacomp", QStringLiteral("Caja compensadora"), d::descuento(4));
    Ley4035 = casilla(Frame3, "Ley4035", QStringLiteral("Ley 4035"), d::descuento(5));
    Seguro3011 = casilla(Frame3, "Seguro3011", QStringLiteral("Seguro (3011)"), d::descuento(6));

    // Seniority brackets.
    QGroupBox *Frame1 = marco(this, "Frame1", QStringLiteral("Antigüedad"), d::Frame1);
    for (int i = 0; i < 12; ++i) {
        const calculo::tramoantiguedad &t = calculo::tramosantiguedad[i];
        Option[i] = opcion(Frame1, QStringLiteral("Option%1").arg(i + 1), texto(t.titulo), texto(t.texto), d::tramo(i));
        connect(Option[i], &QRadioButton::clicked, this, [this, i] { Option_Click(i); });
    }
    porcantig = caja(Frame1, "porcantig", QStringLiteral("0 %"), QStringLiteral("Porcentaje de Antigüedad"),
                     d::porcantig);
    porcantig->setReadOnly(true);
    porcantig->setAlignment(Qt::AlignCenter);

    // Buttons and decoration.
    Command1 = new QPushButton(QStringLiteral("Calcular"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(diseno::rect(d::Command1));
    Command1->setToolTip(QStringLiteral("Genera el recibo"));
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("Salir"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(diseno::rect(d::Command2));
    // Enter on "Salir" presses "Salir"; anywhere else it presses "Calcular".
    Command2->setAutoDefault(true);
    Picture1 = new Dibujo(Dibujo::motivo::escuela, this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(diseno::rect(d::Picture1));

    struct credito {
        QString texto;
        Qt::Alignment alineacion;
    };
    const std::array<credito, 3> creditos{{
        {QStringLiteral("Recibo de haberes docentes"), Qt::AlignLeft | Qt::AlignVCenter},
        {QStringLiteral("Escala salarial desde marzo de 2010"), Qt::AlignCenter},
        {QStringLiteral("Versión %1").arg(QStringLiteral(HABERES_VERSION)), Qt::AlignRight | Qt::AlignVCenter},
    }};
    for (std::size_t i = 0; i < creditos.size(); ++i) {
        auto *l = new QLabel(creditos[i].texto, this);
        l->setObjectName(QStringLiteral("credito%1").arg(i + 1));
        l->setGeometry(diseno::rect(d::creditos[i]));
        l->setAlignment(creditos[i].alineacion);
        l->setForegroundRole(QPalette::PlaceholderText);
    }

    // Hidden at start: the hours, the chosen position and the companion boxes.
    fijarvisible({Label3, numerohorasmed, Label4, numerohorassup, cantkm, mensajekm, dinasist, cantidadhijos,
                  cantidadhijosdisc},
                 false);
    mostrarhorasextra(false);
    mostrarcargoelegido(false);

    // The focus goes through the controls in the order they were made above.
    docente->setFocus();

    connect(cargo, &QRadioButton::clicked, this, &Ingreso::cargo_Click);
    connect(horasmedio, &QRadioButton::clicked, this, &Ingreso::horasmedio_Click);
    connect(horassup, &QRadioButton::clicked, this, &Ingreso::horassup_Click);
    connect(opincentivo, &QCheckBox::clicked, this, &Ingreso::opincentivo_Click);
    connect(transporte, &QCheckBox::clicked, this, [this](bool m) { companera_Click(m, cantkm, mensajekm); });
    connect(inasist, &QCheckBox::clicked, this, [this](bool m) { companera_Click(m, dinasist, nullptr); });
    connect(hijos, &QCheckBox::clicked, this, [this](bool m) { companera_Click(m, cantidadhijos, nullptr); });
    connect(hijosdisc, &QCheckBox::clicked, this,
            [this](bool m) { companera_Click(m, cantidadhijosdisc, nullptr); });
    connect(Command1, &QPushButton::clicked, this, &Ingreso::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Ingreso::Command2_Click);
}

void Ingreso::mostrarhorasextra(bool visibles)
{
    fijarvisible({Label2, Label7, Label6, numhorascod06, numhorasincen, numhorascod113}, visibles);
}

void Ingreso::mostrarcargoelegido(bool visible)
{
    fijarvisible({cargoselect, codcartit, codcarval, puncartit, puncarval, punproljortit, punproljorval,
                  punjorcomtit, punjorcomval, puntardiftit, puntardifval, puncompbastit, puncompbasval},
                 visible);
}

// "Cargo": the position is chosen in the selection dialog; no hours apply.
void Ingreso::cargo_Click()
{
    ventanas::mostrar(ventanas::advertencia());
    fijarvisible({numerohorasmed, Label3, numerohorassup, Label4}, false);
    mostrarhorasextra(false);
    for (QLineEdit *c : {numhorascod06, numhorasincen, numhorascod113, numerohorasmed, numerohorassup}) {
        c->setText(textocero);
    }
}

// "Hs. N. Medio": the secondary hours and the three extra hour boxes.
void Ingreso::horasmedio_Click()
{
    numerohorasmed->show();
    Label3->show();
    mostrarhorasextra(true);
    ventanas::advertencia()->hide();
    mostrarcargoelegido(false);
    numerohorassup->hide();
    Label4->hide();
    numerohorassup->setText(textocero);
}

// "Hs. N. Superior": the tertiary hours and the three extra hour boxes.
void Ingreso::horassup_Click()
{
    numerohorassup->show();
    Label4->show();
    mostrarhorasextra(true);
    ventanas::advertencia()->hide();
    numerohorasmed->setText(textocero);
    numerohorasmed->hide();
    Label3->hide();
    mostrarcargoelegido(false);
}

void Ingreso::opincentivo_Click(bool marcado)
{
    Text1->setText(marcado ? QStringLiteral("Si") : QStringLiteral("No"));
}

// A check box with a companion box: ticked shows it; unticked hides it and
// leaves "0" in it, so that the hidden box always reads as a number.
void Ingreso::companera_Click(bool marcado, QLineEdit *companera, QLabel *mensaje)
{
    companera->setVisible(marcado);
    if (mensaje) {
        mensaje->setVisible(marcado);
    }
    if (!marcado) {
        companera->setText(textocero);
    }
}

void Ingreso::Option_Click(int tramo)
{
    const calculo::tramoantiguedad &t = calculo::tramosantiguedad[tramo];
    porcantig->setText(texto(t.texto));
    porantig_ = t.porcentaje;
}

calculo::datosingreso Ingreso::datosingreso() const
{
    calculo::datosingreso d;
    d.docente = docente->text().toStdString();
    if (cargo->isChecked()) {
        d.base = calculo::basecalculo::cargo;
    } else if (horasmedio->isChecked()) {
        d.base = calculo::basecalculo::horasmedio;
    } else if (horassup->isChecked()) {
        d.base = calculo::basecalculo::horassup;
    }

    if (d.base == calculo::basecalculo::cargo) {
        const Advertencia *a = ventanas::advertencia();
        d.codigocargo = a->codigoseleccionado().toStdString();
        d.puntosbasicos = a->puntosseleccionados().toStdString();
        d.cargox = a->nombrecargo().toStdString();
        d.punbas = a->textopunbas().toStdString();
        d.compbas = a->textocompbas().toStdString();
        d.proljor = a->textoproljor().toStdString();
        d.jorcom = a->textojorcom().toStdString();
        d.tardif = a->textotardif().toStdString();
    }

    d.numerohorasmed = leer(numerohorasmed);
    d.numerohorassup = leer(numerohorassup);
    d.numhorascod06 = leer(numhorascod06);
    d.numhorasincen = leer(numhorasincen);
    d.numhorascod113 = leer(numhorascod113);

    for (int i = 0; i < 12; ++i) {
        if (Option[i]->isChecked()) {
            d.antiguedad = i + 1;
        }
    }
    d.porantig = porantig_;
    d.porcantig = leer(porcantig);

    d.opincentivo = opincentivo->isChecked();
    d.zona = zona->currentIndex();
    d.dinasist = leer(dinasist);
    d.transporte = transporte->isChecked();
    d.cantkm = leer(cantkm);
    d.hijos = hijos->isChecked();
    d.cantidadhijos = leer(cantidadhijos);
    d.hijosdisc = hijosdisc->isChecked();
    d.cantidadhijosdisc = leer(cantidadhijosdisc);
    d.conyuge = conyuge->isChecked();

    d.Iosper = Iosper->isChecked();
    d.Osplad = Osplad->isChecked();
    d.APORTEJUB = APORTEJUB->isChecked();
    d.Ley4035 = Ley4035->isChecked();
    d.SIDEP = SIDEP->isChecked();
    d.cajacomp = cajacomp->isChecked();
    d.Seguro3011 = Seguro3011->isChecked();
    return d;
}

// "Calcular": the computation runs on a snapshot of the entries; this window
// only shows what comes back.
void Ingreso::Command1_Click()
{
    const QLocale locale;
    const calculo::resultadocalculo r =
        calculo::calcular(datosingreso(), regional::formato(locale),
                          [&locale] { return regional::fechahora(locale, QDateTime::currentDateTime()); });
    switch (r.resultado) {
    case calculo::resultadocalculo::estado::sinbase:
        ventanas::mostrar(ventanas::error());
        break;
    case calculo::resultadocalculo::estado::error:
        avisos::advertir(this, QStringLiteral("Dato incorrecto"), QString::fromStdString(r.mensaje));
        break;
    case calculo::resultadocalculo::estado::recibo:
        ventanas::haberes()->mostrarrecibo(r.rec);
        break;
    }
}

void Ingreso::Command2_Click()
{
    ventanas::terminar();
}

void Ingreso::confirmarcargo(const cargoelegido &c)
{
    mostrarcargoelegido(true);
    cargoselect->setText(c.nombre);
    cargoselect->resize(cargoselect->sizeHint().width(), cargoselect->height());
    codcarval->setText(c.codigo);
    puncarval->setText(c.punbas);
    punproljorval->setText(c.proljor);
    punjorcomval->setText(c.jorcom);
    puntardifval->setText(c.tardif);
    puncompbasval->setText(c.compbas);
    if (codigonulo(c.codigo)) {
        quitarcargo();
    }
    ventanas::mostrar(this);
}

void Ingreso::quitarcargo()
{
    deseleccionar(cargo);
}

void Ingreso::volver()
{
    for (QRadioButton *o : {cargo, horasmedio, horassup}) {
        deseleccionar(o);
    }
    mostrarcargoelegido(false);
    fijarvisible({numerohorasmed, numerohorassup, Label3, Label4}, false);
    ventanas::mostrar(this);
}

void Ingreso::keyPressEvent(QKeyEvent *event)
{
    // Enter anywhere in the window calculates, as the default button does in a
    // dialog ("Salir" with the focus takes its own Enter).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Command1->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The title-bar close button ends the program, as "Salir" does.
void Ingreso::closeEvent(QCloseEvent *event)
{
    event->accept();
    ventanas::terminar();
}
