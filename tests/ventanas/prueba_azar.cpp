// A random user: thousands of gestures, drawn from a seeded generator, on the
// real controls of the four windows: clicks on every visible, enabled button,
// option and check box, good and bad texts typed into every visible box, names
// picked in the lists, Enter and Escape, the windows' close buttons, scrolling,
// printing to a PDF file (a good one or one the system refuses), "Volver" and
// "Salir" (after which the user starts the program again).
//
// After every gesture: the program is alive, each window exists at most once,
// no modal dialog is left open, the messages shown are exactly the expected
// ones, and the receipt window shows what the pay rules give for the entries
// that were on the screen when "Calcular" was last pressed. The test builds
// those entries itself from what the controls show, and keeps its own account
// of what the dialog's hidden lists hold; it never asks the windows for them.
//
//   HABERES_SEMILLA=n    the seed (default 20100301)
//   HABERES_ACCIONES=n   how many gestures (default 5000; 2500 under AddressSanitizer)
//   HABERES_VERBOSO=1    prints every gesture
// A failure prints the seed and the number of the gesture, to replay it.
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <unistd.h>

#include "ayuda.h"
#include "calculo/calcular.h"
#include "cargos/tablacargos.h"

using namespace ayuda;

#if defined(__SANITIZE_ADDRESS__)
// Defined when GCC announces AddressSanitizer through its own macro. initTestCase then lowers the
// default number of gestures from 5000 to 2500.
#define HABERES_SANITIZADO 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports AddressSanitizer through __has_feature instead, so this branch defines the same
// switch for it.
#define HABERES_SANITIZADO 1
#endif
#endif

namespace {

// --- What a crash prints -------------------------------------------------------

// Written before each gesture, so that a fatal signal can print it as it is.
char ultimaaccion[512] = "before the first gesture\n";

// Runs from a fatal signal, so it uses only write and strlen, not Qt or stdio. It prints a fixed
// header and then the gesture text that usuarioalazar stored in ultimaaccion just before running
// that gesture.
extern "C" void alfallar(int senal)
{
    // sizeof includes the terminating NUL, so one is subtracted to write the visible characters
    // only.
    static const char cabecera[] = "\n*** the random user crashed the program; ";
    // The byte counts from write are not checked; [[maybe_unused]] keeps the compiler quiet about
    // the variable that holds them.
    [[maybe_unused]] ssize_t n = write(STDERR_FILENO, cabecera, sizeof cabecera - 1);
    n = write(STDERR_FILENO, ultimaaccion, std::strlen(ultimaaccion));
    // The default action is restored before re-raising, so the second raise ends the process with
    // the original signal instead of entering this handler again.
    std::signal(senal, SIG_DFL);
    std::raise(senal);
}

// --- Texts the user types ------------------------------------------------------

const QStringList numerosbuenos{
    QStringLiteral("0"),   QStringLiteral("1"),    QStringLiteral("2"),     QStringLiteral("3"),
    QStringLiteral("4"),   QStringLiteral("5"),    QStringLiteral("7"),     QStringLiteral("10"),
    QStringLiteral("12"),  QStringLiteral("12,5"), QStringLiteral("0,5"),   QStringLiteral("15"),
    QStringLiteral("20"),  QStringLiteral("30"),   QStringLiteral("31"),    QStringLiteral("44"),
    QStringLiteral("150"), QStringLiteral("299"),  QStringLiteral("300"),   QStringLiteral("1000"),
    QStringLiteral(" 6 "), QStringLiteral("+2"),   QStringLiteral("3,"),    QStringLiteral(",5"),
    QStringLiteral("-1"),  QStringLiteral("255"),  QStringLiteral("2.5"),   QStringLiteral("0,0001"),
    QStringLiteral("182"), QStringLiteral("45"),   QStringLiteral("32767"), QStringLiteral("1942"),
};

// Texts drawn for number boxes 15 times in 100. The test does not decide on its own whether any of
// them is rejected. What is expected comes from calculo::calcular on the same screen contents.
// Several entries sit one step past values in numerosbuenos, such as 256 after 255, 183 after 182
// and 32768 after 32767.
const QStringList textosmalos{
    QString(),
    QStringLiteral("   "),
    QStringLiteral("doce"),
    QStringLiteral("12a"),
    QStringLiteral("1.234,5"),
    QStringLiteral("1e3"),
    QStringLiteral("inf"),
    QStringLiteral("nan"),
    QStringLiteral("--1"),
    QStringLiteral("+"),
    QStringLiteral("0x10"),
    QStringLiteral("12,5,1"),
    QStringLiteral("ñ"),
    QStringLiteral("€5"),
    QStringLiteral("32768"),
    QStringLiteral("-32769"),
    QStringLiteral("256"),
    QStringLiteral("183"),
    QStringLiteral("46"),
    QStringLiteral("99999999999999999999"),
    QString(60, QLatin1Char('7')),
    QString(400, QLatin1Char('9')),
};

// Names typed into the docente box and, for the identity boxes other than periodo and cuil, as
// their valid value. The empty entry makes the gesture clear the box.
const QStringList nombres{
    QStringLiteral("Ana"),
    QStringLiteral("María Inés Fernández"),
    QString(),
    QStringLiteral("   "),
    QStringLiteral("José Ñandú"),
    QStringLiteral("Apellido Muy Largo De Una Docente Con Varios Nombres Compuestos Y Más Todavía"),
    QStringLiteral("O'Higgins <b>negrita</b>"),
};

// Partial or wrong texts typed into the dialog's name list to make its completer pop up, or to
// leave it closed when nothing matches.
const QStringList nombresdecargo{
    QStringLiteral("biblio"),
    QStringLiteral("Asesor"),
    QStringLiteral("director"),
    QStringLiteral("xyz"),
    QStringLiteral("Bibliotecario"),
    QStringLiteral("Asistente Social"),
    QString(),
    QStringLiteral("a"),
};

// Typed into the receipt's comment box. Each gesture appends to the existing text, and the model
// copies back whatever the box then holds.
const QStringList comentarios{QStringLiteral("Sin novedad"), QStringLiteral("Reclamo pendiente "),
                              QStringLiteral("ñandú €"), QStringLiteral("x")};

// The text of the catalogue field `s`.
QString texto(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Returns the first top-level widget with that object name, or null when none exists. Duplicates
// are counted separately in comprobar.
QWidget *ventanallamada(const QString &nombre)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == nombre) {
            return w;
        }
    }
    return nullptr;
}

// Accepts null, so callers can pass the result of ventanallamada directly.
bool abierta(const QWidget *w) { return w && w->isVisible(); }

// The catalogue row of a code typed as it is, or none.
std::optional<std::size_t> filadecodigo(const QString &codigo) { return cargos::buscarcodigo(codigo.toStdString()); }

// What the user's locale reads numbers with.
calculo::formatonumeros formatousuario()
{
    // Only the decimal separator is taken from the locale. Every other field of formatonumeros
    // keeps its default.
    calculo::formatonumeros f;
    // A comma locale gives ','. Every other decimal point is read as '.'.
    f.decimal = QLocale().decimalPoint() == QLatin1String(",") ? ',' : '.';
    return f;
}

// A message expected after a gesture: the exact text, or how it begins.
struct avisoesperado {
    // The whole expected text, or its opening when comienzo is set.
    QString texto;
    bool comienzo = false;
    // With comienzo, "No hay ninguna impresora instalada." also accepts any longer message that
    // begins with that text.
    bool cumple(const QString &t) const { return comienzo ? t.startsWith(texto) : t == texto; }
};

