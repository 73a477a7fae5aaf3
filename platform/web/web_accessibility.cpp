/*
 * Mirrors Qt's accessibility tree as hidden page elements, so that a browser's screen reader can
 * read and work a program that is painted on a canvas. Qt's accessibility events reach
 * noteEvent(), which schedules sync(); that walks the open windows through mirrorFace(), writes
 * what changed, removes the elements it did not meet and lets the page's focus follow the
 * program's. The other way, the page's listeners call handle(), which turns clicks, keys and typed
 * text into actions on the Qt interfaces. Both directions meet in nodes_, keyed by the accessible
 * id that each element also carries in its data-object attribute.
 */
#include "platform/web/web_accessibility.h"

#include "platform/accessible_hints.h"

#include <QAbstractSlider>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QSet>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QtGui/qpa/qwindowsysteminterface.h>

#include <emscripten.h>
#include <emscripten/bind.h>

#include <algorithm>
#include <cmath>
#include <utility>

using emscripten::val;

namespace platform {

namespace {

// Qt's update handler and the function bound for the page are plain functions with no object to
// call, so they find the mirror here. Null means that no mirror lives, and both then do nothing.
WebAccessibility* current = nullptr;

val document()
{
    return val::global("document");
}

std::string utf8(const QString& text)
{
    return text.toStdString();
}

void setAttribute(val& element, const char* name, const QString& value)
{
    element.call<void>("setAttribute", std::string(name), utf8(value));
}

// An empty value takes the attribute away, so callers pass an empty string for "not stated"
// instead of leaving an empty attribute in the page.
void setOrRemove(val& element, const char* name, const QString& value)
{
    if (value.isEmpty())
        element.call<void>("removeAttribute", std::string(name));
    else
        setAttribute(element, name, value);
}

QString number(double value)
{
    // Twelve significant digits hide the noise of scaling in binary: 3 * 0.1 is
    // 0.30000000000000004 as a double and is written "0.3".
    return QString::number(value, 'g', 12);
}

// The element each Qt role is mirrored as; its ARIA role is the same word,
// except "text" (plain text in a generic element) and "generic" (no role).
QString kindOf(QAccessibleInterface* face, QAccessible::Role role, const QAccessible::State& state)
{
    // The fallback for roles without an element of their own: a container with a name is worth
    // announcing as a group, one without is passed over as generic.
    const QString named = face->text(QAccessible::Name).isEmpty() ? QStringLiteral("generic") : QStringLiteral("group");
    switch (role) {
    case QAccessible::PushButton: case QAccessible::ButtonMenu: case QAccessible::ButtonDropDown:
        return QStringLiteral("button");
    case QAccessible::CheckBox: return QStringLiteral("checkbox");
    case QAccessible::RadioButton: return QStringLiteral("radio");
    case QAccessible::ScrollBar: case QAccessible::Slider: case QAccessible::Dial:
        return QStringLiteral("slider");
    case QAccessible::EditableText:
        // The element made for a textbox is a one-line input, so a read-only text of several lines
        // becomes a document, which updateNode() fills with paragraphs.
        return state.multiLine && state.readOnly ? QStringLiteral("document") : QStringLiteral("textbox");
    case QAccessible::StaticText: // a read-only text browser is static text to Qt
        return state.multiLine ? QStringLiteral("document") : QStringLiteral("text");
    case QAccessible::MenuBar: return QStringLiteral("menubar");
    case QAccessible::PopupMenu: return QStringLiteral("menu");
    case QAccessible::MenuItem: return QStringLiteral("menuitem");
    case QAccessible::Separator: return QStringLiteral("separator");
    case QAccessible::StatusBar: return QStringLiteral("status");
    case QAccessible::ToolBar: return QStringLiteral("toolbar");
    case QAccessible::Dialog: return QStringLiteral("dialog");
    case QAccessible::AlertMessage: return QStringLiteral("alertdialog");
    case QAccessible::Document: case QAccessible::WebDocument: return QStringLiteral("document");
    case QAccessible::Link: return QStringLiteral("link");
    // "img" is among the kinds that take no children, so a graphic that has some must be a figure
    // or they would be left out of the mirror.
    case QAccessible::Graphic: return face->childCount() ? QStringLiteral("figure") : QStringLiteral("img");
    // Comparing with "group" only asks whether the frame has a name; a frame without one stays
    // generic.
    case QAccessible::Border: return named == QLatin1String("group") ? QStringLiteral("figure") : named;
    case QAccessible::Window: {
        const auto* widget = qobject_cast<const QWidget*>(face->object());
        if (widget && widget->isWindow())
            return widget->windowType() == Qt::Dialog ? QStringLiteral("dialog") : QStringLiteral("region");
        return named;
    }
    default:
        return named;
    }
}

// A picture read as one figure: its labels are what it draws.
bool oneFigure(QAccessibleInterface* face)
{
    const QObject* object = face->object();
    return object && object->property(platform::OneFigureProperty).toBool();
}

// The box that shows a slider's value, and how many of its units one step of
// the slider is; no box, a scale of 1.
struct ValueBox {
    QAccessibleInterface* face = nullptr;
    double scale = 1;
};

ValueBox valueBox(QAccessibleInterface* slider)
{
    const QObject* object = slider->object();
    auto* box = object ? object->property(platform::ValueBoxProperty).value<QObject*>() : nullptr;
    if (!box)
        return {};
    // A scale that is not set converts to 0, which would report each position of the slider as 0,
    // so whatever is not above 0 counts as 1. With a scale of 0.1 a slider standing at 15 is told
    // as 1.5.
    const double told = object->property(platform::ValueScaleProperty).toDouble();
    return {QAccessible::queryAccessibleInterface(box), told > 0 ? told : 1};
}

// A slider's value as its box writes it, with the unit of the box's name
// ("b, кг/с" gives «1,5 кг/с»; a degree sign follows its number closely).
QString shownValue(QAccessibleInterface* box)
{
    const QString text = box->text(QAccessible::Value);
    const QString name = box->text(QAccessible::Name);
    // The unit is what follows the first comma and space: in "b, кг/с" the comma is at 1, so the
    // unit starts at 3. An empty box stays empty instead of showing a bare unit.
    const int comma = name.indexOf(QStringLiteral(", "));
    const QString unit = comma < 0 ? QString() : name.mid(comma + 2);
    if (text.isEmpty() || unit.isEmpty())
        return text;
    return unit == QStringLiteral("°") ? text + unit : text + QLatin1Char(' ') + unit;
}

// A label whose last word is cut by a hyphen, carried on by the next label
// (a wrapped line): «математи-» and «ческого маятника».
bool carriedOn(const QString& line, const QString& next)
{
    // The letter before the hyphen rules out a dash or minus standing after a space, and the small
    // first letter of the next label rules out the start of a new sentence or heading.
    return line.size() >= 2 && line.endsWith(QLatin1Char('-')) && line.at(line.size() - 2).isLetter()
        && !next.isEmpty() && next.at(0).isLower();
}

bool takesNoChildren(const QString& kind)
{
    // The content of these kinds is written by the mirror itself or is none. mirrorFace() must not
    // descend into them: placeChildren() would remove a document's paragraphs, and setting a
    // label's textContent would erase elements placed inside it.
    return kind == QLatin1String("slider") || kind == QLatin1String("textbox") || kind == QLatin1String("document")
        || kind == QLatin1String("text") || kind == QLatin1String("status") || kind == QLatin1String("img");
}

bool pressable(const QString& kind)
{
    return kind == QLatin1String("button") || kind == QLatin1String("checkbox") || kind == QLatin1String("radio")
        || kind == QLatin1String("menuitem") || kind == QLatin1String("link");
}

val makeElement(const QString& kind)
{
    val element = val::undefined();
    // A slider is an ARIA one: a browser reads a range input's value as its
    // bare number, whatever its aria-valuetext says.
    if (kind == QLatin1String("textbox")) {
        element = document().call<val>("createElement", std::string("input"));
        element.set("type", std::string("text"));
    } else {
        element = document().call<val>("createElement", std::string("div"));
        if (kind != QLatin1String("text") && kind != QLatin1String("generic"))
            setAttribute(element, "role", kind);
    }
    // A tabIndex of -1 lets a script focus the element but keeps it out of the Tab order.
    // followFocus() gives 0 to the one element that stands for the program's focus, so Tab enters
    // the mirror there.
    if (pressable(kind) || kind == QLatin1String("slider") || kind == QLatin1String("textbox")
        || kind == QLatin1String("document"))
        element.set("tabIndex", -1);
    if (kind == QLatin1String("slider"))
        setAttribute(element, "aria-orientation", QStringLiteral("horizontal"));
    return element;
}

// The state bits the mirror shows, packed so that an unchanged state costs one comparison.
quint64 stateBits(const QAccessible::State& s, bool modal)
{
    // Each flag has a bit of its own: checkable and checked together give 4 + 2 = 6. A flag that
    // updateNode() is to show must be packed here too, or a change of that flag alone would not
    // reach the element.
    return quint64(s.disabled) | quint64(s.checked) << 1 | quint64(s.checkable) << 2 | quint64(s.pressed) << 3
        | quint64(s.readOnly) << 4 | quint64(modal) << 5 | quint64(s.expanded) << 6;
}

// DOM key names to Qt's keys, for the keys a mirror element hands on to the program.
int qtKey(const std::string& key, int modifiers, QString* text)
{
    static const struct {
        const char* dom;
        int key;
    } named[] = {
        {"Enter", Qt::Key_Return}, {"Escape", Qt::Key_Escape}, {"Tab", Qt::Key_Tab},
        {"Backspace", Qt::Key_Backspace}, {"Delete", Qt::Key_Delete}, {"Insert", Qt::Key_Insert},
        {"Home", Qt::Key_Home}, {"End", Qt::Key_End}, {"PageUp", Qt::Key_PageUp}, {"PageDown", Qt::Key_PageDown},
        {"ArrowLeft", Qt::Key_Left}, {"ArrowRight", Qt::Key_Right}, {"ArrowUp", Qt::Key_Up},
        {"ArrowDown", Qt::Key_Down}, {" ", Qt::Key_Space},
    };
    for (const auto& entry : named)
        if (key == entry.dom) {
            // The modifier bits are those the keydown listener packs: 1 Shift, 2 Ctrl, 4 Alt, 8
            // Meta. Qt has a key of its own for Shift+Tab, and moving the focus backwards depends
            // on it.
            if (entry.key == Qt::Key_Tab && (modifiers & 1))
                return Qt::Key_Backtab;
            if (entry.key == Qt::Key_Return)
                *text = QStringLiteral("\r");
            else if (entry.key == Qt::Key_Space)
                *text = QStringLiteral(" ");
            else if (entry.key == Qt::Key_Escape)
                *text = QString(QChar(0x1b));
            return entry.key;
        }
    // "F12" gives 12, and Key_F1 + 11 is Key_F12. The letter "F" alone is too short for this
    // branch and is taken as a typed character below.
    if (key.size() >= 2 && key[0] == 'F' && key[1] >= '1' && key[1] <= '9') {
        const int n = std::atoi(key.c_str() + 1);
        if (n >= 1 && n <= 12)
            return Qt::Key_F1 + n - 1;
    }
    const QString typed = QString::fromStdString(key);
    // One character, or one surrogate pair for a character beyond the first 65536. Qt names letter
    // keys by their capitals, so "a" becomes key 0x41 with the text "a". With Ctrl, Alt or Meta
    // held the text stays empty, so that a shortcut is not typed as a letter. Longer names not in
    // the table, such as "Dead", end as 0, which forwardKey() takes as not handled.
    if (typed.size() == 1 || (typed.size() == 2 && typed.at(0).isHighSurrogate())) {
        if (!(modifiers & (2 | 4 | 8)))
            *text = typed;
        return typed.size() == 1 ? int(typed.at(0).toUpper().unicode()) : int(typed.toUcs4().value(0));
    }
    return 0;
}

// These bits must stay in step with the ones packed by the keydown listener in the constructor.
Qt::KeyboardModifiers qtModifiers(int modifiers)
{
    Qt::KeyboardModifiers result;
    if (modifiers & 1)
        result |= Qt::ShiftModifier;
    if (modifiers & 2)
        result |= Qt::ControlModifier;
    if (modifiers & 4)
        result |= Qt::AltModifier;
    if (modifiers & 8)
        result |= Qt::MetaModifier;
    return result;
}

// The page can call this when no mirror lives, since the focus listener on the document outlives
// the mirror that added it. The answer true makes the click and keydown listeners suppress the
// browser's own action. The id comes as a double because that is what a script's number is.
bool handleFromPage(std::string kind, double id, std::string text, int modifiers)
{
    return current && current->handle(kind, id, text, modifiers);
}

} // namespace

WebAccessibility::WebAccessibility()
{
    current = this;
    clock_.start();
    soon_.setSingleShot(true);
    soft_.setSingleShot(true);
    soft_.setInterval(SoftDelayMs);
    connect(&soon_, &QTimer::timeout, this, &WebAccessibility::sync);
    connect(&soft_, &QTimer::timeout, this, &WebAccessibility::sync);

    // Seen from sight it is one pixel, clipped away; seen from a screen
    // reader it is the program. First in the page, so that Tab reaches it.
    root_ = document().call<val>("createElement", std::string("div"));
    root_.set("id", std::string("telvaro-accessibility"));
    setAttribute(root_, "style",
                 QStringLiteral("position:absolute;left:0;top:0;width:1px;height:1px;margin:-1px;padding:0;"
                                "border:0;overflow:hidden;clip-path:inset(50%);white-space:nowrap"));
    // A live region is spoken when its text changes, without the focus moving there, and atomic
    // has it read whole. It has no data-object, so events from it are ignored, and sync() must
    // list it among the root's children or placeChildren() would remove it.
    announcer_ = document().call<val>("createElement", std::string("div"));
    setAttribute(announcer_, "aria-live", QStringLiteral("polite"));
    setAttribute(announcer_, "aria-atomic", QStringLiteral("true"));
    root_.call<void>("appendChild", announcer_);
    val body = document()["body"];
    body.call<void>("insertBefore", root_, body["firstChild"]);
    // The listeners sit on the root and look up the nearest element with a data-object, so
    // elements made later need none of their own, and a click on a paragraph counts for its
    // document. The id sent is the accessible id that mirrorFace() stored there.
    EM_ASM({
        const root = document.getElementById("telvaro-accessibility");
        const send = (kind, event, text, modifiers) => {
            const element = event.target.closest ? event.target.closest("[data-object]") : null;
            if (!element || !root.contains(element))
                return false;
            return Module.telvaroAccessibleEvent(kind, Number(element.dataset.object), text || "", modifiers || 0);
        };
        root.addEventListener("click", (event) => { if (send("press", event)) event.preventDefault(); });
        root.addEventListener("keydown", (event) => {
            const modifiers = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0)
                | (event.metaKey ? 8 : 0);
            if (send("key", event, event.key, modifiers)) {
                // A key the program took must not act in the page as well: Tab would move the
                // page's focus once more, away from where followFocus() puts it.
                event.preventDefault();
                event.stopPropagation();
            }
        });
        root.addEventListener("input", (event) => send("value", event, event.target.value));
        root.addEventListener("focusin", (event) => send("focus", event));
        if (!window.telvaroMirrorWatch) { // once a page, whichever mirror comes later
            // The root's own listeners go when its element goes, but this one is on the document,
            // so each further mirror would add another without the flag.
            window.telvaroMirrorWatch = true;
            document.addEventListener("focusin", (event) => {
                if (!(event.target.closest && event.target.closest("#telvaro-accessibility")))
                    Module.telvaroAccessibleEvent("leave", 0, "", 0);
            });
        }
    });

