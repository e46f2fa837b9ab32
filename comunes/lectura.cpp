/*
 * Connects these windows to Qt's accessibility layer by installing one factory that Qt consults
 * whenever it first needs a reader's view of a widget. Check boxes and option buttons get an
 * interface whose action is a real click. Widgets entered in a process-wide registry get an
 * interface that lists their sentences as items. The registry keeps each widget's sentence source
 * and flag and drops the entry when the widget is destroyed. Because the factory runs only when an
 * interface is created, it must be installed before controls are made, and registering a widget
 * discards any interface Qt already built for it.
 */
#include "comunes/lectura.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QRadioButton>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace lectura {

namespace {

// The entry kept for each registered widget.
struct registro {
    fuenteoraciones fuente;
    bool enlugardehijos = false;
};

// A function-local static, created on first use and keyed by the widget's address.
QHash<const QObject *, registro> &registros()
{
    static QHash<const QObject *, registro> r;
    return r;
}

// Each '&' followed by another character is dropped and that character is kept as it is. So
// "C&argo" gives "Cargo", "&&" gives "&", and a trailing '&' stays.
QString sinmarca(const QString &t)
{
    QString r;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == QLatin1Char('&') && i + 1 < t.size()) {
            ++i;
        }
        r += t[i];
    }
    return r;
}

// One sentence: read as a whole, with nothing inside it.
class interfazoracion final : public QAccessibleInterface {
public:
    // `padre_` is the owning sentence list, which deletes this interface in `borrar` before it
    // goes away itself.
    interfazoracion(QAccessibleInterface *padre, QWidget *w, oracion o)
        : padre_(padre), widget_(w), oracion_(std::move(o))
    {
    }

    // `QPointer` becomes null when the widget is destroyed, which makes the item invalid.
    bool isValid() const override { return !widget_.isNull(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return padre_->window(); }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return padre_; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? oracion_.texto : QString(); }
    void setText(QAccessible::Text, const QString &) override {}
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QRect rect() const override
    {
        if (!widget_) {
            return {};
        }
        // Turns the local place into screen coordinates. For example, a place (10,20,100×15) in a
        // widget whose top-left corner is at (300,400) on screen gives (310,420,100×15).
        const QRect local = lugar();
        return {widget_->mapToGlobal(local.topLeft()), local.size()};
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        // A hidden widget makes the item invisible. A visible widget whose shown region misses the
        // item's place makes it offscreen.
        if (!widget_ || !widget_->isVisible()) {
            s.invisible = true;
        } else if (!widget_->visibleRegion().intersects(lugar())) {
            s.offscreen = true;  // scrolled out of sight
        }
        return s;
    }

private:
    // An empty `lugar` stands for the whole widget. Callers check `widget_` before calling this.
    QRect lugar() const { return oracion_.lugar.isEmpty() ? widget_->rect() : oracion_.lugar; }

    QAccessibleInterface *padre_;
    QPointer<QWidget> widget_;
    oracion oracion_;
};

// A widget read as its sentences, then (unless they stand for them) its own
// child widgets. The sentences are asked for whenever a reader looks and kept
// as long as they stay the same, so that a reader walking them finds the same
// items twice.
class interfazoraciones final : public QAccessibleWidget {
public:
    // The role is List when the sentences replace the children and Grouping when the children
    // follow them.
    interfazoraciones(QWidget *w, bool enlugardehijos)
        : QAccessibleWidget(w, enlugardehijos ? QAccessible::List : QAccessible::Grouping),
          enlugardehijos_(enlugardehijos)
    {
    }
    // Unregisters every sentence interface this list created.
    ~interfazoraciones() override { borrar(); }

    QString text(QAccessible::Text t) const override
    {
        // With no accessible name set, a group box is named by its title without its Alt marks.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            if (const auto *g = qobject_cast<const QGroupBox *>(widget())) {
                return sinmarca(g->title());
            }
        }
        return QAccessibleWidget::text(t);
    }

    int childCount() const override
    {
        actualizar();
        // Sentences take indices 0 to propias()-1, and child widgets come after them. With 3
        // sentences and 2 child widgets the count is 5, and child(3) is the base class's child(0).
        return propias() + (enlugardehijos_ ? 0 : QAccessibleWidget::childCount());
    }

    QAccessibleInterface *child(int i) const override
    {
        actualizar();
        if (i < 0) {
            return nullptr;
        }
        if (i < propias()) {
            return QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(i)]);
        }
        return enlugardehijos_ ? nullptr : QAccessibleWidget::child(i - propias());
    }

    int indexOfChild(const QAccessibleInterface *hijo) const override
    {
        actualizar();
        for (int i = 0; i < propias(); ++i) {
            if (QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(i)]) == hijo) {
                return i;
            }
        }
        if (enlugardehijos_) {
            return -1;
        }
        const int j = QAccessibleWidget::indexOfChild(hijo);
        // Shifts the base class's index past the sentences, and keeps -1 for a child that is not
        // found.
        return j < 0 ? -1 : j + propias();
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        actualizar();
        // Coordinates are on screen, as `rect` gives them. A sentence under the point wins over a
        // child widget.
        for (QAccessible::Id id : ids_) {
            QAccessibleInterface *i = QAccessible::accessibleInterface(id);
            if (i && i->rect().contains(x, y)) {
                return i;
            }
        }
        return enlugardehijos_ ? nullptr : QAccessibleWidget::childAt(x, y);
    }