// What the test knows that no control shows.
struct modelo {
    // The dialog: the selections of the hidden code and points lists, and
    // whether "Listo" can be pressed.
    std::optional<std::size_t> selcodigo;
    // Kept apart from selcodigo although every slot here sets both to the same row. calcular
    // receives a code and a points value taken from these two selections.
    std::optional<std::size_t> selpuntos;
    // Starts true and returns to true on each restart, because empezar replaces the whole model.
    bool listo = true;
    // The receipt last shown, and the six header boxes that "Listo" also writes.
    std::optional<calculo::recibo> recibo;
    // Expected contents of the receipt's six header boxes. alcalcular overwrites the first two
    // with header values when a receipt is produced.
    QString numcargo, punbasicos, compbas, proljor, jorcom, tardif;
    QString comentario;
    // The position as the last "Listo" confirmed it: the list selections and
    // the dialog's texts then. The calculation reads it while the data entry
    // window shows the position, whatever the dialog holds since.
    std::optional<std::size_t> confcodigo;
    // Set only by allisto, from selpuntos at that moment.
    std::optional<std::size_t> confpuntos;
    // The seven dialog texts in the order cajasdialogo gives them. It stays empty until the first
    // "Listo", and while it is empty leerpantalla leaves every position field at its default.
    QStringList confcajas;
};

}  // namespace

// Drives a seeded random walk over the windows' controls. After each gesture it compares what the
// windows show with its own model, which is fed by the signals connected in engancharse.
class PruebaAzar : public QObject {
    Q_OBJECT

    std::mt19937 azar;
    // Overridden by HABERES_SEMILLA. The same seed with the same windows repeats the same run of
    // gestures.
    unsigned semilla = 20100301;
    int acciones = 5000;
    bool verboso = false;
    // -1 until the loop starts. informe reports it as the number of the failing gesture.
    int indice = -1;
    QStringList recientes;  // the last gestures, for the report

    // Replaced by empezar every time the program is started again. It is read throughout without a
    // null check.
    Ingreso *ingreso = nullptr;
    // QPointer becomes null when the window is destroyed, so a new window after a restart never
    // compares equal and is hooked again.
    QPointer<Ingreso> ingresoenganchado;
    // Also the dialog whose boxes alcambiarcodigo and allisto read. Those slots are connected only
    // to this dialog, so it is set whenever they run.
    QPointer<Advertencia> dialogoenganchado;
    modelo m;

    // Gathered while a gesture runs, checked after it.
    QStringList fallas;
    // In the order the messages must appear. comprobar compares it with avisos::mostrados one
    // entry at a time.
    QList<avisoesperado> avisosesperados;
    // Set only when "Calcular" fired during the current gesture. usuarioalazar resets it before
    // each gesture and uses it for its counts.
    std::optional<calculo::resultadocalculo::estado> resultado;
    // Makes comprobar check the data entry window's position labels only after a gesture in which
    // "Listo" was pressed.
    bool listopulsado = false;
    QStringList copiadelisto;  // the dialog's texts when "Listo" was pressed

    // The PDFs and the carpeta.pdf folder live here. The folder is made in initTestCase.
    QTemporaryDir carpeta;
    int archivos = 0;
    // When printers exist, "Imprimir" gestures are never offered.
    bool impresora = false;  // with a printer, "Imprimir" opens the print dialog, which waits

    // --- Random choices ------------------------------------------------------------

    int alazar(int n) { return static_cast<int>(azar() % static_cast<unsigned>(n)); }
    // True for porciento draws out of 100. For example, moneda(85) is false only when alazar(100)
    // gives 85 to 99.
    bool moneda(int porciento) { return alazar(100) < porciento; }
    // The list must not be empty.
    const QString &uno(const QStringList &l) { return l[alazar(static_cast<int>(l.size()))]; }

    // Good numbers 85 times in 100, otherwise a bad text.
    QString numero() { return moneda(85) ? uno(numerosbuenos) : uno(textosmalos); }
    QString codigo()
    {
        // 65 times in 100 a real code from the catalogue, so most typed codes find a row.
        if (moneda(65)) {
            return texto(
                cargos::tablacargos[static_cast<std::size_t>(alazar(int(cargos::cantidadcargos)))].codigocargo);
        }
        // Near misses and malformed codes: a prefix, an extra digit, a leading blank, letters,
        // empty.
        static const QStringList otros{QStringLiteral("601"),  QStringLiteral("0"),    QString(),
                                       QStringLiteral("60"),   QStringLiteral("6040"), QStringLiteral("abc"),
                                       QStringLiteral(" 604"), QStringLiteral("999")};
        return uno(otros);
    }

    // --- Watching the windows --------------------------------------------------------

    // Connects the test's own account of things to the signals the controls
    // give when the user acts: each window once, after it was made.
    void engancharse()
    {
        // Command1 of each data entry window is connected once. Reconnecting the same window would
        // call alcalcular twice per click.
        if (ingresoenganchado != ingreso) {
            ingresoenganchado = ingreso;
            connect(control<QPushButton>(ingreso, QStringLiteral("Command1")), &QPushButton::clicked, this,
                    &PruebaAzar::alcalcular);
        }
        // The dialog may not exist yet. Because engancharse also runs after every gesture, a
        // dialog opened during a gesture is hooked before the next one.
        auto *a = qobject_cast<Advertencia *>(ventanallamada(QStringLiteral("advertencia")));
        if (a && dialogoenganchado != a) {
            dialogoenganchado = a;
            connect(control<QLineEdit>(a, QStringLiteral("codcargo")), &QLineEdit::textChanged, this,
                    &PruebaAzar::alcambiarcodigo);
            // activated fires only on the user's choice, not when the program changes the
            // selection, so programmatic changes do not reach alelegirnombre.
            connect(control<QComboBox>(a, QStringLiteral("cargox")), qOverload<int>(&QComboBox::activated), this,
                    &PruebaAzar::alelegirnombre);
            connect(a, &Advertencia::listo, this, &PruebaAzar::allisto);
            connect(a, &Advertencia::sindatos, this, &PruebaAzar::alsalirsindatos);
        }
    }

    // Seven texts: the code box, the five point boxes, then the edit text of the name list.
    // allisto and leerpantalla rely on these positions, 0 to 6.
    static QStringList cajasdialogo(const Advertencia *a)
    {
        QStringList t;
        for (const char *n : {"codcargo", "punbas", "compbas", "proljor", "jorcom", "tardif"}) {
            t << control<QLineEdit>(a, QString::fromLatin1(n))->text();
        }
        t << control<QComboBox>(a, QStringLiteral("cargox"))->lineEdit()->text();
        return t;
    }

    // The code text changed: its row, or none, is chosen in every list, and
    // the boxes show that row.
    void alcambiarcodigo(const QString &nuevo)
    {
        // Finding a code selects its row in both hidden lists. A code that is not found clears
        // both and disables "Listo".
        const auto r = filadecodigo(nuevo);
        m.selcodigo = r;
        m.selpuntos = r;
        m.listo = r.has_value();
        // The expected dialog starts with the typed code itself, followed by six texts from the
        // catalogue row or six empty texts.
        QStringList esperado{nuevo};
        if (r) {
            const cargos::filacargo &f = cargos::tablacargos[*r];
            esperado << texto(f.puntosbasicos) << texto(f.compbasico) << texto(f.proljornada) << texto(f.jorcompleta)
                     << texto(f.tareadif) << texto(f.nombrecargo);
        } else {
            esperado << QString() << QString() << QString() << QString() << QString() << QString();
        }
        // The dialog's boxes are read as they stand when the text changes, so its own handling of
        // the change must already have filled them.
        const QStringList visto = cajasdialogo(dialogoenganchado);
        if (visto != esperado) {
            fallas << QStringLiteral("code «%1» typed: the dialog shows %2, expected %3")
                          .arg(nuevo, visto.join(u'|'), esperado.join(u'|'));
        }
    }