    // The page's platform has Qt's default accessibility, off until turned on.
    if (QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration())
        if (QPlatformAccessibility* accessibility = integration->accessibility())
            accessibility->setActive(true);
    // The handler replaced here is kept for the destructor to put back. onEvent() does not pass
    // events on to it while the mirror lives.
    previous_ = QAccessible::installUpdateHandler(&WebAccessibility::onEvent);
    // The first walk is left to the event loop, so it also finds windows shown between now and
    // then.
    schedule(true);
}

WebAccessibility::~WebAccessibility()
{
    // The handler goes before the elements do, so that no event is noted for a mirror half taken
    // down.
    QAccessible::installUpdateHandler(previous_);
    root_.call<void>("remove");
    // A newer mirror may have put itself here already, and must then stay reachable.
    if (current == this)
        current = nullptr;
}

void WebAccessibility::onEvent(QAccessibleEvent* event)
{
    if (current)
        current->noteEvent(event);
}

void WebAccessibility::noteEvent(QAccessibleEvent* event)
{
    switch (event->type()) {
    // Caret, selection and position are not shown in the mirror, so these events would only cost a
    // walk without a result.
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
    case QAccessible::Selection:
    case QAccessible::SelectionAdd:
    case QAccessible::SelectionRemove:
    case QAccessible::SelectionWithin:
    case QAccessible::LocationChanged:
        return;
    case QAccessible::TextUpdated:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::ValueChanged: {
        // A read-only box's every value, as it comes: the readouts of a run
        // are cleared at its end, before the mirror looks again.
        QAccessibleInterface* face = event->accessibleInterface();
        if (face && face->role() == QAccessible::EditableText && face->state().readOnly) {
            QString value = face->text(QAccessible::Value);
            // A box is told of its text's removal before the text goes.
            if (event->type() == QAccessible::TextRemoved) {
                const auto* removal = static_cast<const QAccessibleTextRemoveEvent*>(event);
                // The box still answers with its old text during this event. Only a removal of the
                // whole of it means an empty box: with "1,5" shown, taking "1,5" away at 0 clears
                // it, while taking "5" away at 2 leaves the value for the event that follows.
                if (removal->changePosition() == 0 && removal->textRemoved() == value)
                    value.clear();
            }
            Readout& readout = readouts_[QAccessible::uniqueId(face)];
            // Emptying keeps the last value and marks it cleared; a different value replaces it
            // and lifts the mark. A box that goes from "1,4" through empty to "1,5" ends with
            // "1,5", not cleared and one change more. The count and the time are what
            // statusChanged() later judges by.
            if (value.isEmpty() && !readout.value.isEmpty()) {
                readout.cleared = true; // the value it showed is kept to be told
            } else if (!value.isEmpty() && value != readout.value) {
                readout.value = value;
                readout.cleared = false;
                readout.name = face->text(QAccessible::Name);
                ++readout.changes;
                readout.changedAt = clock_.elapsed();
            }
        }
        schedule(false);
        return;
    }
    case QAccessible::NameChanged: {
        QAccessibleInterface* face = event->accessibleInterface();
        // A new status text should be heard at once, and it also sets off the summary of the
        // readouts, so it takes the fast timer. Other names can wait for the slow one.
        schedule(face && face->role() == QAccessible::StatusBar);
        return;
    }
    case QAccessible::DescriptionChanged:
        schedule(false);
        return;
    default:
        // Events not named above, such as focus, state, showing and hiding, change what the user
        // can reach, so they are mirrored without delay.
        schedule(true);
    }
}

