/*
 * The main entry window of the teacher pay calculator: it builds every control by hand at fixed
 * places taken from the layout constants, gathers them into a calculo::datosingreso snapshot for
 * computing, saving or adding to a staff, and puts such a snapshot back into the controls with
 * ponerdatos. Choosing a basis (a position or hours) shows and hides groups of boxes. A position
 * counts only once confirmarcargo has stored it in confirmado_, and it is dropped whenever its
 * summary is hidden. The data go to and from JSON files of one teacher, are appended to CSV or
 * JSON Lines staff files, or are handed to an open staff window, where the row being edited is
 * tracked by filaid_. Closing, by button or title bar, asks ventanas::puedeterminar before
 * ventanas::terminar.
 */
#include "entrada/ingreso.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QShortcut>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "calculo/calcular.h"
#include "calculo/campos.h"
#include "calculo/tablas.h"
#include "entrada/advertencia.h"
#include "comunes/apariencia.h"
#include "comunes/avisos.h"
#include "entrada/datosguardados.h"
#include "comunes/dibujos.h"
#include "comunes/diseno.h"
#include "comunes/lectura.h"
#include "regional/regional.h"
#include "entrada/ventanaerror.h"
#include "entrada/ventanaplanilla.h"
#include "comunes/ventanas.h"
#include "recibo/haberes.h"

namespace d = diseno::ingreso;

namespace {

// Builds the QString from pointer and length, so the view need not end in a null byte and any null
// bytes inside it are kept.
QString texto(std::string_view t) { return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())); }

// Creates a label owned by `padre`, named so it can be found by objectName, placed at the layout
// box `lugar`.
QLabel *etiqueta(QWidget *padre, const char *nombre, const QString &titulo, const diseno::caja &lugar)
{
    auto *l = new QLabel(titulo, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    // Names typed by the user end up here: shown as typed, never as markup.
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(diseno::rect(lugar));
    return l;
}

// A one-line text box with its starting text and tool tip, owned by `padre` and placed at `lugar`.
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

// The name is a QString rather than a C string because the seniority options build theirs at run
// time ("Option1" to "Option12").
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
    // Draws the frame itself instead of leaving it to the style: a box whose top edge runs through
    // the middle of the caption row, then the caption painted over that edge on the window colour,
    // so the line stops behind the text.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QFontMetrics fm = fontMetrics();
        p.setPen(palette().color(QPalette::Mid));
        // The top edge sits half a font height down: with a font 16 pixels high the line is drawn
        // at y = 8.
        p.drawRect(rect().adjusted(0, fm.height() / 2, -1, -1));
        // The caption's rectangle starts margentitulo pixels in and is widened by aire on each
        // side. For a caption 60 pixels wide it covers x = 7 to 71, leaving 2 clear pixels around
        // the text.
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
    // An auto-exclusive radio button that is checked cannot be unchecked, so exclusivity is
    // switched off for the call and back on after it. setChecked does not emit clicked, so the
    // slots connected to clicked do not run.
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

// The box's text converted to UTF-8.
std::string leer(const QLineEdit *c) { return c->text().toStdString(); }

// A code that is empty or reads as zero (the dialog's initial "0") names no position.
bool codigonulo(const QString &codigo)
{
    // A blank or whitespace-only code names no position.
    if (codigo.trimmed().isEmpty()) {
        return true;
    }
    // The code is read as a number in the user's locale format, so any spelling of zero, such as
    // "0" or "0,0" in a comma locale, counts as no position. A code that cannot be read as a
    // number throws errorentrada and is kept as a real code.
    try {
        return calculo::leerdouble(codigo.toStdString(), regional::formato(QLocale()), calculo::campo::codigocargo) ==
               0;
    } catch (const calculo::errorentrada &) {
        return false;
    }
}

// The starting text of every numeric box, and what a box is reset to when it is hidden, so that it
// still reads as a number.
const QString textocero = QStringLiteral("0");
const QString ayudahoras = QStringLiteral("Ingrese la cantidad de horas");
const QString ayudahijos = QStringLiteral("¿Cuántos Hijos?");

}  // namespace