    // A name picked at position p: that row in every list.
    void alelegirnombre(int p)
    {
        // activated can report -1. That is ignored and the model keeps its state.
        if (p < 0) {
            return;
        }
        // The combo's row is assumed to be the same as the catalogue row, so both selections take
        // p and "Listo" becomes possible.
        m.selcodigo = static_cast<std::size_t>(p);
        m.selpuntos = static_cast<std::size_t>(p);
        m.listo = true;
    }

    void allisto()
    {
        // The copy is taken at the click itself, before the dialog can change its boxes again.
        listopulsado = true;
        copiadelisto = cajasdialogo(dialogoenganchado);
        // The calculation later reads these confirmed values rather than the live selections,
        // which later gestures in the dialog may change.
        m.confcodigo = m.selcodigo;
        m.confpuntos = m.selpuntos;
        m.confcajas = copiadelisto;
        // The receipt header keeps these copies until a calculation or the next "Listo".
        m.numcargo = copiadelisto[0];
        m.punbasicos = copiadelisto[1];
        m.compbas = copiadelisto[2];
        m.proljor = copiadelisto[3];
        m.jorcom = copiadelisto[4];
        m.tardif = copiadelisto[5];
    }

    // Leaving without data drops only the code selection. listo, the points selection and the
    // confirmed copy remain as they were.
    void alsalirsindatos() { m.selcodigo.reset(); }

    // "Calcular" was pressed: what the pay rules give for the entries on the
    // screen right now.
    void alcalcular()
    {
        // The entries are read while the click is being handled. The date supplier returns a fixed
        // text, so the receipt depends only on the screen.
        const calculo::resultadocalculo r =
            calculo::calcular(leerpantalla(), formatousuario(), [] { return std::string("fecha"); });
        resultado = r.resultado;
        // A receipt replaces the expected receipt and the first two header boxes with header
        // values. An error adds its exact message. sinbase changes neither and is checked only
        // through the error window.
        if (r.resultado == calculo::resultadocalculo::estado::recibo) {
            m.recibo = r.rec;
            m.numcargo = QString::fromStdString(r.rec.cabecera.valorbase);
            m.punbasicos = QString::fromStdString(r.rec.cabecera.puntos);
        } else if (r.resultado == calculo::resultadocalculo::estado::error) {
            avisosesperados << avisoesperado{QString::fromStdString(r.mensaje)};
        }
    }

    // The entries as the controls show them, read here and not by the window.
    calculo::datosingreso leerpantalla() const
    {
        // Each lookup goes through control by object name on the current data entry window.
        const auto t = [this](const char *n) {
            return control<QLineEdit>(ingreso, QString::fromLatin1(n))->text().toStdString();
        };
        const auto marca = [this](const char *n) {
            return control<QAbstractButton>(ingreso, QString::fromLatin1(n))->isChecked();
        };
        calculo::datosingreso d;
        d.docente = t("docente");
        // The radio buttons are tested in order. With none checked, d.base keeps the default value
        // of datosingreso.
        if (marca("cargo")) {
            d.base = calculo::basecalculo::cargo;
        } else if (marca("horasmedio")) {
            d.base = calculo::basecalculo::horasmedio;
        } else if (marca("horassup")) {
            d.base = calculo::basecalculo::horassup;
        }
        if (d.base == calculo::basecalculo::cargo) {
            // The position reaches the calculation only with the cargo basis, after at least one
            // "Listo", and while the cargoselect label is visible within the data entry window.
            if (!m.confcajas.isEmpty() && control<QWidget>(ingreso, QStringLiteral("cargoselect"))->isVisibleTo(ingreso)) {
                // The code and the basic points come from the catalogue rows of the confirmed
                // selections, not from the dialog's boxes. A cleared selection gives empty text.
                d.codigocargo =
                    m.confcodigo ? std::string(cargos::tablacargos[*m.confcodigo].codigocargo) : std::string();
                d.puntosbasicos =
                    m.confpuntos ? std::string(cargos::tablacargos[*m.confpuntos].puntosbasicos) : std::string();
                const QStringList &c = m.confcajas;
                // The remaining fields are the dialog texts copied at "Listo", indices 1 to 6. The
                // code box text, index 0, is not passed.
                d.punbas = c[1].toStdString();
                d.compbas = c[2].toStdString();
                d.proljor = c[3].toStdString();
                d.jorcom = c[4].toStdString();
                d.tardif = c[5].toStdString();
                d.cargox = c[6].toStdString();
            }
        }
        d.numerohorasmed = t("numerohorasmed");
        d.numerohorassup = t("numerohorassup");
        d.numhorascod06 = t("numhorascod06");
        d.numhorasincen = t("numhorasincen");
        d.numhorascod113 = t("numhorascod113");
        // Every option is examined, so if several appeared checked the highest number would win.
        // With none checked, antiguedad keeps its default.
        for (int i = 1; i <= 12; ++i) {
            if (marca(qPrintable(QStringLiteral("Option%1").arg(i)))) {
                d.antiguedad = i;
            }
        }
        // The percentage as the window shows it: "30 %".
        d.porcantig = t("porcantig");
        // The first blank-separated word is taken as the number. For example, "30 %" gives "30"
        // and then 30. A text that is not a number gives 0.
        d.porantig = static_cast<std::uint8_t>(QString::fromStdString(d.porcantig).section(u' ', 0, 0).toInt());
        d.opincentivo = marca("opincentivo");
        // -1 when the combo has no current item.
        d.zona = control<QComboBox>(ingreso, QStringLiteral("zona"))->currentIndex();
        d.dinasist = t("dinasist");
        d.transporte = marca("transporte");
        d.cantkm = t("cantkm");
        d.hijos = marca("hijos");
        d.cantidadhijos = t("cantidadhijos");
        d.hijosdisc = marca("hijosdisc");
        d.cantidadhijosdisc = t("cantidadhijosdisc");
        d.conyuge = marca("conyuge");
        d.Iosper = marca("Iosper");
        d.Osplad = marca("Osplad");
        d.APORTEJUB = marca("APORTEJUB");
        d.Ley4035 = marca("Ley4035");
        d.SIDEP = marca("SIDEP");
        d.cajacomp = marca("cajacomp");
        d.Seguro3011 = marca("Seguro3011");
        return d;
    }

    // --- What the receipt window must show --------------------------------------------

    // A label that shows a long text in two lines and the whole text as its tool tip.
    static QString comparartexto(const QLabel *l, const QString &esperado)
    {
        // Without a tool tip the label must show the trimmed text. With one, the tool tip must
        // hold the text exactly, and what the label shows is not compared.
        if (l->toolTip().isEmpty() ? l->text() == esperado.trimmed() : l->toolTip() == esperado) {
            return {};
        }
        return QStringLiteral("%1 shows «%2» (tool tip «%3»), expected «%4»")
            .arg(l->objectName(), l->text(), l->toolTip(), esperado);
    }