void WebAccessibility::schedule(bool soon)
{
    if (soon) {
        // A timer of 0 ms fires when the event loop comes round, so a burst of events from one
        // handler costs a single walk.
        if (!soon_.isActive())
            soon_.start(0);
    } else if (!soft_.isActive() && !soon_.isActive()) {
        // A slow timer already running is not started afresh. During a run values change all the
        // time, and restarting it with each change would put the walk off until the run ends.
        soft_.start();
    }
}

QList<QAccessibleInterface*> WebAccessibility::windows()
{
    QList<QAccessibleInterface*> result;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        // Popups get no place of their own at the top level: mirrorFace() reaches the menus of a
        // menu bar through its items, open or closed.
        if (!widget->isVisible() || type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop)
            continue;
        if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget))
            result.append(face);
    }
    // The windows in the order they first opened: the main window first.
    auto rank = [this](QAccessibleInterface* face) {
        const QAccessible::Id id = QAccessible::uniqueId(face);
        auto at = std::find(windowOrder_.begin(), windowOrder_.end(), id);
        // A window not seen before is added at the end and gets that place as its rank: with two
        // known, the third gets 2. sync() drops the ids of windows that are gone, so one that is
        // mirrored anew after that comes last.
        if (at == windowOrder_.end()) {
            windowOrder_.push_back(id);
            return windowOrder_.size() - 1;
        }
        return size_t(at - windowOrder_.begin());
    };
    std::vector<std::pair<size_t, QAccessibleInterface*>> ranked;
    for (QAccessibleInterface* face : result)
        ranked.emplace_back(rank(face), face);
    // The ranks are all different, so they settle the order alone and the pointers need no
    // comparing.
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    result.clear();
    for (const auto& entry : ranked)
        result.append(entry.second);
    return result;
}

