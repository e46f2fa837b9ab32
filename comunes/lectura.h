// How a screen reader reads the windows. Most controls need only a name,
// which their labels give them; what is drawn as a grid of separate cells (the
// receipt) or as a picture of a page (the pay slip preview) is read instead as
// a list of whole sentences, one a line, each saying its code and its amount
// together.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QLabel;
class QWidget;

namespace lectura {

// What every window's reading needs before its first control is made: check
// boxes and option buttons that a reader's action clicks. Once is enough.
void instalar();

// One item read as a whole.
struct oracion {
    QString texto;
    QRect lugar;  // where it is, in the widget's coordinates; empty: the whole widget

    bool operator==(const oracion &) const = default;
};

using fuenteoraciones = std::function<std::vector<oracion>()>;

// From now on `w` is read as the sentences `fuente` gives, in their order,
// each one item. With `enlugardehijos` the widgets inside `w` are not read at
// all (the cells the sentences are made of); otherwise they follow the
// sentences. `fuente` is asked again whenever a reader looks, so the
// sentences always say what `w` shows.
void leercomooraciones(QWidget *w, fuenteoraciones fuente, bool enlugardehijos);

// `caja` is read by the caption `rotulo` shows beside or over it. (A caption
// is made the buddy of its box only where it has an Alt letter.)
void nombrarpor(QWidget *caja, const QLabel *rotulo);

// The sentences of `w` changed (a new receipt): a reader that walked it reads
// them again.
void avisarcambio(QWidget *w);

// The non-empty parts, trimmed, joined by ", ": "001, 12, Hs. N. Medio".
QString unir(const QStringList &partes);

// An amount as it is read: "$ 655,6631" and "$655,6631" read "655,6631 pesos";
// nothing stays nothing.
QString pesos(const QString &monto);

}  // namespace lectura