    // Returns every difference joined with "; ", or an empty text when the receipt window matches
    // the model.
    QString compararrecibo(Haberes *h) const
    {
        QStringList diferencias;
        const auto caja = [&](const char *n, const QString &esperado) {
            const QString visto = control<QLineEdit>(h, QString::fromLatin1(n))->text();
            if (visto != esperado) {
                diferencias << QStringLiteral("%1 shows «%2», expected «%3»").arg(QLatin1String(n), visto, esperado);
            }
        };
        // The header boxes are compared even before any receipt, against the texts the last
        // "Listo" or calculation left in the model.
        caja("numcargo", m.numcargo);
        caja("punbasicos", m.punbasicos);
        caja("compbas", m.compbas);
        caja("proljor", m.proljor);
        caja("jorcom", m.jorcom);
        caja("tardif", m.tardif);
        const QString comentario = control<QPlainTextEdit>(h, QStringLiteral("Text11"))->toPlainText();
        if (comentario != m.comentario) {
            diferencias << QStringLiteral("the comment is «%1», expected «%2»").arg(comentario, m.comentario);
        }

        // Until a receipt has been computed, the expected receipt is a default one: no filled rows
        // and default totals.
        const calculo::recibo vacio;
        const calculo::recibo &r = m.recibo ? *m.recibo : vacio;
        // The number of filled rows. Rows from this count up to 26 must be empty and hidden.
        const int n = r.grilla.proximorenglon;
        // The grid has 27 rows. Discounts use the same Label1 array shifted by 27, so row 3's
        // discount is Label1(30).
        for (int i = 0; i < 27; ++i) {
            const auto celda = [&](const char *nombre, int k) {
                return control<QLabel>(h, QStringLiteral("%1(%2)").arg(QLatin1String(nombre)).arg(k));
            };
            QLabel *cod = celda("cod", i);
            QLabel *cantidad = celda("Label10", i);
            QLabel *concepto = celda("Label19", i);
            QLabel *haber = celda("Label1", i);
            QLabel *descuento = celda("Label1", i + 27);
            QString esperado[5];
            bool mostrado[5]{};
            if (i < n) {
                const calculo::renglon &l = r.grilla.renglones[static_cast<std::size_t>(i)];
                // A row's amount goes in the earnings cell or the discount cell depending on its
                // column. The other cell must stay empty and hidden.
                const bool enhaberes = l.col == calculo::columna::haberes;
                esperado[0] = texto(l.codigo);
                esperado[1] = QString::fromStdString(l.cantidad);
                esperado[2] = texto(l.concepto);
                esperado[enhaberes ? 3 : 4] = QString::fromStdString(l.monto);
                mostrado[0] = mostrado[1] = mostrado[2] = true;
                mostrado[enhaberes ? 3 : 4] = true;
            }
            const QLabel *celdas[5]{cod, cantidad, concepto, haber, descuento};
            for (int k = 0; k < 5; ++k) {
                // Text and visibility are both compared. A hidden cell that still holds text, or
                // an empty cell that is shown, is a difference.
                if (celdas[k]->text() != esperado[k] || celdas[k]->isVisibleTo(h) != mostrado[k]) {
                    diferencias << QStringLiteral("%1 shows «%2» (%3), expected «%4» (%5)")
                                       .arg(celdas[k]->objectName(), celdas[k]->text(),
                                            celdas[k]->isVisibleTo(h) ? QStringLiteral("shown")
                                                                      : QStringLiteral("hidden"),
                                            esperado[k],
                                            mostrado[k] ? QStringLiteral("shown") : QStringLiteral("hidden"));
                }
            }
        }
        // The three totals are compared as text against the strings the pay rules produced.
        for (const auto &[nombre, esperado] :
             {std::pair{"thaberes", r.grilla.thaberes}, std::pair{"tdescuentos", r.grilla.tdescuentos},
              std::pair{"liquido", r.grilla.liquido}}) {
            const QString visto = control<QLabel>(h, QString::fromLatin1(nombre))->text();
            if (visto != QString::fromStdString(esperado)) {
                diferencias << QStringLiteral("%1 shows «%2», expected «%3»")
                                   .arg(QLatin1String(nombre), visto, QString::fromStdString(esperado));
            }
        }
        // The teacher, the position name, the basis title and the point labels are compared only
        // once a receipt exists.
        if (m.recibo) {
            const calculo::cabecerarecibo &c = r.cabecera;
            // comparartexto returns an empty text on a match, so only the failures are added.
            for (const QString &d :
                 {comparartexto(control<QLabel>(h, QStringLiteral("docente")), QString::fromStdString(c.docente)),
                  comparartexto(control<QLabel>(h, QStringLiteral("carsel")), QString::fromStdString(c.nombrecargo))}) {
                if (!d.isEmpty()) {
                    diferencias << d;
                }
            }
            const QString base = control<QLabel>(h, QStringLiteral("Label11"))->text();
            if (base != QString::fromStdString(c.titulobase)) {
                diferencias << QStringLiteral("Label11 shows «%1», expected «%2»")
                                   .arg(base, QString::fromStdString(c.titulobase));
            }
            // Label and box pairs for the four point values, all shown or all hidden according to
            // muestrapuntoscargo.
            for (const char *n :
                 {"Label2", "compbas", "Label14", "proljor", "Label20", "jorcom", "Label21", "tardif"}) {
                if (control<QWidget>(h, QString::fromLatin1(n))->isVisibleTo(h) != c.muestrapuntoscargo) {
                    diferencias << QStringLiteral("%1 is %2")
                                       .arg(QLatin1String(n),
                                            c.muestrapuntoscargo ? QStringLiteral("hidden") : QStringLiteral("shown"));
                }
            }
        }
        return diferencias.join(QStringLiteral("; "));
    }

    // --- After each gesture ---------------------------------------------------------------

