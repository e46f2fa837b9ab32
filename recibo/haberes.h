// The receipt window: shows one computed receipt, scrolls it, prints it, and
// sends the user back to the data entry window or out of the program. It
// holds no computation: every text it shows comes from a calculo::recibo.
#pragma once

#include <QColor>
#include <QPicture>
#include <QSize>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

#include "calculo/calcular.h"
#include "comunes/lectura.h"

class Comparacion;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrintPreviewDialog;
class QPrinter;
class QPagedPaintDevice;
class QPushButton;
class QScrollBar;

class Haberes : public QWidget {
    Q_OBJECT

public:
    // Created hidden, with an empty receipt.
    explicit Haberes(QWidget *parent = nullptr);

    // What "Calcular" does after a successful calculation: clears every slot,
    // fills the header, the slots and the totals, places the totals block and
    // the vertical rules under the last line, shows or hides the four position
    // point fields, sets the date, then shows the window in front, enabled.
    void mostrarrecibo(const calculo::recibo &r);

    // "Listo" of the selection dialog: the chosen position's code and points,
    // and the four point boxes that only this copy writes.
    void copiarcargo(const QString &numcargo, const QString &punbasicos, const QString &proljor,
                     const QString &jorcom, const QString &tardif, const QString &compbas);

    // Prints the window into a PDF file, exactly as "Imprimir" prints it on
    // paper, written whole or not at all (an existing file is replaced).
    // Tells the user and returns false when the file cannot be written (full
    // disk, no permission): the window, its colours, comment and scroll
    // position are left as they were, and no partial file remains.
    bool imprimirenpdf(const QString &ruta);

    // The printed page recorded as drawing commands, with the size of the
    // window it was taken from.
    struct paginaimpresa {
        QPicture dibujo;
        QSize ventana;
    };
    // Records the page exactly as "Imprimir" prints it (buttons and hints
    // hidden, white, decorations shown) and leaves the window as it was.
    paginaimpresa grabarpagina();
    // Prints a recorded page on the page of `impresora`, as large as its
    // printable area allows: the last step of "Imprimir". Touches no window,
    // so it may run on a thread of its own.
    static bool imprimirpagina(const paginaimpresa &pagina, QPagedPaintDevice &impresora);
    // A recorded page as the bytes of a PDF file laid out as "Imprimir" lays
    // it out; empty when it cannot be drawn. Tells nobody; any thread.
    static QByteArray pdf(const paginaimpresa &pagina);

    // "Comparar con lo cobrado": the comparison of the receipt shown with
    // the official one, a window of its own created on first use.
    Comparacion *comparacion();
    // The amounts of the official receipt typed there (kept with the saved
    // data), and putting them back when a teacher's data are opened.
    std::vector<calculo::montocobrado> cobrado() const;
    void ponercobrado(const std::vector<calculo::montocobrado> &montos);
    // The data the receipt shown was computed from: "¿Por qué no coincide?"
    // of the comparison varies them.
    void ponerdatos(const calculo::datosingreso &d);

    // The pay slip of the receipt shown, on one page of `impresora`: what
    // "Vista previa" shows and prints.
    void imprimirboleta(QPagedPaintDevice &impresora) const;
    // The window "Vista previa" shows, not yet shown: the pay slip of the
    // receipt shown, on `impresora`, read aloud as the receipt window is.
    std::unique_ptr<QPrintPreviewDialog> crearvistaprevia(QPrinter &impresora);

    // What a screen reader reads in the receipt frame, top to bottom: the
    // header, each line as one sentence with its code and its amount, and
    // the three totals; nothing before the first receipt.
    std::vector<lectura::oracion> oracionesrecibo() const;
    // The same for the pay slip, in the order of the page.
    std::vector<lectura::oracion> oracionesboleta() const;

    // Colours of the window and of the receipt frame once a page was printed.
    static inline const QColor fondoinicial{153, 192, 192};
    static inline const QColor fondososteninicial{229, 255, 255};
    static inline const QColor fondoimpreso{0, 192, 192};
    static inline const QColor fondosostenimpreso{192, 255, 192};

signals:
    // "Volver": the window is already disabled and hidden; the data entry
    // window takes the user back.
    void volverpedido();
    // "Salir": the program ends.
    void salirpedido();

public slots:
    void Form_Resize();
    void movedor_Change(int valor);
    void Volver_Click();
    void Imprimir_Click();
    void VistaPrevia_Click();
    void Comparar_Click();
    void Salir_Click();

protected:
    void resizeEvent(QResizeEvent *evento) override;
    // Shown: the outer height may only now include the title bar.
    void showEvent(QShowEvent *evento) override;
    // The title-bar close button only hides the window, like "Volver" without
    // touching the data entry window: the receipt, the comment and the scroll
    // position stay for the next time it is shown.
    void closeEvent(QCloseEvent *evento) override;
    // The wheel anywhere over the receipt scrolls it.
    void wheelEvent(QWheelEvent *evento) override;

private:
    static constexpr int filas = calculo::grillarecibo::cantidadrenglones;