private:
    int propias() const { return static_cast<int>(ids_.size()); }

    // Asks the source on every call. A widget with no entry, or an empty function, gives no
    // sentences.
    void actualizar() const
    {
        const auto r = registros().constFind(object());
        std::vector<oracion> nuevas = r != registros().cend() && r->fuente ? r->fuente() : std::vector<oracion>{};
        // Unchanged sentences keep their ids, so a reader walking the list twice gets the same
        // interfaces.
        if (nuevas == vistas_ && nuevas.size() == ids_.size()) {
            return;
        }
        borrar();
        vistas_ = std::move(nuevas);
        // Needed because this runs from const accessors while `interfazoracion` holds a non-const
        // parent.
        auto *yo = const_cast<interfazoraciones *>(this);
        for (const oracion &o : vistas_) {
            ids_.push_back(QAccessible::registerAccessibleInterface(new interfazoracion(yo, widget(), o)));
        }
    }

    void borrar() const
    {
        for (QAccessible::Id id : ids_) {
            QAccessible::deleteAccessibleInterface(id);
        }
        ids_.clear();
        // Clearing `vistas_` too makes the next `actualizar` rebuild the list.
        vistas_.clear();
    }

    bool enlugardehijos_;
    mutable std::vector<oracion> vistas_;
    mutable std::vector<QAccessible::Id> ids_;
};

// A check box or an option button. Qt's own reading offers a reader only
// "Toggle", which changes the mark without a click: the window's handlers,
// which answer clicks, would not run (no hour box would appear for "Hs. N.
// Medio"). Here the action is a click, as Space or the mouse give it.
class interfazcasilla final : public QAccessibleWidget {
public:
    // Any button that is not an option button is read as a check box.
    explicit interfazcasilla(QAbstractButton *b)
        : QAccessibleWidget(b, qobject_cast<QRadioButton *>(b) ? QAccessible::RadioButton : QAccessible::CheckBox)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return sinmarca(boton()->text());
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = boton()->isChecked();
        if (const auto *c = qobject_cast<const QCheckBox *>(boton())) {
            s.checkStateMixed = c->checkState() == Qt::PartiallyChecked;
        }
        s.pressed = boton()->isDown();
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList r;
        // The toggle action is offered only while the button is enabled, and it comes before the
        // base class's actions.
        if (widget()->isEnabled()) {
            r << toggleAction();
        }
        return r + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &accion) override
    {
        // Both action names lead to `click()`, which runs the same signals as a mouse click. A
        // disabled button ignores them.
        if (accion == toggleAction() || accion == pressAction()) {
            if (widget()->isEnabled()) {
                boton()->click();
            }
            return;
        }
        QAccessibleWidget::doAction(accion);
    }

private:
    QAbstractButton *boton() const { return static_cast<QAbstractButton *>(widget()); }
};

QAccessibleInterface *fabrica(const QString &, QObject *objeto)
{
    // Buttons are matched first, so a registered check box still gets the click interface.
    if (qobject_cast<QCheckBox *>(objeto) || qobject_cast<QRadioButton *>(objeto)) {
        return new interfazcasilla(static_cast<QAbstractButton *>(objeto));
    }
    const auto r = registros().constFind(objeto);
    if (r == registros().cend()) {
        // Returning null leaves the widget to Qt's default reading.
        return nullptr;
    }
    return new interfazoraciones(static_cast<QWidget *>(objeto), r->enlugardehijos);
}

}  // namespace

void instalar()
{
    // Static initialisation runs the lambda only once, so repeated calls install a single factory.
    static const bool instalada = [] {
        QAccessible::installFactory(&fabrica);
        return true;
    }();
    Q_UNUSED(instalada);
}

void leercomooraciones(QWidget *w, fuenteoraciones fuente, bool enlugardehijos)
{
    instalar();
    // The destroyed connection is made only on the first registration. Registering again replaces
    // the source and flag without a second connection.
    const bool nueva = !registros().contains(w);
    registros().insert(w, {std::move(fuente), enlugardehijos});
    if (nueva) {
        QObject::connect(w, &QObject::destroyed, [](QObject *o) { registros().remove(o); });
    }
    // A widget may have been read before (Qt reads some while it builds
    // them): that reading is dropped, and the next one reads the sentences.
    QAccessibleInterface *antes = QAccessible::queryAccessibleInterface(w);
    // Deleting a foreign interface makes Qt ask the factory again on its next query. An existing
    // sentence interface is kept, since it reads the registry on every query.
    if (antes && !dynamic_cast<interfazoraciones *>(antes)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(antes));
    }
}

void nombrarpor(QWidget *caja, const QLabel *rotulo)
{
    // For example, "&Código  del\ncargo" becomes "Código del cargo".
    caja->setAccessibleName(sinmarca(rotulo->text()).simplified());
}

void avisarcambio(QWidget *w)
{
    // Without an active accessibility client there is nobody to notify.
    if (!QAccessible::isActive()) {
        return;
    }
    // ObjectReorder tells readers that the children changed, so they walk the list again.
    QAccessibleEvent evento(w, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&evento);
}

QString unir(const QStringList &partes)
{
    QStringList r;
    for (const QString &p : partes) {
        // Trims and collapses whitespace, and drops blank parts. {"001", " ", "12"} gives "001,
        // 12".
        const QString t = p.simplified();
        if (!t.isEmpty()) {
            r << t;
        }
    }
    return r.join(QStringLiteral(", "));
}

QString pesos(const QString &monto)
{
    QString t = monto.trimmed();
    if (t.startsWith(QLatin1Char('$'))) {
        // Trimming again after the '$' lets "$ 655,6631" and "$655,6631" read alike. A lone "$"
        // gives an empty string.
        t = t.mid(1).trimmed();
    }
    return t.isEmpty() ? QString() : t + QStringLiteral(" pesos");
}

}  // namespace lectura