    QString comprobar(bool receiptvisiblebefore, bool puedeterminar)
    {
        // Failures that slots recorded during the gesture are reported together with the ones
        // found here.
        QStringList problemas = fallas;
        fallas.clear();

        // More than one top-level window with one of these names is reported. A window that is
        // missing is not a failure here.
        for (const char *n : {"ingreso", "advertencia", "Haberes", "error"}) {
            int veces = 0;
            for (QWidget *w : QApplication::topLevelWidgets()) {
                veces += w->objectName() == QLatin1String(n) ? 1 : 0;
            }
            if (veces > 1) {
                problemas << QStringLiteral("%1 windows named %2").arg(veces).arg(QLatin1String(n));
            }
        }
        // After the gesture no modal window, open drop-down list, message box, file dialog or
        // print dialog may remain.
        if (QWidget *modal = QApplication::activeModalWidget()) {
            problemas << QStringLiteral("a modal window is open: %1").arg(modal->objectName());
        }
        if (QWidget *popup = QApplication::activePopupWidget()) {
            problemas << QStringLiteral("a drop-down list is left open: %1").arg(popup->metaObject()->className());
        }
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() &&
                (qobject_cast<QMessageBox *>(w) || w->inherits("QFileDialog") || w->inherits("QPrintDialog"))) {
                problemas << QStringLiteral("a %1 is open").arg(w->metaObject()->className());
            }
        }

        // One request to end is allowed only after a gesture marked as able to end the program.
        // Two or more requests always fail.
        const int terminaciones = ayuda::terminaciones();
        if (terminaciones > 1 || (terminaciones == 1 && !puedeterminar)) {
            problemas << QStringLiteral("the program was asked to end %1 times").arg(terminaciones);
        }
        // While the program runs, its data entry window must stay visible.
        if (terminaciones == 0 && !ingreso->isVisible()) {
            problemas << QStringLiteral("the data entry window is hidden");
        }

        // Both the count and the order must match. For example, a single extra message fails even
        // when all the earlier ones match.
        const QStringList vistos = avisos::mostrados();
        bool avisosbien = vistos.size() == avisosesperados.size();
        for (qsizetype i = 0; avisosbien && i < vistos.size(); ++i) {
            avisosbien = avisosesperados[i].cumple(vistos[i]);
        }
        if (!avisosbien) {
            QStringList esperados;
            for (const avisoesperado &a : avisosesperados) {
                esperados << a.texto + (a.comienzo ? QStringLiteral("…") : QString());
            }
            problemas << QStringLiteral("messages shown: [%1], expected: [%2]")
                             .arg(vistos.join(QStringLiteral(" / ")), esperados.join(QStringLiteral(" / ")));
        }

        auto *h = qobject_cast<Haberes *>(ventanallamada(QStringLiteral("Haberes")));
        // Only checked when "Calcular" fired during the gesture and the program did not end in it.
        if (resultado && terminaciones == 0) {
            switch (*resultado) {
                case calculo::resultadocalculo::estado::recibo:
                    if (!abierta(h) || !h->isEnabled()) {
                        problemas << QStringLiteral("a receipt was computed but its window is not shown, enabled");
                    }
                    break;
                // No basis requires the error window, and then, like an error, it must leave the
                // receipt window's visibility as it was before the gesture.
                case calculo::resultadocalculo::estado::sinbase:
                    if (!abierta(ventanallamada(QStringLiteral("error")))) {
                        problemas << QStringLiteral("no basis, and the error window is not shown");
                    }
                    [[fallthrough]];
                case calculo::resultadocalculo::estado::error:
                    if (abierta(h) != receiptvisiblebefore) {
                        problemas << QStringLiteral("no receipt, yet the receipt window was shown or hidden");
                    }
                    break;
            }
        }
        // Independent of any calculation: a shown receipt window must always be enabled.
        if (abierta(h) && !h->isEnabled()) {
            problemas << QStringLiteral("the receipt window is shown disabled");
        }
        // The contents are compared whenever the window exists, even while it is hidden.
        if (h) {
            const QString d = compararrecibo(h);
            if (!d.isEmpty()) {
                problemas << QStringLiteral("the receipt differs: ") + d;
            }
        }

        if (auto *a = qobject_cast<Advertencia *>(ventanallamada(QStringLiteral("advertencia")))) {
            // The dialog's "Listo" button must be enabled exactly when the model says it can be
            // pressed.
            if (control<QWidget>(a, QStringLiteral("Command1"))->isEnabled() != m.listo) {
                problemas << QStringLiteral("\"Listo\" is %1")
                                 .arg(m.listo ? QStringLiteral("disabled") : QStringLiteral("enabled"));
            }
        }
        // "Listo" must show its seven texts on the data entry window's labels, in the same order
        // as cajasdialogo.
        if (listopulsado && terminaciones == 0) {
            // "Listo" shows its copy on the data entry window.
            const QStringList etiquetas{control<QLabel>(ingreso, QStringLiteral("codcarval"))->text(),
                                        control<QLabel>(ingreso, QStringLiteral("puncarval"))->text(),
                                        control<QLabel>(ingreso, QStringLiteral("puncompbasval"))->text(),
                                        control<QLabel>(ingreso, QStringLiteral("punproljorval"))->text(),
                                        control<QLabel>(ingreso, QStringLiteral("punjorcomval"))->text(),
                                        control<QLabel>(ingreso, QStringLiteral("puntardifval"))->text(),
                                        control<QLabel>(ingreso, QStringLiteral("cargoselect"))->text()};
            if (etiquetas != copiadelisto) {
                problemas << QStringLiteral("after \"Listo\" the data entry window shows %1, the dialog held %2")
                                 .arg(etiquetas.join(u'|'), copiadelisto.join(u'|'));
            }
        }
        return problemas.join(QStringLiteral("\n    "));
    }

    // --- The gestures ---------------------------------------------------------------------

    struct gesto {
        // The relative frequency used by the weighted pick in usuarioalazar.
        int peso;
        QString descripcion;
        std::function<void()> hacer;
        // Marks the gestures after which one request to end the program is allowed.
        bool puedeterminar = false;
    };

    // Check boxes and options are clicked 6 pixels from their left edge, near the indicator. Other
    // buttons are clicked at their centre.
    void pulsarboton(QAbstractButton *b)
    {
        const bool casilla = qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b);
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, casilla ? QPoint(6, b->height() / 2) : b->rect().center());
    }

    // Key by key; a letter beyond ASCII comes as the text of a key the
    // keyboard layout has no code for, as an input method sends it.
    static void teclas(QWidget *w, const QString &texto)
    {
        // ASCII characters go through keyClick. For example, "ñ" is sent as a Key_unknown press
        // and release that carry the letter as their text.
        for (const QChar c : texto) {
            if (c.unicode() < 128) {
                QTest::keyClick(w, c.toLatin1());
            } else {
                QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
    }

    static void teclear(QLineEdit *c, const QString &nuevo)
    {
        // After the click, all the text is selected, so the typed text replaces it. An empty text
        // becomes Delete, which clears the selection.
        QTest::mouseClick(c, Qt::LeftButton);
        c->selectAll();
        if (nuevo.isEmpty()) {
            QTest::keyClick(c, Qt::Key_Delete);
        } else {
            teclas(c, nuevo);
        }
    }

    // Picks row `fila` of a combo box's drop-down list with the mouse.
    void elegirfila(QComboBox *combo, int fila)
    {
        // The list is opened and a row clicked with the mouse. QTRY_VERIFY waits for the popup to
        // appear and then to close. On a timeout it fails the test and returns, which
        // usuarioalazar notices through currentTestFailed.
        combo->showPopup();
        QAbstractItemView *lista = combo->view();
        QTRY_VERIFY(lista->isVisible());
        const QModelIndex i = lista->model()->index(fila, 0);
        lista->scrollTo(i);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, lista->visualRect(i).center());
        QTRY_VERIFY(!lista->isVisible());
    }

    void rueda(QWidget *w, int pasos)
    {
        // The wheel event is sent at the widget's centre. 120 units make one notch in Qt, so pasos
        // = -2 sends a delta of -240.
        const QPointF lugar(w->width() / 2.0, w->height() / 2.0);
        QWheelEvent e(lugar, w->mapToGlobal(lugar), QPoint(), QPoint(0, 120 * pasos), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    }

    // Types into the name list's edit area; the list of matching names that
    // pops up is then used or closed, as the user does.
    void escribirnombredecargo(QComboBox *cargox, const QString &parte, int final)
    {
        // Typing may open the completer's popup. final 0 clicks a random row, 1 moves down one to
        // five rows and presses Return, and 2 or 3 press Escape. When there are no rows, 0 and 1
        // also press Escape.
        QLineEdit *edicion = cargox->lineEdit();
        teclear(edicion, parte);
        QAbstractItemView *lista = cargox->completer()->popup();
        if (lista->isVisible()) {
            const int filas = lista->model()->rowCount();
            if (final == 0 && filas > 0) {
                const QModelIndex i = lista->model()->index(alazar(filas), 0);
                lista->scrollTo(i);
                QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, lista->visualRect(i).center());
            } else if (final == 1 && filas > 0) {
                for (int k = alazar(std::min(filas, 5)) + 1; k > 0; --k) {
                    QTest::keyClick(lista, Qt::Key_Down);
                }
                QTest::keyClick(lista, Qt::Key_Return);
            } else {
                QTest::keyClick(lista, Qt::Key_Escape);
            }
            // The popup must close after any of these endings. Otherwise the gesture fails here.
            QTRY_VERIFY(!lista->isVisible());
        }
        // Enter in the edit area is pressed even when no popup opened.
        if (final == 3) {
            QTest::keyClick(edicion, Qt::Key_Return);
        }
    }

    QString pathimprimir(int clase)
    {
        // Counts every request, even for paths that are never written, so two gestures never reuse
        // a file name.
        ++archivos;
        switch (clase) {
            // Classes 0 and 1 must produce a PDF. 2 is in a folder that does not exist, 3 is an
            // existing folder, and every higher class gets a path under /proc.
            case 0:
                return carpeta.filePath(QStringLiteral("recibo-%1.pdf").arg(archivos));
            case 1:
                return carpeta.filePath(QStringLiteral("mayo-%1").arg(archivos));  // ".pdf" is added
            case 2:
                return carpeta.filePath(QStringLiteral("no-existe/recibo.pdf"));
            case 3:
                return carpeta.filePath(QStringLiteral("carpeta.pdf"));  // a folder
            default:
                return QStringLiteral("/proc/haberes-%1.pdf").arg(archivos);
        }
    }

    // "Imprimir" with no printer: the offer of a PDF answered yes or no, a
    // file chosen, cancelled or refused by the system.
    void imprimir(Haberes *h)
    {
        // The PDF offer is accepted 85 times in 100. Cancelling the file choice, 10 in 100, sends
        // an empty path.
        const bool si = moneda(85);
        const bool cancela = moneda(10);
        // Class 0 for 60 draws in 100. Otherwise 1 to 4 with equal chances, so for example a first
        // draw of 72 and a second draw of 2 give class 3.
        const int clase = alazar(100) < 60 ? 0 : alazar(4) + 1;
        const QString ruta = cancela ? QString() : pathimprimir(clase);
        // The answer and the file name are queued with avisos before the click, so the message box
        // and the file dialog receive them without waiting.
        avisos::proximarespuesta(si ? QMessageBox::Yes : QMessageBox::No);
        avisos::proximoarchivo(ruta);
        // The message about the missing printer always comes first and is matched by its opening
        // only.
        avisosesperados << avisoesperado{QStringLiteral("No hay ninguna impresora instalada."), true};
        // A path without a suffix is expected to gain ".pdf". For example, "mayo-4" becomes
        // "mayo-4.pdf", while "carpeta.pdf" stays as it is.
        const QString guardado =
            QFileInfo(ruta).suffix().isEmpty() && !ruta.isEmpty() ? ruta + QStringLiteral(".pdf") : ruta;
        if (si) {
            avisosesperados << avisoesperado{QStringLiteral("Guardar como PDF")};
            // A refused path adds a third message naming the file with native separators. It is
            // matched by its opening.
            if (!ruta.isEmpty() && clase >= 2) {
                avisosesperados << avisoesperado{QStringLiteral("No se pudo guardar el recibo en el archivo «%1»")
                                                     .arg(QDir::toNativeSeparators(guardado)),
                                                 true};
            }
        }
        pulsarboton(control<QPushButton>(h, QStringLiteral("Imprimir")));
        // A writable path must now hold a file that starts with "%PDF-". The file is removed so
        // the folder does not grow during the run.
        if (si && !ruta.isEmpty() && clase < 2) {
            QFile pdf(guardado);
            if (!pdf.open(QIODevice::ReadOnly) || pdf.read(5) != "%PDF-") {
                fallas << QStringLiteral("no PDF was saved in %1").arg(guardado);
            }
            pdf.close();
            QFile::remove(guardado);
        } else if (!ruta.isEmpty() && QFileInfo(guardado).isFile()) {
            fallas << QStringLiteral("a file was written in %1").arg(guardado);
        }
    }

    // Every gesture the user can make now, with how often a user makes it
    // (weights in tenths: "Calcular" is pressed often, "Salir" seldom).
    QList<gesto> gestosposibles()
    {
        QList<gesto> g;
        // The lambda captures the list by reference, so it may be used only while g lives, inside
        // this method.
        const auto agregar = [&g](int peso, const QString &d, std::function<void()> f, bool termina = false) {
            g << gesto{peso, d, std::move(f), termina};
        };

        // The data entry window. The file buttons open a file dialog: their
        // own test drives them.
        const auto dearchivo = [](const QWidget *w) {
            const QString n = w->objectName();
            return n == QLatin1String("Guardar") || n == QLatin1String("Abrir") || n == QLatin1String("Planilla") ||
                   n == QLatin1String("AbrirPlanilla") || n == QLatin1String("GuardarPagina");
        };
        // Only visible, enabled, named buttons are offered. "Calcular" (Command1) weighs 150, an
        // option weighs 5 and Command2 weighs 3; only Command2 may end the program.
        for (QAbstractButton *b : ingreso->findChildren<QAbstractButton *>()) {
            if (!b->isVisible() || !b->isEnabled() || b->objectName().isEmpty() || dearchivo(b)) {
                continue;
            }
            const QString n = b->objectName();
            const bool base =
                n == QLatin1String("cargo") || n == QLatin1String("horasmedio") || n == QLatin1String("horassup");
            const int peso = n == QLatin1String("Command1")          ? 150
                             : n == QLatin1String("Command2")        ? 3
                             : base                                  ? 30
                             : n.startsWith(QLatin1String("Option")) ? 5
                                                                     : 10;
            agregar(
                peso, QStringLiteral("click %1").arg(n), [this, b] { pulsarboton(b); }, n == QLatin1String("Command2"));
        }
        for (QLineEdit *c : ingreso->findChildren<QLineEdit *>()) {
            // Read-only, disabled, hidden and unnamed boxes are skipped.
            if (!c->isVisible() || !c->isEnabled() || c->isReadOnly() || c->objectName().isEmpty()) {
                continue;
            }
            const bool nombre = c->objectName() == QLatin1String("docente");
            // Who and which month are checked elsewhere: here only values
            // that give a receipt, or nothing.
            const QString n = c->objectName();
            // The identity boxes get either a valid value or nothing, half of the time each, so
            // they never stop a receipt through a bad value.
            if (n == QLatin1String("escuela") || n == QLatin1String("legajo") || n == QLatin1String("periodo") ||
                n == QLatin1String("cuil")) {
                const QString valido = n == QLatin1String("periodo") ? QStringLiteral("03/2010")
                                       : n == QLatin1String("cuil")  ? QStringLiteral("20-12345678-6")
                                                                     : uno(nombres);
                const QString nuevo = moneda(50) ? valido : QString();
                agregar(5, QStringLiteral("type «%1» into %2").arg(nuevo, n), [c, nuevo] { teclear(c, nuevo); });
                continue;
            }
            // The text is drawn when the list is built, so the description shows exactly what the
            // gesture will type.
            const QString nuevo = nombre ? uno(nombres) : numero();
            agregar(nombre ? 15 : 40, QStringLiteral("type «%1» into %2").arg(nuevo, c->objectName()),
                    [c, nuevo] { teclear(c, nuevo); });
        }
        auto *zona = control<QComboBox>(ingreso, QStringLiteral("zona"));
        {
            // zona must have at least one item, or alazar divides by zero.
            const int fila = alazar(zona->count());
            agregar(15, QStringLiteral("pick zone %1").arg(fila), [this, zona, fila] { elegirfila(zona, fila); });
            // Half of the time an existing item text, otherwise a text that matches no item.
            const QString escrito = moneda(50) ? zona->itemText(alazar(zona->count())) : QStringLiteral("zona x");
            agregar(5, QStringLiteral("type «%1» into the zone list").arg(escrito),
                    [zona, escrito] { teclear(zona->lineEdit(), escrito); });
            const int pasos = moneda(50) ? 1 : -1;
            agregar(5, QStringLiteral("wheel %1 on the zone list").arg(pasos),
                    [this, zona, pasos] { rueda(zona, pasos); });
        }
        {
            // Enter wherever the focus is.
            QList<QWidget *> enfocables;
            // Candidates for Enter are the named, focusable, visible and enabled widgets, leaving
            // out Qt's internal children and the file buttons. At least one must exist, because a
            // random index is drawn among them.
            for (QWidget *w : ingreso->findChildren<QWidget *>()) {
                if (w->isVisible() && w->isEnabled() && !w->objectName().isEmpty() && w->focusPolicy() != Qt::NoFocus &&
                    !w->objectName().startsWith(QLatin1String("qt_")) && !dearchivo(w)) {
                    enfocables << w;
                }
            }
            QWidget *w = enfocables[alazar(static_cast<int>(enfocables.size()))];
            agregar(
                20, QStringLiteral("Enter on %1").arg(w->objectName()),
                [w] {
                    // When the widget has a focus proxy, the key goes to the proxy, which is the
                    // widget that actually holds the focus.
                    w->setFocus(Qt::TabFocusReason);
                    QWidget *destino = w->focusProxy() ? w->focusProxy() : w;
                    QTest::keyClick(destino, Qt::Key_Return);
                },
                w->objectName() == QLatin1String("Command2"));
        }
        // Closing the data entry window is a gesture that may end the program.
        agregar(
            2, QStringLiteral("close the data entry window"), [this] { ingreso->close(); }, true);

        // The selection dialog.
        auto *a = qobject_cast<Advertencia *>(ventanallamada(QStringLiteral("advertencia")));
        // The dialog's gestures are offered only while it is visible. A dialog that exists but is
        // hidden offers none.
        if (abierta(a)) {
            for (const char *n : {"Command1", "Command2"}) {
                auto *b = control<QPushButton>(a, QString::fromLatin1(n));
                // A disabled button is not offered at all, so "Listo" is clicked only when the
                // dialog allows it.
                if (b->isEnabled()) {
                    agregar(std::strcmp(n, "Command1") == 0 ? 80 : 30,
                            QStringLiteral("click %1 of the dialog").arg(QLatin1String(n)),
                            [this, b] { pulsarboton(b); });
                }
            }
            auto *codcargo = control<QLineEdit>(a, QStringLiteral("codcargo"));
            const QString nuevo = codigo();
            // Typing a code is the heaviest dialog gesture, because it changes both hidden lists
            // through alcambiarcodigo.
            agregar(120, QStringLiteral("type code «%1»").arg(nuevo), [codcargo, nuevo] { teclear(codcargo, nuevo); });
            agregar(10, QStringLiteral("click into the code box"),
                    [codcargo] { QTest::mouseClick(codcargo, Qt::LeftButton); });
            for (const char *n : {"compbas", "proljor", "jorcom", "tardif"}) {
                auto *c = control<QLineEdit>(a, QString::fromLatin1(n));
                const QString escrito = numero();
                agregar(15, QStringLiteral("type «%1» into the dialog's %2").arg(escrito, QLatin1String(n)),
                        [c, escrito] { teclear(c, escrito); });
            }
            auto *cargox = control<QComboBox>(a, QStringLiteral("cargox"));
            // The catalogue is indexed with the row drawn for the combo, so the combo must not
            // have more rows than the catalogue.
            const int fila = alazar(cargox->count());
            agregar(80, QStringLiteral("pick name %1").arg(fila), [this, cargox, fila] { elegirfila(cargox, fila); });
            // One time in five the full name of that row, otherwise a partial or wrong name.
            const QString parte = moneda(20) ? texto(cargos::tablacargos[static_cast<std::size_t>(fila)].nombrecargo)
                                             : uno(nombresdecargo);
            // Selects how escribirnombredecargo ends, and the matching word in the description.
            const int final = alazar(4);
            agregar(60,
                    QStringLiteral("type «%1» into the name list, then %2")
                        .arg(parte, QStringList{"pick with the mouse", "pick with the keys", "Escape", "Enter"}[final]),
                    [this, cargox, parte, final] { escribirnombredecargo(cargox, parte, final); });
            const int pasos = moneda(50) ? 1 : -1;
            agregar(10, QStringLiteral("wheel %1 on the name list").arg(pasos),
                    [this, cargox, pasos] { rueda(cargox, pasos); });
            const Qt::Key tecla = moneda(50) ? Qt::Key_Down : Qt::Key_Up;
            agregar(10, QStringLiteral("arrow key on the name list"), [cargox, tecla] {
                cargox->setFocus(Qt::TabFocusReason);
                QTest::keyClick(cargox, tecla);
            });
            // Enter in the code box or in the first points box, half of the time each.
            QLineEdit *caja = moneda(50) ? codcargo : control<QLineEdit>(a, QStringLiteral("compbas"));
            agregar(20, QStringLiteral("Enter on the dialog's %1").arg(caja->objectName()), [caja] {
                caja->setFocus(Qt::TabFocusReason);
                QTest::keyClick(caja, Qt::Key_Return);
            });
            agregar(15, QStringLiteral("Escape on the dialog"),
                    [codcargo] { QTest::keyClick(codcargo, Qt::Key_Escape); });
            agregar(10, QStringLiteral("close the dialog"), [a] { a->close(); });
        }

        // The receipt.
        auto *h = qobject_cast<Haberes *>(ventanallamada(QStringLiteral("Haberes")));
        // Receipt gestures are offered only while the receipt window is visible.
        if (abierta(h)) {
            agregar(60, QStringLiteral("click Volver"),
                    [this, h] { pulsarboton(control<QPushButton>(h, QStringLiteral("Volver"))); });
            if (!impresora) {
                agregar(40, QStringLiteral("click Imprimir"), [this, h] { imprimir(h); });
            }
            agregar(
                3, QStringLiteral("click Salir of the receipt"),
                [this, h] { pulsarboton(control<QPushButton>(h, QStringLiteral("Salir"))); }, true);
            // The click lands at a random height within the scroll bar. std::max keeps the range
            // at least 1 when the height is 0.
            auto *movedor = control<QScrollBar>(h, QStringLiteral("movedor"));
            const int y = alazar(std::max(1, movedor->height()));
            agregar(40, QStringLiteral("click the scroll bar at %1").arg(y), [movedor, y] {
                QTest::mouseClick(movedor, Qt::LeftButton, Qt::NoModifier, QPoint(movedor->width() / 2, y));
            });
            // From -3 to 3 notches; 0 sends an event with no movement.
            const int pasos = alazar(7) - 3;
            agregar(30, QStringLiteral("wheel %1 on the receipt").arg(pasos),
                    [this, movedor, pasos] { rueda(movedor, pasos); });
            // Between 300 and 999 pixels wide and between 150 and 849 pixels high.
            const QSize tamano(300 + alazar(700), 150 + alazar(700));
            agregar(10, QStringLiteral("resize the receipt to %1x%2").arg(tamano.width()).arg(tamano.height()),
                    [h, tamano] { h->resize(tamano); });
            const QString comentario = uno(comentarios);
            agregar(30, QStringLiteral("type «%1» into the comment").arg(comentario), [this, h, comentario] {
                auto *t = control<QPlainTextEdit>(h, QStringLiteral("Text11"));
                QTest::mouseClick(t->viewport(), Qt::LeftButton);
                teclas(t, comentario);
                // The model takes the box's text after typing, so an appended comment becomes the
                // new expected text.
                m.comentario = t->toPlainText();
            });
            agregar(10, QStringLiteral("close the receipt"), [h] { h->close(); });
        }

        // The error window.
        auto *e = ventanallamada(QStringLiteral("error"));
        // Three ways out of the error window: its button, Enter or Escape on that button, and the
        // window's close.
        if (abierta(e)) {
            agregar(40, QStringLiteral("click Aceptar"),
                    [this, e] { pulsarboton(control<QPushButton>(e, QStringLiteral("Aceptar"))); });
            const Qt::Key tecla = moneda(50) ? Qt::Key_Return : Qt::Key_Escape;
            agregar(20, QStringLiteral("%1 on the error window").arg(tecla == Qt::Key_Return ? "Enter" : "Escape"),
                    [e, tecla] { QTest::keyClick(control<QPushButton>(e, QStringLiteral("Aceptar")), tecla); });
            agregar(10, QStringLiteral("close the error window"), [e] { e->close(); });
        }
        return g;
    }

    void empezar()
    {
        // reiniciar gives the new data entry window. The model returns to its defaults and the new
        // window is hooked.
        ingreso = reiniciar();
        m = modelo{};
        engancharse();
    }

    // The replay count is indice + 1, so a run with the same seed stops at the failing gesture.
    QString informe(const QString &problema) const
    {
        return QStringLiteral(
                   "%1\n  seed %2, gesture %3 of %4 (replay: HABERES_SEMILLA=%2 HABERES_ACCIONES=%5)\n"
                   "  last gestures:\n    %6")
            .arg(problema)
            .arg(semilla)
            .arg(indice)
            .arg(acciones)
            .arg(indice + 1)
            .arg(recientes.join(QStringLiteral("\n    ")));
    }

private slots:
    void initTestCase()
    {
        preparar();
        // The previous handler is kept in a static, so the lambda can reach it without capturing
        // anything and still convert to a handler pointer.
        static const QtMessageHandler anterior =
            qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext &contexto, const QString &mensaje) {
                // A PDF the system refuses to open says so, and the user gets a message.
                if (mensaje != QLatin1String("QPainter::begin(): Returned false")) {
                    anterior(tipo, contexto, mensaje);
                }
            });
        // An empty variable keeps the default seed. A text that is not a number gives 0.
        if (const QByteArray s = qgetenv("HABERES_SEMILLA"); !s.isEmpty()) {
            semilla = s.toUInt();
        }