void WebAccessibility::sync()
{
    // This walk serves both timers. They are stopped before it, so that an event raised during the
    // walk can start one again and is not lost.
    soon_.stop();
    soft_.stop();
    // Each node met in this walk is stamped with the new number. One that still has an older
    // number afterwards belongs to something closed, hidden or deleted, and the loop below removes
    // it with its element and readout.
    ++generation_;
    order_ = 0;
    std::vector<val> children;
    for (QAccessibleInterface* window : windows())
        children.push_back(mirrorFace(window, false));
    children.push_back(announcer_);
    placeChildren(root_, children);
    for (auto node = nodes_.begin(); node != nodes_.end();) {
        if (node->generation != generation_) {
            node->element.call<void>("remove");
            readouts_.remove(node.key());
            node = nodes_.erase(node);
        } else {
            ++node;
        }
    }
    // This has to follow the removal above, since a window counts as gone when its node is.
    windowOrder_.erase(std::remove_if(windowOrder_.begin(), windowOrder_.end(),
                                      [this](QAccessible::Id id) { return !nodes_.contains(id); }),
                       windowOrder_.end());
    // The focus comes last because its target must already be in nodes_ and in the page.
    followFocus();
}

val WebAccessibility::mirrorFace(QAccessibleInterface* face, bool inMenu)
{
    const QAccessible::Id id = QAccessible::uniqueId(face);
    const QAccessible::Role role = face->role();
    const QString kind = kindOf(face, role, face->state());
    Node& node = nodes_[id];
    // An element's tag cannot change, so another kind needs a new element. Resetting the node also
    // forgets the values last written, so updateNode() fills the new element completely. A node
    // just added to the table has an empty kind and takes the same path.
    if (node.kind != kind) {
        if (!node.element.isUndefined())
            node.element.call<void>("remove");
        node = Node();
        node.kind = kind;
        node.element = makeElement(kind);
        node.element["dataset"].set("object", double(id));
        made_ = true;
    }
    node.generation = generation_;
    // The number is taken before the children take theirs, so the numbers follow reading order,
    // parent first. statusChanged() sorts the readouts by it.
    node.order = order_++;
    updateNode(node, face);
    val element = node.element; // the node may move as its children join the table
    if (!takesNoChildren(kind) && !oneFigure(face)) {
        // A closed menu is invisible but its items are there to press, as on the desktop.
        const bool menu = inMenu || role == QAccessible::MenuBar || role == QAccessible::PopupMenu
            || role == QAccessible::MenuItem;
        std::vector<val> children;
        std::vector<QAccessible::Id> ids;
        // The flag is lowered here so that after the loop it speaks only of what lies below this
        // face, not of neighbours visited earlier. The earlier value is joined in again at the end
        // for the caller's own test.
        const bool madeBefore = std::exchange(made_, false);
        const int count = face->childCount();
        for (int i = 0; i < count; ++i) {
            QAccessibleInterface* child = face->child(i);
            if (!child || !child->isValid() || (child->state().invisible && !menu))
                continue;
            ids.push_back(QAccessible::uniqueId(child));
            children.push_back(mirrorFace(child, menu));
        }
        // Joining needs the current names of all the labels side by side, so it waits until each
        // child has been mirrored.
        joinWrappedWords(ids);
        // The page is asked only when a child came, went or was made anew.
        Node& again = nodes_[id];
        // The ids show a child that came, went or changed places. made_ is needed besides, for a
        // child whose element was replaced while its id stayed the same.
        if (made_ || ids != again.children) {
            placeChildren(element, children);
            again.children = std::move(ids);
        }
        made_ = madeBefore || made_;
    }
    return element;
}