Ingreso::Ingreso(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ingreso"));
    lectura::instalar();  // before the first check box
    setWindowTitle(QStringLiteral("Ingreso de datos"));
    // The controls are placed at absolute coordinates from the layout constants, so the window
    // cannot be resized.
    setFixedSize(geometria::tamano(d::ancho, d::alto));

    // Name and basis.
    Label5 = etiqueta(this, "Label5", QStringLiteral("Apellido y &nombre:"), d::Label5);
    Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    docente = caja(this, "docente", QString(), QString(), d::docente);
    // The buddy lets the Alt key of "&nombre" move the focus to the name box.
    Label5->setBuddy(docente);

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

    // Who and which month: optional, kept from one calculation to the next.
    struct rotulada {
        const char *rotulo;
        QString titulo;
        const diseno::caja &lugarrotulo;
        QLineEdit *&caja;
        const char *nombre;
        QString ayuda;
        const diseno::caja &lugar;
    };
    const rotulada identidad[] = {
        {"rotuloescuela", QStringLiteral("Escuela:"), d::rotuloescuela, escuela, "escuela",
         QStringLiteral("Nombre de la escuela (optativo)"), d::escuela},
        {"rotuloperiodo", QStringLiteral("Período:"), d::rotuloperiodo, periodo, "periodo",
         QStringLiteral("Mes que se paga, MM/AAAA (optativo)"), d::periodo},
        {"rotulolegajo", QStringLiteral("Legajo:"), d::rotulolegajo, legajo, "legajo",
         QStringLiteral("Número de legajo (optativo)"), d::legajo},
        {"rotulocuil", QStringLiteral("CUIL:"), d::rotulocuil, cuil, "cuil",
         QStringLiteral("CUIL del docente, 11 dígitos (optativo)"), d::cuil},
    };
    for (const rotulada &r : identidad) {
        QLabel *rotulo = etiqueta(this, r.rotulo, r.titulo, r.lugarrotulo);
        rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // r.caja is a reference to the member pointer, so this assignment sets the member itself.
        r.caja = caja(this, r.nombre, QString(), r.ayuda, r.lugar);
        lectura::nombrarpor(r.caja, rotulo);
    }
    // The placeholder shows the expected MM/AAAA form only while the box is empty.
    periodo->setPlaceholderText(QStringLiteral("MM/AAAA"));

    // The three basis options share this group box as their parent. That makes them exclusive
    // among themselves only, apart from the seniority options in Frame1.
    QGroupBox *Frame2 = marco(this, "Frame2", QStringLiteral("Categoría"), d::Frame2);
    cargo = opcion(Frame2, QStringLiteral("cargo"), QStringLiteral("Ca&rgo"),
                   QStringLiteral("Seleccione para evaluar un cargo"), d::cargo);
    horasmedio = opcion(Frame2, QStringLiteral("horasmedio"), QStringLiteral("Hs. N. &Medio"),
                        QStringLiteral("Seleccione para evaluar horas de nivel medio"), d::horasmedio);
    horassup = opcion(Frame2, QStringLiteral("horassup"), QStringLiteral("Hs. N. S&uperior"),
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
    // Every hour box is named by its own caption: a screen reader tells them
    // apart, the tool tip stays what they share.
    lectura::nombrarpor(numerohorasmed, Label3);
    lectura::nombrarpor(numerohorassup, Label4);
    lectura::nombrarpor(numhorascod06, Label2);
    lectura::nombrarpor(numhorasincen, Label7);
    lectura::nombrarpor(numhorascod113, Label6);

    // The chosen position, filled by "Listo" of the selection dialog.
    cargoselect = etiqueta(this, "cargoselect", QString(),
                           {d::cargoselectizquierda, d::cargoselectarriba, 0, d::cargoselectalto});
    // titulocargo(i) and valorcargo(i) place the i-th pair of caption and value, with i from 0 to
    // 5.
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
    opincentivo = casilla(this, "opincentivo", QStringLiteral("&Incentivo en cargos"), d::opincentivo);
    opincentivo->setToolTip(QStringLiteral("Deshabilite si no se cobra"));
    // The incentive starts ticked, and Text1 starts as "Si" to match; opincentivo_Click keeps the
    // two in step afterwards.
    opincentivo->setChecked(true);
    Text1 = caja(this, "Text1", QStringLiteral("Si"), QString(), d::Text1);
    // Text1 only mirrors the check box: it is read-only and out of the tab order.
    Text1->setReadOnly(true);
    Text1->setFocusPolicy(Qt::NoFocus);
    Text1->setAccessibleName(QStringLiteral("Cobra el incentivo"));
    transporte = casilla(this, "transporte", QStringLiteral("&Transporte"), d::transporte);
    cantkm = caja(this, "cantkm", textocero, QStringLiteral("¿Cuántos Km semanales?"), d::cantkm);
    mensajekm = etiqueta(this, "mensajekm", QStringLiteral("cantidad de km semanales"), d::mensajekm);
    lectura::nombrarpor(cantkm, mensajekm);

    zona = new QComboBox(this);
    zona->setObjectName(QStringLiteral("zona"));
    zona->setGeometry(diseno::rect(d::zona));
    // Editable, so the user can type to find a zone, but with NoInsert: typed text never becomes a
    // new item.
    zona->setEditable(true);
    zona->setInsertPolicy(QComboBox::NoInsert);
    // The items keep the order of calculo::zonas, so the current index is the zone number that
    // datosingreso stores in d.zona.
    for (std::string_view z : calculo::zonas) {
        zona->addItem(texto(z));
    }
    // No zone is selected at start (index -1), and the edit text shows the prompt instead.
    zona->setCurrentIndex(-1);
    zona->setEditText(QStringLiteral("Ubicación Escuela (Zona)"));
    // The selected zone follows the text: a text that is not one of the
    // zones (cleared, or typed over a chosen one) selects none.
    connect(zona, &QComboBox::editTextChanged, this, [this](const QString &escrito) {
        // Matches exactly and case-sensitively: text that differs only in case selects no zone.
        const int i = zona->findText(escrito, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // Nothing to do when the index would not change. This also ends the recursion when the
        // setCurrentIndex below rewrites the edit text.
        if (i == zona->currentIndex()) {
            return;
        }
        if (i >= 0) {
            zona->setCurrentIndex(i);
            return;
        }
        // Unselecting empties the text; the user's text and cursor stay.
        QLineEdit *caja = zona->lineEdit();
        const int cursor = caja->cursorPosition();
        // Setting the index to -1 empties the edit text. Blocking the combo's signals keeps that
        // change from coming back into this handler, and the typed text and cursor position are
        // then put back by hand.
        const QSignalBlocker bloqueo(zona);
        zona->setCurrentIndex(-1);
        caja->setText(escrito);
        caja->setCursorPosition(cursor);
    });
    apariencia::ruedaconfoco(zona);
    // No caption stands beside the list: its text at start says what it is for.
    zona->setAccessibleName(QStringLiteral("Ubicación Escuela (Zona)"));
    // The line edit inside the combo gets the same accessible name, so the list is named the same
    // whichever part has the focus.
    zona->lineEdit()->setAccessibleName(zona->accessibleName());

    inasist = casilla(this, "inasist", QStringLiteral("Inasistencias &Just"), d::inasist);
    inasist->setToolTip(QStringLiteral("Haga Click si tiene inasistencias"));
    dinasist = caja(this, "dinasist", textocero, QStringLiteral("Cantidad de días."), d::dinasist);
    // The companion boxes have no caption of their own: they are named after
    // the check box beside them.
    dinasist->setAccessibleName(QStringLiteral("Días de inasistencias justificadas"));

    auto *recuadro = new QFrame(this);
    recuadro->setObjectName(QStringLiteral("recuadrofamilia"));
    recuadro->setFrameShape(QFrame::Box);
    recuadro->setForegroundRole(QPalette::Mid);  // drawn like the frames' lines
    recuadro->setGeometry(diseno::rect(d::recuadrofamilia));
    recuadro->setAccessibleName(QStringLiteral("Asignaciones familiares"));
    hijos = casilla(this, "hijos", QStringLiteral("&Hijos"), d::hijos);
    cantidadhijos = caja(this, "cantidadhijos", textocero, ayudahijos, d::cantidadhijos);
    hijosdisc = casilla(this, "hijosdisc", QStringLiteral("Hijos Di&ferenc"), d::hijosdisc);
    cantidadhijosdisc = caja(this, "cantidadhijosdisc", textocero, ayudahijos, d::cantidadhijosdisc);
    conyuge = casilla(this, "conyuge", QStringLiteral("Con&yuge"), d::conyuge);
    cantidadhijos->setAccessibleName(QStringLiteral("Cantidad de hijos"));
    cantidadhijosdisc->setAccessibleName(QStringLiteral("Cantidad de hijos diferenciados"));

    // Deductions, top to bottom.
    QGroupBox *Frame3 = marco(this, "Frame3", QStringLiteral("Descuentos"), d::Frame3);
    Iosper = casilla(Frame3, "Iosper", QStringLiteral("IOSP&ER"), d::descuento(0));
    Osplad = casilla(Frame3, "Osplad", QStringLiteral("OSP&LAD"), d::descuento(1));
    SIDEP = casilla(Frame3, "SIDEP", QStringLiteral("SI&DEP"), d::descuento(2));
    APORTEJUB = casilla(Frame3, "APORTEJUB", QStringLiteral("Aporte ju&bilatorio"), d::descuento(3));
    cajacomp = casilla(Frame3, "cajacomp", QStringLiteral("Caja c&ompensadora"), d::descuento(4));
    Ley4035 = casilla(Frame3, "Ley4035", QStringLiteral("Ley &4035"), d::descuento(5));
    Seguro3011 = casilla(Frame3, "Seguro3011", QStringLiteral("Seguro (&3011)"), d::descuento(6));

    // Seniority brackets.
    QGroupBox *Frame1 = marco(this, "Frame1", QStringLiteral("Antigüedad"), d::Frame1);
    // One option for each of the 12 seniority brackets in calculo::tramosantiguedad. The index i
    // is captured by value, so each option reports its own bracket to Option_Click.
    for (int i = 0; i < 12; ++i) {
        const calculo::tramoantiguedad &t = calculo::tramosantiguedad[i];
        Option[i] = opcion(Frame1, QStringLiteral("Option%1").arg(i + 1), texto(t.titulo), texto(t.texto), d::tramo(i));
        connect(Option[i], &QRadioButton::clicked, this, [this, i] { Option_Click(i); });
    }
    // Read-only: it shows the text of the chosen bracket, set by Option_Click, and "0 %" until one
    // is chosen.
    porcantig = caja(Frame1, "porcantig", QStringLiteral("0 %"), QStringLiteral("Porcentaje de Antigüedad"),
                     d::porcantig);
    porcantig->setReadOnly(true);
    porcantig->setAlignment(Qt::AlignCenter);
    porcantig->setAccessibleName(QStringLiteral("Porcentaje de antigüedad"));

    // Buttons and decoration.
    Command1 = new QPushButton(QStringLiteral("&Calcular"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(diseno::rect(d::Command1));
    Command1->setToolTip(QStringLiteral("Genera el recibo"));
    // Default button of the window; keyPressEvent also sends Enter here from any control that does
    // not take Enter itself.
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("&Salir"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(diseno::rect(d::Command2));
    // Enter on "Salir" presses "Salir"; anywhere else it presses "Calcular".
    Command2->setAutoDefault(true);
    const auto botonarchivo = [this](const char *nombre, const QString &rotulo, const QString &ayuda,
                                     const diseno::caja &lugar) {
        auto *b = new QPushButton(rotulo, this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setGeometry(diseno::rect(lugar));
        b->setToolTip(ayuda);
        // Auto-default, so Enter on a focused file button presses that button and not "Calcular".
        b->setAutoDefault(true);
        return b;
    };
    Guardar = botonarchivo("Guardar", QStringLiteral("&Guardar datos"),
                           QStringLiteral("Guarda los datos ingresados en un archivo (Ctrl+S)"), d::Guardar);
    Abrir = botonarchivo("Abrir", QStringLiteral("&Abrir datos"),
                         QStringLiteral("Abre los datos guardados de un docente (Ctrl+O)"), d::Abrir);
    Planilla = botonarchivo("Planilla", QStringLiteral("Agregar a la &planilla"),
                            QStringLiteral("Agrega estos datos como una línea de una planilla para liquidar"),
                            d::Planilla);
    // Replaces the tool tip just set by botonarchivo, which stays as the base text.
    Planilla->setToolTip(QStringLiteral("Agrega estos datos como una línea de una planilla para liquidar, o a la "
                                        "planilla abierta"));
    AbrirPlanilla = botonarchivo("AbrirPlanilla", QStringLiteral("Abrir planilla"),
                                 QStringLiteral("Abre una planilla entera (.csv, .jsonl, .xlsx, .ods) para ver y "
                                                "corregir el recibo de cada docente (Ctrl+Mayús+O)"),
                                 d::AbrirPlanilla);
    GuardarFila = botonarchivo("GuardarFila", QStringLiteral("Guardar en la planilla"),
                               QStringLiteral("Vuelve a poner estos datos en su fila de la planilla abierta (Ctrl+Mayús+S)"),
                               d::GuardarFila);
    // Stays disabled until editarfila gives a staff row to edit; GuardarFila_Click disables it
    // again when that row is gone.
    GuardarFila->setEnabled(false);
    filaeditada = etiqueta(this, "filaeditada", QString(), d::filaeditada);
    GuardarPagina = botonarchivo("GuardarPagina", QStringLiteral("Guardar la página para los docentes"),
                                 QStringLiteral("Guarda una copia de la página web que calcula el recibo en el "
                                                "navegador, para darla a los docentes o publicarla"),
                                 d::GuardarPagina);
    Picture1 = new Dibujo(Dibujo::motivo::escuela, this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(diseno::rect(d::Picture1));
    Picture1->setAccessibleName(QStringLiteral("Dibujo de una escuela"));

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
        // The placeholder colour keeps the credits dimmer than the controls.
        l->setForegroundRole(QPalette::PlaceholderText);
    }

    // Hidden at start: the hours, the chosen position and the companion boxes.
    fijarvisible({Label3, numerohorasmed, Label4, numerohorassup, cantkm, mensajekm, dinasist, cantidadhijos,
                  cantidadhijosdisc},
                 false);
    // The extra hour boxes and the position summary start hidden as well; hiding the summary also
    // clears confirmado_.
    mostrarhorasextra(false);
    mostrarcargoelegido(false);

    // The focus goes through the controls in the order they were made above.
    docente->setFocus();

    connect(cargo, &QRadioButton::clicked, this, &Ingreso::cargo_Click);
    connect(horasmedio, &QRadioButton::clicked, this, &Ingreso::horasmedio_Click);
    connect(horassup, &QRadioButton::clicked, this, &Ingreso::horassup_Click);
    connect(opincentivo, &QCheckBox::clicked, this, &Ingreso::opincentivo_Click);
    // Only the transport box has a caption of its own (mensajekm), shown and hidden together with
    // the box; the other companion boxes pass nullptr.
    connect(transporte, &QCheckBox::clicked, this, [this](bool m) { companera_Click(m, cantkm, mensajekm); });
    connect(inasist, &QCheckBox::clicked, this, [this](bool m) { companera_Click(m, dinasist, nullptr); });
    connect(hijos, &QCheckBox::clicked, this, [this](bool m) { companera_Click(m, cantidadhijos, nullptr); });
    connect(hijosdisc, &QCheckBox::clicked, this,
            [this](bool m) { companera_Click(m, cantidadhijosdisc, nullptr); });
    connect(Command1, &QPushButton::clicked, this, &Ingreso::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Ingreso::Command2_Click);
    connect(Guardar, &QPushButton::clicked, this, &Ingreso::Guardar_Click);
    connect(Abrir, &QPushButton::clicked, this, &Ingreso::Abrir_Click);
    connect(Planilla, &QPushButton::clicked, this, &Ingreso::Planilla_Click);
    connect(AbrirPlanilla, &QPushButton::clicked, this, &Ingreso::AbrirPlanilla_Click);
    connect(GuardarFila, &QPushButton::clicked, this, &Ingreso::GuardarFila_Click);
    connect(GuardarPagina, &QPushButton::clicked, this, &Ingreso::GuardarPagina_Click);
    // Every letter of these two captions is another control's Alt key.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), this), &QShortcut::activated, this,
            &Ingreso::AbrirPlanilla_Click);
    // The shortcut fires whatever the button's state, so it checks that a row is being edited
    // before saving it.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this), &QShortcut::activated, this,
            [this] {
                if (GuardarFila->isEnabled()) {
                    GuardarFila_Click();
                }
            });
    // The platform's standard Save and Open keys (Ctrl+S and Ctrl+O on most systems) reach the
    // same handlers as the buttons.
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, &Ingreso::Guardar_Click);
    connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, this, &Ingreso::Abrir_Click);
}

void Ingreso::mostrarhorasextra(bool visibles)
{
    // The three extra hour boxes and their captions, shown for either hours basis and hidden for a
    // position.
    fijarvisible({Label2, Label7, Label6, numhorascod06, numhorasincen, numhorascod113}, visibles);
}

void Ingreso::mostrarcargoelegido(bool visible)
{
    if (!visible) {
        // Hiding the summary always drops the confirmed position as well, so datosingreso never
        // sends a position the window no longer shows.
        confirmado_ = {};  // no position shown, none calculated
    }
    fijarvisible({cargoselect, codcartit, codcarval, puncartit, puncarval, punproljortit, punproljorval,
                  punjorcomtit, punjorcomval, puntardiftit, puntardifval, puncompbastit, puncompbasval},
                 visible);
}

// "Cargo": the position is chosen in the selection dialog; no hours apply.
void Ingreso::cargo_Click()
{
    // Shows the position selection dialog. Its confirmed choice comes back through confirmarcargo.
    ventanas::mostrar(ventanas::advertencia());
    fijarvisible({numerohorasmed, Label3, numerohorassup, Label4}, false);
    mostrarhorasextra(false);
    // Every hour box goes back to "0", so no hours typed earlier are sent with a position, and the
    // hidden boxes still read as numbers.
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
    // Switching to hours hides the selection dialog and drops any confirmed position.
    ventanas::advertencia()->hide();
    mostrarcargoelegido(false);
    numerohorassup->hide();
    Label4->hide();
    // Only the box of the other level is zeroed. The secondary box keeps what was typed in it.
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
    // `tramo` is 0 to 11. The shown text and the numeric percentage are kept separately;
    // datosingreso sends both.
    const calculo::tramoantiguedad &t = calculo::tramosantiguedad[tramo];
    porcantig->setText(texto(t.texto));
    porantig_ = t.porcentaje;
}

calculo::datosingreso Ingreso::datosingreso() const
{
    calculo::datosingreso d;
    d.docente = docente->text().toStdString();
    // The options are exclusive. With none checked, d.base keeps the value datosingreso starts
    // with.
    if (cargo->isChecked()) {
        d.base = calculo::basecalculo::cargo;
    } else if (horasmedio->isChecked()) {
        d.base = calculo::basecalculo::horasmedio;
    } else if (horassup->isChecked()) {
        d.base = calculo::basecalculo::horassup;
    }

    if (d.base == calculo::basecalculo::cargo) {
        // The position this window shows, as "Listo" confirmed it, whatever
        // the dialog holds now.
        const cargoconfirmado &c = confirmado_;
        // When no position has been confirmed, every one of these fields is empty, because
        // confirmado_ was reset to {}.
        d.codigocargo = c.codigo.toStdString();
        d.puntosbasicos = c.puntos.toStdString();
        d.cargox = c.nombre.toStdString();
        d.punbas = c.punbas.toStdString();
        d.compbas = c.compbas.toStdString();
        d.proljor = c.proljor.toStdString();
        d.jorcom = c.jorcom.toStdString();
        d.tardif = c.tardif.toStdString();
    }

    // The hour boxes are read whatever the basis; a hidden box holds "0".
    d.numerohorasmed = leer(numerohorasmed);
    d.numerohorassup = leer(numerohorassup);
    d.numhorascod06 = leer(numhorascod06);
    d.numhorasincen = leer(numhorasincen);
    d.numhorascod113 = leer(numhorascod113);

    // The bracket number is 1-based: a check on Option[3] gives antiguedad 4. With no option
    // checked, the field keeps its default.
    for (int i = 0; i < 12; ++i) {
        if (Option[i]->isChecked()) {
            d.antiguedad = i + 1;
        }
    }
    d.porantig = porantig_;
    d.porcantig = leer(porcantig);

    d.opincentivo = opincentivo->isChecked();
    // The index is -1 whenever the edit text is not exactly one of the zones (see the handler
    // above).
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

    d.periodo = leer(periodo);
    d.legajo = leer(legajo);
    d.cuil = leer(cuil);
    d.escuela = leer(escuela);
    return d;
}

// "Calcular": the computation runs on a snapshot of the entries; this window
// only shows what comes back.
void Ingreso::Command1_Click()
{
    // One locale serves both the number format and the date given to the calculation. The date is
    // passed as a function, not as a value.
    const QLocale locale;
    const calculo::datosingreso datos = datosingreso();
    const calculo::resultadocalculo r =
        calculo::calcular(datos, regional::formato(locale),
                          [&locale] { return regional::fechahora(locale, QDateTime::currentDateTime()); },
                          true);
    switch (r.resultado) {
    // No basis chosen shows the error window; bad data shows the calculation's message; a receipt
    // goes to the pay window.
    case calculo::resultadocalculo::estado::sinbase:
        ventanas::mostrar(ventanas::error());
        break;
    case calculo::resultadocalculo::estado::error:
        avisos::advertir(this, QStringLiteral("Dato incorrecto"), QString::fromStdString(r.mensaje));
        break;
    case calculo::resultadocalculo::estado::recibo:
        // The pay window gets the entries before the receipt, which it shows afterwards.
        ventanas::haberes()->ponerdatos(datos);
        ventanas::haberes()->mostrarrecibo(r.rec);
        break;
    }
}

void Ingreso::Command2_Click()
{
    // When ventanas::puedeterminar refuses, the program keeps running and nothing else happens.
    if (!ventanas::puedeterminar()) {
        return;
    }
    ventanas::terminar();
}

void Ingreso::confirmarcargo(const cargoelegido &c)
{
    // Showing the summary does not clear confirmado_; only hiding it does.
    mostrarcargoelegido(true);
    const Advertencia *a = ventanas::advertencia();
    // The code and points come from the dialog's current selection, and the name and the other
    // values from `c`. Note that puncarval shows c.punbas, while confirmado_.puntos is the
    // dialog's points.
    confirmado_ = {a->codigoseleccionado(), a->puntosseleccionados(), c.nombre, c.punbas,
                   c.compbas,               c.proljor,               c.jorcom, c.tardif};
    cargoselect->setText(c.nombre);
    // The label was created with width 0; it is widened to its text and keeps its height.
    cargoselect->resize(cargoselect->sizeHint().width(), cargoselect->height());
    codcarval->setText(c.codigo);
    puncarval->setText(c.punbas);
    punproljorval->setText(c.proljor);
    punjorcomval->setText(c.jorcom);
    puntardifval->setText(c.tardif);
    puncompbasval->setText(c.compbas);
    // A blank or zero code unchecks "Cargo" but leaves the summary shown. datosingreso then does
    // not take a position basis, so the stored position is not sent.
    if (codigonulo(c.codigo)) {
        quitarcargo();
    }
    ventanas::mostrar(this);
}

void Ingreso::quitarcargo()
{
    // Only unchecks the option; the summary and confirmado_ are left as they are.
    deseleccionar(cargo);
}

void Ingreso::volver()
{
    // Clears the basis, hides the position summary and the two main hour boxes, then brings this
    // window forward. The three extra hour boxes are not touched here.
    for (QRadioButton *o : {cargo, horasmedio, horassup}) {
        deseleccionar(o);
    }
    mostrarcargoelegido(false);
    fijarvisible({numerohorasmed, numerohorassup, Label3, Label4}, false);
    ventanas::mostrar(this);
}

// Puts a whole snapshot back into the controls. Order matters: the basis handlers reset hour boxes
// to "0", so the hour texts are set only after the basis.
void Ingreso::ponerdatos(const calculo::datosingreso &datos)
{
    docente->setText(texto(datos.docente));

    // The basis, as its option's click leaves the window.
    for (QRadioButton *o : {cargo, horasmedio, horassup}) {
        deseleccionar(o);
    }
    fijarvisible({numerohorasmed, Label3, numerohorassup, Label4}, false);
    mostrarhorasextra(false);
    mostrarcargoelegido(false);
    // The dialog gets the saved position only for a position basis; for any other basis it is
    // reset to an empty choice.
    Advertencia *dialogo = ventanas::advertencia();
    dialogo->hide();
    const cargoelegido elegido{texto(datos.cargox),  texto(datos.codigocargo), texto(datos.punbas),
                               texto(datos.compbas), texto(datos.proljor),     texto(datos.jorcom),
                               texto(datos.tardif)};
    dialogo->restaurar(datos.base == calculo::basecalculo::cargo ? elegido : cargoelegido{});
    switch (datos.base) {
    case calculo::basecalculo::cargo:
        cargo->setChecked(true);
        // With an empty code, "Cargo" is checked but no summary is shown, and confirmado_ stays
        // empty.
        if (!datos.codigocargo.empty()) {
            confirmarcargo(elegido);
        }
        break;
    case calculo::basecalculo::horasmedio:
        horasmedio->setChecked(true);
        horasmedio_Click();
        break;
    case calculo::basecalculo::horassup:
        horassup->setChecked(true);
        horassup_Click();
        break;
    case calculo::basecalculo::ninguna:
        break;
    }
    // Set after the basis handlers above, which would otherwise have overwritten these boxes with
    // "0".
    numerohorasmed->setText(texto(datos.numerohorasmed));
    numerohorassup->setText(texto(datos.numerohorassup));
    numhorascod06->setText(texto(datos.numhorascod06));
    numhorasincen->setText(texto(datos.numhorasincen));
    numhorascod113->setText(texto(datos.numhorascod113));

    // All brackets are cleared first. Only a value from 1 to 12 selects one; any other value
    // leaves no bracket, "0 %" and a percentage of 0.
    for (QRadioButton *o : Option) {
        deseleccionar(o);
    }
    porcantig->setText(QStringLiteral("0 %"));
    porantig_ = 0;
    if (datos.antiguedad >= 1 && datos.antiguedad <= 12) {
        Option[datos.antiguedad - 1]->setChecked(true);
        Option_Click(datos.antiguedad - 1);
    }

    opincentivo->setChecked(datos.opincentivo);
    // setChecked does not emit clicked, so the handler is called by hand to bring Text1 into step.
    opincentivo_Click(datos.opincentivo);
    zona->setCurrentIndex(datos.zona);
    // Index -1 leaves the edit text empty, so the prompt is put back.
    if (datos.zona < 0) {
        zona->setEditText(QStringLiteral("Ubicación Escuela (Zona)"));
    }

    // A check box and its companion box: shown when ticked.
    const auto companera = [](QCheckBox *marca, bool marcado, QLineEdit *caja, const std::string &t,
                              QLabel *mensaje) {
        marca->setChecked(marcado);
        caja->setText(texto(t));
        caja->setVisible(marcado);
        if (mensaje) {
            mensaje->setVisible(marcado);
        }
    };
    // Absences have no flag of their own: the box is ticked whenever the day count is not exactly
    // "0". So "" and "0,0" both tick it.
    companera(inasist, datos.dinasist != "0", dinasist, datos.dinasist, nullptr);
    companera(transporte, datos.transporte, cantkm, datos.cantkm, mensajekm);
    companera(hijos, datos.hijos, cantidadhijos, datos.cantidadhijos, nullptr);
    companera(hijosdisc, datos.hijosdisc, cantidadhijosdisc, datos.cantidadhijosdisc, nullptr);
    conyuge->setChecked(datos.conyuge);

    Iosper->setChecked(datos.Iosper);
    Osplad->setChecked(datos.Osplad);
    APORTEJUB->setChecked(datos.APORTEJUB);
    Ley4035->setChecked(datos.Ley4035);
    SIDEP->setChecked(datos.SIDEP);
    cajacomp->setChecked(datos.cajacomp);
    Seguro3011->setChecked(datos.Seguro3011);

    periodo->setText(texto(datos.periodo));
    legajo->setText(texto(datos.legajo));
    cuil->setText(texto(datos.cuil));
    escuela->setText(texto(datos.escuela));
}

namespace {

const QString filtrojson = QStringLiteral("Datos de un docente (*.json);;Todos los archivos (*)");

// Writes `contenido` into `ruta` through a temporary file renamed at the end:
// either the whole file or nothing. Empty when it worked, else why not.
QString escribirentero(const QString &ruta, const QByteArray &contenido)
{
    // QSaveFile writes to a temporary file and renames it over `ruta` only on commit. A failed
    // open, a short write or a failed commit leaves any existing file untouched.
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(contenido) != contenido.size() || !archivo.commit()) {
        return archivo.errorString();
    }
    return {};
}

// A data file is a few hundred bytes; anything far larger is not one.
constexpr qint64 largomaximodatos = 1 << 20;

// The web page installed with the program: among the shared data of the
// system (/usr/share/haberes, or where XDG_DATA_DIRS says), beside the
// program for an installation under another prefix, or in the build tree.
// Looked for only when asked, never at start. Empty when there is none.
QString paginainstalada()
{
    // Looked for first among the system's shared data locations.
    const QString nombre = QStringLiteral("haberes/haberes.html");
    QString ruta = QStandardPaths::locate(QStandardPaths::GenericDataLocation, nombre);
    if (!ruta.isEmpty()) {
        return ruta;
    }
    const QDir programa(QCoreApplication::applicationDirPath());
    // Then relative to the program's own folder: ../share/haberes/haberes.html for an installed
    // layout, ../web/haberes.html for a build tree. The canonical path has links resolved.
    for (const QString &cerca : {QStringLiteral("../share/") + nombre, QStringLiteral("../web/haberes.html")}) {
        if (QFileInfo f(programa.filePath(cerca)); f.isFile()) {
            return f.canonicalFilePath();
        }
    }
    return {};
}

// The page is one self-contained file of a few megabytes.
constexpr qint64 largomaximopagina = qint64{64} << 20;

}  // namespace

void Ingreso::Guardar_Click()
{
    const QString titulo = QStringLiteral("Guardar datos");
    // The teacher's name as the file's name, without what a name of a file cannot hold.
    QString sugerido = docente->text().trimmed();
    // Slashes become dashes and null characters are dropped: "Pérez / Ana" suggests "Pérez -
    // Ana.json". An empty name suggests "docente.json".
    sugerido.replace(QLatin1Char('/'), QLatin1Char('-')).remove(QChar(u'\0'));
    sugerido = (sugerido.isEmpty() ? QStringLiteral("docente") : sugerido) + QStringLiteral(".json");
    const QString ruta = avisos::archivoparaguardar(this, titulo, sugerido, filtrojson);
    if (ruta.isEmpty()) {
        return;
    }
    // Saved with the amounts of the official receipt when there are any, and ending in a newline.
    const QString motivo = escribirentero(ruta, datosguardados::escribirjson(datosconcobrado()) + '\n');
    if (!motivo.isEmpty()) {
        avisos::advertir(this, titulo, QStringLiteral("No se pudo guardar «%1»: %2").arg(ruta, motivo));
    }
}

void Ingreso::GuardarPagina_Click()
{
    const QString titulo = QStringLiteral("Guardar la página para los docentes");
    const QString origen = paginainstalada();
    if (origen.isEmpty()) {
        avisos::advertir(this, titulo,
                         QStringLiteral("La página para los docentes (haberes.html) no está instalada en esta "
                                        "computadora. Viene con el paquete haberes; sin él, «make web» la construye."));
        return;
    }
    QFile pagina(origen);
    // The size is checked only after the file is open. The message gives the file error when
    // opening failed, and says the file is too large otherwise.
    if (!pagina.open(QIODevice::ReadOnly) || pagina.size() > largomaximopagina) {
        avisos::advertir(this, titulo,
                         QStringLiteral("No se pudo leer la página instalada «%1»: %2")
                             .arg(QDir::toNativeSeparators(origen),
                                  pagina.isOpen() ? QStringLiteral("es demasiado grande") : pagina.errorString()));
        return;
    }
    const QByteArray bytes = pagina.readAll();
    // The suggested place is the user's documents folder.
    const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString ruta = avisos::archivoparaguardar(this, titulo, QDir(carpeta).filePath(QStringLiteral("haberes.html")),
                                              QStringLiteral("Página web (*.html)"));
    if (ruta.isEmpty()) {
        return;
    }
    // ".html" is added only when the name has no suffix: "recibo" becomes "recibo.html", and
    // "recibo.htm" is kept as typed.
    if (QFileInfo(ruta).suffix().isEmpty()) {
        ruta += QStringLiteral(".html");
    }
    // The very bytes installed: its scripts are allowed by their hashes, so
    // the copy must not change by one byte.
    const archivos::resultado escrito = archivos::escribirentero(
        QFile::encodeName(ruta).toStdString(),
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), archivos::existente::reemplazar);
    if (!escrito.bien()) {
        avisos::avisarnoguardado(this, titulo, QStringLiteral("la página"), ruta, escrito);
    }
}