    void construircabecera();
    void construirgrilla();
    void construirtotales();
    void construirlateral();

    void vaciarfilas();
    // Slot `r` shows `linea`; its tool tip says how the amount was formed.
    void llenarfila(int r, const calculo::renglon &linea, const std::string &detalle);
    void ubicartotales(int n);
    void mostrarpuntoscargo(bool mostrar);
    void ponernombrecargo(const QString &nombre);
    void ponerdocente(const QString &nombre, int lineas = 2);
    void poneridentidad(const calculo::cabecerarecibo &c);
    void ubicarsosten();

    // Printing: the steps before and after the page, and the page itself.
    bool imprimirsobre(QPagedPaintDevice &impresora);
    paginaimpresa grabar();
    void prepararimpresion();
    void terminarimpresion(bool impreso, const QColor &fondoantes, const QColor &fondosostenantes);

    // The receipt frame and what it holds.
    QGroupBox *sosten = nullptr;
    QLabel *Label18 = nullptr;
    QLabel *docente = nullptr;
    QFrame *Line4 = nullptr;
    std::array<QLabel *, filas> cod{};
    std::array<QLabel *, filas> Label10{};
    std::array<QLabel *, filas> Label19{};
    std::array<QLabel *, 2 * filas> Label1{};
    std::array<QFrame *, filas> Line8{};
    // Line3(1), Line7, Line5, Line2, Line1, Line3(0), left to right.
    std::array<QFrame *, 6> verticales{};
    QFrame *Line6 = nullptr;
    QLabel *Label15 = nullptr;
    QLabel *thaberes = nullptr;
    QFrame *Line15 = nullptr;
    QLabel *Label16 = nullptr;
    QLabel *tdescuentos = nullptr;
    QFrame *Line16 = nullptr;
    QLabel *Label17 = nullptr;
    QLabel *liquido = nullptr;
    QFrame *Line17 = nullptr;

    // The header column and the rest of the window.
    QLabel *Label3 = nullptr;
    QLabel *carsel = nullptr;
    QLabel *Label11 = nullptr;
    QLineEdit *numcargo = nullptr;
    QLabel *Label12 = nullptr;
    QLineEdit *punbasicos = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *compbas = nullptr;
    QLabel *Label14 = nullptr;
    QLineEdit *proljor = nullptr;
    QLabel *Label20 = nullptr;
    QLineEdit *jorcom = nullptr;
    QLabel *Label21 = nullptr;
    QLineEdit *tardif = nullptr;
    QLineEdit *Text12 = nullptr;
    QPlainTextEdit *Text11 = nullptr;
    QPushButton *Volver = nullptr;
    QPushButton *Imprimir = nullptr;
    QPushButton *Salir = nullptr;
    QPushButton *VistaPrevia = nullptr;
    QPushButton *Comparar = nullptr;
    Comparacion *comparacion_ = nullptr;
    // The amounts paid put back before the comparison window exists.
    std::vector<calculo::montocobrado> pendientes_;
    std::optional<calculo::datosingreso> datos_;
    QLabel *identidad = nullptr;
    QLabel *avisooficial = nullptr;
    QLineEdit *Text1 = nullptr;
    QLineEdit *Text10 = nullptr;
    std::array<QLineEdit *, 8> adornos{};  // Text2 .. Text9
    QScrollBar *movedor = nullptr;

    // The receipt shown, from which the pay slip is drawn.
    calculo::recibo mostrado_;
    bool conrecibo_ = false;

    // The frame's top and height in twips, kept exact while it scrolls.
    int sostenarriba = 0;
    int sostenalto = 0;
    bool enrueda = false;  // a wheel is being handed to the scroll bar
};

// Saves an image of the window to a PNG file. With `hastatotales` the receipt
// is first scrolled as far as it goes, so that the totals of a long receipt
// are in the picture.
bool capturar(Haberes &ventana, const QString &ruta, bool hastatotales = false);