void WebAccessibility::updateNode(Node& node, QAccessibleInterface* face)
{
    val& element = node.element;
    const QString description = face->text(QAccessible::Description);
    const QAccessible::State state = face->state();
    const auto* widget = qobject_cast<const QWidget*>(face->object());
    const bool modal = widget && widget->isWindow() && widget->windowModality() != Qt::NonModal;
    const bool plain = node.kind == QLatin1String("text") || node.kind == QLatin1String("status");

    QString name = face->text(QAccessible::Name);
    if (name.isEmpty() && node.kind == QLatin1String("document") && widget)
        name = widget->window()->windowTitle(); // a help text is named by its window
    if (name != node.name) {
        // A node just made has a null name, so the text a status bar is first seen with does not
        // count as a change and sets off no summary.
        const bool statusChange = node.kind == QLatin1String("status") && !node.name.isNull();
        node.name = name;
        if (plain) {
            element.set("textContent", utf8(name));
            // shown is the text now in the page, which for a wrapped label can differ from its
            // name. Keeping it current lets joinWrappedWords() see that a joined text was
            // overwritten and has to be written again.
            node.shown = name;
        } else
            setOrRemove(element, "aria-label", name);
        if (statusChange)
            statusChanged(name);
    }
    if (description != node.description) {
        node.description = description;
        setOrRemove(element, "aria-description", description);
    }
    const quint64 bits = stateBits(state, modal);
    if (bits != node.states) {
        node.states = bits;
        // A read-only box shows a value, which its being disabled too (as a
        // readout is, so that it takes no focus) does not make unavailable.
        const bool readout = node.kind == QLatin1String("textbox") && state.readOnly;
        setOrRemove(element, "aria-disabled", state.disabled && !readout ? QStringLiteral("true") : QString());
        // A checkbox or radio states its value both ways, so false is written out. With a button
        // the mere presence of aria-pressed makes it a toggle, so one that is not checkable
        // carries it only while it is held down.
        if (node.kind == QLatin1String("checkbox") || node.kind == QLatin1String("radio"))
            setAttribute(element, "aria-checked", state.checked ? QStringLiteral("true") : QStringLiteral("false"));
        else if (node.kind == QLatin1String("button"))
            setOrRemove(element, "aria-pressed",
                        state.checkable ? (state.checked ? QStringLiteral("true") : QStringLiteral("false"))
                                        : (state.pressed ? QStringLiteral("true") : QString()));
        else if (node.kind == QLatin1String("textbox"))
            element.set("readOnly", bool(state.readOnly || state.disabled));
        else if (node.kind == QLatin1String("dialog") || node.kind == QLatin1String("alertdialog"))
            setOrRemove(element, "aria-modal", modal ? QStringLiteral("true") : QString());
    }
    // A menu item has children when it opens a menu, and the reader should say so before it is
    // pressed.
    if (node.kind == QLatin1String("menuitem") && face->childCount() > 0)
        setAttribute(element, "aria-haspopup", QStringLiteral("menu"));

    if (node.kind == QLatin1String("slider")) {
        if (QAccessibleValueInterface* value = face->valueInterface()) {
            // In the units of the box that shows the value, where one does.
            const ValueBox box = valueBox(face);
            // The slider counts in its own whole steps. With a scale of 0.1 a range of 0 to 50 is
            // told as 0 to 5, in the same units as the text taken from the box.
            const double minimum = value->minimumValue().toDouble() * box.scale;
            const double maximum = value->maximumValue().toDouble() * box.scale;
            const double now = value->currentValue().toDouble() * box.scale;
            const QString text = box.face ? shownValue(box.face) : face->text(QAccessible::Value);
            // hasValue is still false on the first visit and forces the writing even where the
            // numbers equal a new node's. It is raised only in the next block, because that one
            // needs the same push: raised here, a first value of 0 with no text could go
            // unwritten.
            if (minimum != node.minimum || maximum != node.maximum || !node.hasValue) {
                node.minimum = minimum;
                node.maximum = maximum;
                setAttribute(element, "aria-valuemin", number(minimum));
                setAttribute(element, "aria-valuemax", number(maximum));
            }
            if (now != node.current || !node.hasValue || text != node.value) {
                node.current = now;
                node.value = text;
                node.hasValue = true;
                setAttribute(element, "aria-valuenow", number(now));
                setOrRemove(element, "aria-valuetext", text);
            }
        }
    } else if (node.kind == QLatin1String("textbox")) {
        const QString value = face->text(QAccessible::Value);
        if (value != node.value || !node.hasValue) {
            node.value = value;
            node.hasValue = true;
            // Text typed into the field comes back from the program as the same text. It is not
            // written again, since that could disturb the caret of someone who is typing.
            if (element["value"].as<std::string>() != utf8(value))
                element.set("value", utf8(value));
        }
    } else if (node.kind == QLatin1String("document")) {
        // The text read as a document: one paragraph per line of it.
        QString text;
        if (QAccessibleTextInterface* textFace = face->textInterface())
            text = textFace->text(0, textFace->characterCount());
        if (text != node.text || !node.hasValue) {
            node.text = text;
            node.hasValue = true;
            element.set("textContent", std::string());
            // Qt separates paragraphs and lines with characters of their own, which become plain
            // line ends for the split. node.text was set before this, so the next visit compares
            // unchanged text with unchanged text. Empty lines give no paragraph.
            text.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
            for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                if (line.trimmed().isEmpty())
                    continue;
                val paragraph = document().call<val>("createElement", std::string("p"));
                paragraph.set("textContent", utf8(line));
                element.call<void>("appendChild", paragraph);
            }
        }
    }
}