void Ingreso::Abrir_Click()
{
    const QString titulo = QStringLiteral("Abrir datos");
    const QString ruta = avisos::archivoparaabrir(this, titulo, filtrojson);
    if (!ruta.isEmpty()) {
        abrirdatos(ruta);
    }
}

void Ingreso::abrirdatos(const QString &ruta)
{
    const QString titulo = QStringLiteral("Abrir datos");
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) {
        avisos::advertir(this, titulo, QStringLiteral("No se pudo abrir «%1»: %2").arg(ruta, archivo.errorString()));
        return;
    }
    // The size is checked before readAll, so a large file is never read into memory.
    if (archivo.size() > largomaximodatos) {
        avisos::advertir(this, titulo,
                         QStringLiteral("«%1» no es un archivo de datos de un docente: es demasiado grande").arg(ruta));
        return;
    }
    calculo::datosingreso datos;
    QString mensaje;
    if (!datosguardados::leerjson(archivo.readAll(), datos, mensaje)) {
        avisos::advertir(this, titulo, QStringLiteral("No se pudo abrir «%1». %2").arg(ruta, mensaje));
        return;
    }
    ponerdatos(datos);
    // The amounts of the official receipt go back to the comparison; a
    // teacher saved without them leaves it empty.
    ventanas::haberes()->ponercobrado(datos.cobrado.value_or(std::vector<calculo::montocobrado>{}));
}