#ifdef HABERES_SANITIZADO
        // Applies only to builds with AddressSanitizer. HABERES_ACCIONES still overrides it.
        acciones = 2500;
#endif
        if (const QByteArray n = qgetenv("HABERES_ACCIONES"); !n.isEmpty()) {
            acciones = n.toInt();
        }
        verboso = !qgetenv("HABERES_VERBOSO").isEmpty();
        // Checked once, at the start. With any printer installed, no print gesture is offered in
        // the run.
        impresora = !QPrinterInfo::availablePrinters().isEmpty();
        QVERIFY(carpeta.isValid());
        // The folder named like a PDF is the target of class 3 in pathimprimir.
        QVERIFY(QDir(carpeta.path()).mkdir(QStringLiteral("carpeta.pdf")));
        // Codes are unique: a code found again is the row it came from.
        for (std::size_t i = 0; i < cargos::cantidadcargos; ++i) {
            // If two rows shared a code, the model's row for a typed code could differ from the
            // dialog's, so the test stops here before any gesture.
            QCOMPARE(cargos::buscarcodigo(cargos::tablacargos[i].codigocargo), std::optional<std::size_t>(i));
        }
        // Every fatal signal prints the last gesture before the process dies.
        for (int s : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS}) {
            std::signal(s, alfallar);
        }
        qInfo("seed %u, %d gestures", semilla, acciones);
    }

    void usuarioalazar()
    {
        // The generator is seeded before the first window appears, because building the gesture
        // list already consumes draws.
        azar.seed(semilla);
        empezar();
        int recibos = 0;
        int calculos = 0;
        for (indice = 0; indice < acciones; ++indice) {
            // Rebuilt before every gesture, because the open windows and their state decide what
            // can be done.
            const QList<gesto> posibles = gestosposibles();
            int total = 0;
            for (const gesto &p : posibles) {
                total += p.peso;
            }
            // Weighted pick. For example, with weights 150, 3 and 30 the total is 183; a draw of
            // 160 passes the first (160-150=10) and the second (10-3=7), then 7 < 30 picks the
            // third.
            int elegido = alazar(total);
            // The first gesture is kept unless the loop finds another. The pick assumes the list
            // is not empty.
            const gesto *g = &posibles.first();
            for (const gesto &p : posibles) {
                if (elegido < p.peso) {
                    g = &p;
                    break;
                }
                elegido -= p.peso;
            }
            recientes << QStringLiteral("%1: %2").arg(indice).arg(g->descripcion);
            // Only the last 12 gestures are kept for the report.
            if (recientes.size() > 12) {
                recientes.removeFirst();
            }
            // The description is cut to fit the 512-byte buffer that the signal handler prints.
            std::snprintf(ultimaaccion, sizeof ultimaaccion, "seed %u, gesture %d: %s\n", semilla, indice,
                          g->descripcion.toUtf8().constData());
            if (verboso) {
                std::fputs(ultimaaccion, stderr);
            }

            // The messages, expectations and flags of the previous gesture are cleared, so each
            // gesture is checked on its own.
            avisos::limpiar();
            avisosesperados.clear();
            resultado.reset();
            listopulsado = false;
            // Taken before the gesture, for the check that an error or a missing basis does not
            // show or hide the receipt.
            const bool recibovisible = abierta(ventanallamada(QStringLiteral("Haberes")));
            try {
                g->hacer();
            } catch (const std::exception &e) {
                // QFAIL returns from usuarioalazar, so an exception ends the run with the report.
                QFAIL(qPrintable(informe(QStringLiteral("exception: %1").arg(QString::fromUtf8(e.what())))));
            } catch (...) {
                QFAIL(qPrintable(informe(QStringLiteral("an exception"))));
            }
            // A QTRY_VERIFY that failed inside the gesture has already failed the test. The report
            // is printed and the run stops.
            if (QTest::currentTestFailed()) {
                qWarning("%s", qPrintable(informe(QStringLiteral("a gesture could not be made"))));
                return;
            }
            // Hooks a dialog or a data entry window that appeared during the gesture, before the
            // checks and the next gesture.
            engancharse();
            const QString problema = comprobar(recibovisible, g->puedeterminar);
            if (!problema.isEmpty()) {
                QFAIL(qPrintable(informe(problema)));
            }
            // Counts the gestures that ran a calculation and those that ended in a receipt, for
            // the summary.
            if (resultado) {
                ++calculos;
                recibos += *resultado == calculo::resultadocalculo::estado::recibo ? 1 : 0;
            }
            // Any request to end the program that passed the checks leads to a fresh start with a
            // new model.
            if (ayuda::terminaciones() > 0) {
                // The program ended; the user starts it again.
                empezar();
            }
        }
        qInfo("%d gestures, %d calculations, %d receipts", acciones, calculos, recibos);
        // A run that never reached a receipt would have checked little.
        QVERIFY(acciones < 200 || recibos > 0);
    }
};

// Generates the main function that creates the application and runs the test's slots.
QTEST_MAIN(PruebaAzar)
#include "prueba_azar.moc"