void WebAccessibility::joinWrappedWords(const std::vector<QAccessible::Id>& ids)
{
    // A word wrapped with a hyphen is heard whole: the first label of a run
    // of such lines reads on through them all, which are then not heard again.
    const auto show = [](Node& node, const QString& shown, bool carried) {
        if (shown != node.shown) {
            node.shown = shown;
            node.element.set("textContent", utf8(shown));
        }
        if (carried != node.carried) {
            node.carried = carried;
            setOrRemove(node.element, "aria-hidden", carried ? QStringLiteral("true") : QString());
        }
    };
    for (size_t i = 0; i < ids.size(); ++i) {
        // The ids were all mirrored just before, so looking them up adds nothing to the table and
        // the references held here stay valid.
        Node& node = nodes_[ids[i]];
        if (node.kind != QLatin1String("text"))
            continue;
        QString shown = node.name;
        size_t last = i;
        while (last + 1 < ids.size()) {
            const Node& next = nodes_[ids[last + 1]];
            if (next.kind != QLatin1String("text") || !carriedOn(nodes_[ids[last]].name, next.name))
                break;
            // The hyphen is cut off and the next name put on: «математи-», «ческого маят-» and
            // «ника» grow into «математического маятника». The test for going on looks at the name
            // of the last label joined.
            shown = shown.chopped(1) + next.name;
            ++last;
        }
        // A label that stands alone passes through here too, which gives it back its own text and
        // makes it heard again if it was part of a run before.
        show(node, shown, false);
        for (size_t j = i + 1; j <= last; ++j) {
            Node& later = nodes_[ids[j]];
            show(later, later.name, true);
        }
        // The search goes on after the run. Starting again at its second label would treat that as
        // a first one and make it heard twice.
        i = last;
    }
}

void WebAccessibility::placeChildren(val& element, const std::vector<val>& children)
{
    val present = element["children"];
    // The page is compared before it is touched, because moving an element, even to where it was,
    // can take the focus and the reader's place from it.
    bool same = present["length"].as<int>() == int(children.size());
    for (size_t i = 0; same && i < children.size(); ++i)
        same = present.call<val>("item", int(i)).strictlyEquals(children[i]);
    if (same)
        return;
    for (size_t i = 0; i < children.size(); ++i) {
        // The list of children is live and each insertion shifts it, so the place is read anew
        // each time. Past the end it is null, which appends. With A, B, C present and B, C wanted,
        // B goes before A, then C before A, and A is left last for the loop below to remove.
        val at = element["children"].call<val>("item", int(i));
        if (!at.strictlyEquals(children[i]))
            element.call<void>("insertBefore", children[i], at);
    }
    // What stays after them belongs elsewhere now, or is gone.
    while (element["children"]["length"].as<int>() > int(children.size()))
        element["lastElementChild"].call<void>("remove");
}