calculo::datosingreso Ingreso::datosconcobrado() const
{
    calculo::datosingreso datos = datosingreso();
    // The amounts are attached only when the pay window holds some; otherwise `cobrado` stays
    // unset.
    std::vector<calculo::montocobrado> montos = ventanas::haberes()->cobrado();
    if (!montos.empty()) {
        datos.cobrado = std::move(montos);
    }
    return datos;
}

void Ingreso::Planilla_Click()
{
    const QString titulo = QStringLiteral("Agregar a la planilla");
    // With a staff open, the row goes there; "Guardar" writes it.
    if (VentanaPlanilla *abierta = ventanas::planillaabierta()) {
        abierta->agregarfila(datosingreso());
        ventanas::mostrar(abierta);
        return;
    }
    const QString ruta = avisos::archivoparaagregar(
        this, titulo, QStringLiteral("Planillas (*.jsonl *.json *.csv);;Todos los archivos (*)"));
    if (ruta.isEmpty()) {
        return;
    }
    QByteArray contenido;
    QFile existente(ruta);
    // A file that does not exist yet leaves `contenido` empty, so the result is a new file holding
    // just the new row.
    if (existente.exists()) {
        if (!existente.open(QIODevice::ReadOnly)) {
            avisos::advertir(this, titulo,
                             QStringLiteral("No se pudo leer «%1»: %2").arg(ruta, existente.errorString()));
            return;
        }
        contenido = existente.readAll();
        existente.close();
    }
    const calculo::datosingreso datos = datosconcobrado();
    QByteArray linea;
    const bool escsv = ruta.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
    if (escsv) {
        QString mensaje;
        // Only the first line, up to the first '\n', is passed to filacsv as the header; an empty
        // file gives an empty one. filacsv reports why it cannot make the row.
        const qsizetype fin = contenido.indexOf('\n');
        if (!datosguardados::filacsv(datos, fin < 0 ? contenido : contenido.left(fin), linea, mensaje)) {
            avisos::advertir(this, titulo, QStringLiteral("No se pudo agregar a «%1»: %2").arg(ruta, mensaje));
            return;
        }
        // A file holding only blanks is dropped, so the written file starts with what filacsv
        // produced.
        if (contenido.trimmed().isEmpty()) {
            contenido.clear();
        }
    } else {
        linea = datosguardados::escribirjson(datos) + '\n';
    }
    // When the existing content lacks a final newline, one is added before the new row: CRLF for
    // CSV, LF for JSON Lines.
    if (!contenido.isEmpty() && !contenido.endsWith('\n')) {
        contenido += escsv ? "\r\n" : "\n";
    }
    // The whole file, old content plus the new row, is rewritten through escribirentero, so it
    // either gains the row or stays as it was.
    const QString motivo = escribirentero(ruta, contenido + linea);
    if (!motivo.isEmpty()) {
        avisos::advertir(this, titulo, QStringLiteral("No se pudo agregar a «%1»: %2").arg(ruta, motivo));
    }
}

void Ingreso::AbrirPlanilla_Click()
{
    const QString ruta = avisos::archivoparaabrir(
        this, QStringLiteral("Abrir planilla"),
        QStringLiteral("Planillas (*.csv *.jsonl *.json *.xlsx *.ods);;Todos los archivos (*)"));
    if (ruta.isEmpty()) {
        return;
    }
    // The staff window is fetched and shown only when the file opens; a failed abrir leaves it
    // hidden.
    VentanaPlanilla *p = ventanas::planilla();
    if (p->abrir(ruta)) {
        ventanas::mostrar(p);
    }
}

void Ingreso::editarfila(const calculo::datosingreso &datos, std::uint64_t id, const QString &descripcion)
{
    ponerdatos(datos);
    // filaid_ names the row in the staff window that "Guardar en la planilla" writes back to; 0
    // means no row is being edited.
    filaid_ = id;
    GuardarFila->setEnabled(true);
    filaeditada->setText(QStringLiteral("Modificando: %1").arg(descripcion));
}

bool Ingreso::GuardarFila_Click()
{
    VentanaPlanilla *p = ventanas::planillaabierta();
    // Returns whether the row was written, for callers other than the button.
    if (filaid_ == 0 || !p) {
        return false;
    }
    // guardarfila returns false when the row is no longer in the staff. The editing state is then
    // cleared, so the button and shortcut stop acting.
    if (!p->guardarfila(filaid_, datosingreso())) {
        avisos::advertir(this, QStringLiteral("Guardar en la planilla"),
                         QStringLiteral("La fila que se estaba modificando ya no está en la planilla. Use «Agregar a "
                                        "la planilla» para agregar estos datos."));
        filaid_ = 0;
        GuardarFila->setEnabled(false);
        filaeditada->clear();
        return false;
    }
    ventanas::mostrar(p);
    return true;
}

void Ingreso::keyPressEvent(QKeyEvent *event)
{
    // Enter anywhere in the window calculates, as the default button does in a
    // dialog ("Salir" with the focus takes its own Enter).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // click() goes through the same path as pressing the button, so its clicked slot runs.
        Command1->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The title-bar close button ends the program, as "Salir" does.
void Ingreso::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open when ventanas::puedeterminar refuses.
    if (!ventanas::puedeterminar()) {
        event->ignore();
        return;
    }
    event->accept();
    ventanas::terminar();
}