void WebAccessibility::followFocus()
{
    QAccessibleInterface* face = nullptr;
    // In an open menu the keyboard works on the highlighted item while the focus widget stays the
    // same, so that item goes before the widget.
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        if (QAction* action = menu->activeAction())
            if (QAccessibleInterface* menuFace = QAccessible::queryAccessibleInterface(menu))
                face = menuFace->child(int(menu->actions().indexOf(action)));
    }
    QWidget* focus = QApplication::focusWidget();
    if (!focus) { // no window active yet: the focus of the one on top
        const QList<QAccessibleInterface*> open = windows();
        if (!open.isEmpty())
            if (auto* window = qobject_cast<QWidget*>(open.last()->object()))
                focus = window->focusWidget();
    }
    if (!face && focus)
        face = QAccessible::queryAccessibleInterface(focus);
    // No focus gives the id 0, for which no node is found, and the page's focus then stays as it
    // is.
    const QAccessible::Id id = face ? QAccessible::uniqueId(face) : 0;
    auto node = nodes_.find(id);
    if (node == nodes_.end())
        return;
    if (id != focused_) {
        // The element that had the focus may have been removed in this very walk, so it is looked
        // up and not taken for granted.
        auto before = nodes_.find(focused_);
        if (before != nodes_.end())
            before->element.set("tabIndex", -1);
        node->element.set("tabIndex", 0);
        focused_ = id;
    }
    // The DOM focus follows only while it is in the mirror: a mouse on the
    // canvas keeps it there.
    if (inMirror_ && !node->element.strictlyEquals(document()["activeElement"])) {
        val options = val::object();
        options.set("preventScroll", true);
        // This raises the page's focusin event, which comes back to handle() and schedules one
        // more walk. That walk finds the element active already and stops there.
        node->element.call<void>("focus", options);
    }
}

void WebAccessibility::statusChanged(const QString& status)
{
    Q_UNUSED(status); // the status element is a live region of its own
    // The boxes of a group where one kept changing are read together, since
    // a slow one (a period) belongs with the fast ones.
    const qint64 now = clock_.elapsed();
    // A box whose interface is gone, or which has no parent, belongs to group 0.
    auto parentOf = [](QAccessible::Id id) -> QAccessible::Id {
        QAccessibleInterface* face = QAccessible::accessibleInterface(id);
        QAccessibleInterface* parent = face ? face->parent() : nullptr;
        return parent ? QAccessible::uniqueId(parent) : 0;
    };
    QSet<QAccessible::Id> liveGroups;
    // A group is live when one of its boxes has changed at least LiveChanges times since the last
    // status text, the latest no more than LiveWithinMs ago, or has been emptied. The other boxes
    // of the group are then told with it.
    for (auto readout = readouts_.cbegin(); readout != readouts_.cend(); ++readout)
        if ((readout->changes >= LiveChanges && now - readout->changedAt <= LiveWithinMs) || readout->cleared)
            liveGroups.insert(parentOf(readout.key()));
    std::vector<std::pair<int, QString>> live;
    for (auto readout = readouts_.begin(); readout != readouts_.end(); ++readout) {
        if (liveGroups.contains(parentOf(readout.key()))) {
            const auto node = nodes_.constFind(readout.key());
            live.emplace_back(node == nodes_.constEnd() ? 0 : node->order,
                              readout->name + QStringLiteral(": ") + readout->value);
        }
        // The counting starts anew with each status text, for the boxes not told as well, so that
        // changes from before it do not add to the next summary.
        readout->changes = 0;
        readout->cleared = false;
    }
    if (live.empty())
        return;
    // The boxes are read in the order of the window and not in that of the table. One without a
    // node has 0 and comes first.
    std::sort(live.begin(), live.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList parts;
    for (const auto& entry : live)
        parts.append(entry.second);
    announce(parts.join(QStringLiteral("; ")));
}

void WebAccessibility::announce(const QString& text)
{
    // The same words twice are news twice: a no-break space tells them apart.
    flip_ = !flip_;
    announcer_.set("textContent", utf8(flip_ ? text : text + QChar(0x00a0)));
}

bool WebAccessibility::handle(const std::string& kind, double id, const std::string& text, int modifiers)
{
    // Leaving concerns no element, and the page sends 0 as the id, so it is dealt with before the
    // lookup that would refuse it.
    if (kind == "leave") {
        inMirror_ = false;
        return false;
    }
    QAccessibleInterface* face = QAccessible::accessibleInterface(QAccessible::Id(id));
    // The page may still show an element whose widget went after the last walk, so an id from
    // there can lead to nothing.
    if (!face || !face->isValid())
        return false;
    // The kind comes from the node, so an event is judged by the element it came from, even if the
    // face has changed its role since.
    const auto node = nodes_.constFind(QAccessible::Id(id));
    const QString nodeKind = node == nodes_.constEnd() ? QString() : node->kind;
    if (kind == "focus") {
        inMirror_ = true;
        // The focus event also comes when followFocus() moved the page's focus itself. A face that
        // has the program's focus already is then left alone.
        if (!face->state().focused) {
            if (QAccessibleActionInterface* actions = face->actionInterface())
                if (actions->actionNames().contains(QAccessibleActionInterface::setFocusAction())) {
                    // A widget gets keyboard focus only in the active window, so its window is
                    // activated first.
                    if (auto* widget = qobject_cast<QWidget*>(face->object()))
                        widget->window()->activateWindow();
                    actions->doAction(QAccessibleActionInterface::setFocusAction());
                }
        }
        schedule(true);
        return false;
    }
    // Who presses or sets something in the mirror works in it: the DOM focus
    // follows the program's from now on, as if it had been tabbed to.
    if (kind == "press") {
        // A click on another kind is left to the browser, which can then put the caret into a text
        // field itself.
        if (!pressable(nodeKind))
            return false;
        inMirror_ = true;
        return press(face);
    }
    if (kind == "value") {
        inMirror_ = true;
        const QString value = QString::fromStdString(text);
        if (QAccessibleValueInterface* values = face->valueInterface(); values && nodeKind == QLatin1String("slider")) {
            // The page's slider counts in the box's units.
            values->setCurrentValue(std::round(value.toDouble() / valueBox(face).scale));
        }
        else if (nodeKind == QLatin1String("textbox") && !face->state().readOnly)
            face->setText(QAccessible::Value, value);
        schedule(true);
        return true;
    }
    if (kind == "key") {
        // A modifier pressed alone is not sent on; its state travels with the next key.
        if (text == "Shift" || text == "Control" || text == "Alt" || text == "Meta" || text == "AltGraph")
            return false;
        // Enter and Space are handled here because the elements are plain ones that the browser
        // does not press by key. Shift is not in the mask, so Shift+Enter presses too, while
        // Ctrl+Enter goes on to the program.
        if (pressable(nodeKind) && (text == "Enter" || text == " ") && !(modifiers & (2 | 4 | 8)))
            return press(face);
        // A key that step() does not know, such as Tab, falls through to forwardKey().
        if (nodeKind == QLatin1String("slider") && step(face, text))
            return true;
        if (nodeKind == QLatin1String("textbox") && !(modifiers & (2 | 4 | 8))) {
            // The field edits itself and hands its text on; Enter, Tab and Esc go to the program.
            static const char* const own[] = {" ", "Backspace", "Delete", "ArrowLeft", "ArrowRight", "Home", "End"};
            // Counting whole characters tells typed ones from named keys: "я" is 1 and "Enter" is
            // 5. The answer false lets the browser put the character in the field, whose input
            // event then brings the full text.
            if (QString::fromStdString(text).toUcs4().size() == 1)
                return false; // a character typed
            for (const char* key : own)
                if (text == key)
                    return false;
        }
        return forwardKey(face, text, modifiers);
    }
    return false;
}

bool WebAccessibility::press(QAccessibleInterface* face)
{
    QAccessibleActionInterface* actions = face->actionInterface();
    if (!actions)
        return false;
    const QStringList names = actions->actionNames();
    // The first of these that the face offers is done, and only that one. Toggling comes first so
    // that a checkable control changes its state, and opening a menu is tried last.
    for (const QString& action : {QAccessibleActionInterface::toggleAction(), QAccessibleActionInterface::pressAction(),
                                  QAccessibleActionInterface::showMenuAction()})
        if (names.contains(action)) {
            // The action can run the program's own code, which may close the window this face
            // belongs to, so the face is not used after it.
            actions->doAction(action);
            schedule(true);
            return true;
        }
    return false;
}

bool WebAccessibility::step(QAccessibleInterface* face, const std::string& key)
{
    QAccessibleValueInterface* values = face->valueInterface();
    // A slider without a value or a disabled one refuses the key, and handle() then passes it to
    // the program like another key.
    if (!values || face->state().disabled)
        return false;
    const double minimum = values->minimumValue().toDouble();
    const double maximum = values->maximumValue().toDouble();
    const double now = values->currentValue().toDouble();
    // The steps are in the slider's own units, without the box's scale. A step size that is
    // missing reads as 0 and would leave the arrow keys without effect, so 1 takes its place.
    double single = values->minimumStepSize().toDouble();
    if (single <= 0)
        single = 1;
    double page = 10 * single;
    if (auto* slider = qobject_cast<QAbstractSlider*>(face->object()))
        page = slider->pageStep();
    // As a screen reader expects of a slider: up and right raise it.
    double wanted;
    if (key == "ArrowRight" || key == "ArrowUp")
        wanted = now + single;
    else if (key == "ArrowLeft" || key == "ArrowDown")
        wanted = now - single;
    else if (key == "PageUp")
        wanted = now + page;
    else if (key == "PageDown")
        wanted = now - page;
    else if (key == "Home")
        wanted = minimum;
    else if (key == "End")
        wanted = maximum;
    else
        return false;
    // A step past the end stops at it: PageUp by 10 from 48 in a range of 0 to 50 asks for 58 and
    // sets 50. At the end itself the key still counts as used and is not sent on.
    values->setCurrentValue(std::clamp(wanted, minimum, maximum));
    schedule(true);
    return true;
}

bool WebAccessibility::forwardKey(QAccessibleInterface* face, const std::string& key, int modifiers)
{
    QString text;
    // Without a Qt key the answer is false, so the browser keeps the key for itself.
    const int qt = qtKey(key, modifiers, &text);
    if (!qt)
        return false;
    QWindow* window = QGuiApplication::focusWindow();
    // While no window of the program has the focus, the key goes to the one the element belongs
    // to. It may have no native window yet, and the key is then refused.
    if (!window)
        if (auto* widget = qobject_cast<QWidget*>(face->object()))
            window = widget->window()->windowHandle();
    if (!window)
        return false;
    const Qt::KeyboardModifiers held = qtModifiers(modifiers);
    // The keys enter where the platform's own would, so shortcuts and Tab work as usual. The
    // page's keyup is not listened to, so the release is sent along at once; without it the key
    // would seem held down. After a Tab the next walk moves the page's focus.
    QWindowSystemInterface::handleKeyEvent(window, QEvent::KeyPress, qt, held, text);
    QWindowSystemInterface::handleKeyEvent(window, QEvent::KeyRelease, qt, held, text);
    schedule(true);
    return true;
}

} // namespace platform

// The name is the one the listeners in the constructor call on Module, so the two must change
// together. The arguments come in that call's order: kind, id, text, modifiers.
EMSCRIPTEN_BINDINGS(telvaro_accessibility)
{
    emscripten::function("telvaroAccessibleEvent", &platform::handleFromPage);
}
