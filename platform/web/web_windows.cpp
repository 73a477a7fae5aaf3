#include "platform/web/web_windows.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QScroller>
#include <QTimer>
#include <QWindow>

#include <emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/bind.h>

#include <algorithm>
#include <cmath>

// The program's windows in a page. The page is the one screen; Qt's wasm
// plugin (patched, packaging/qt-patches/wasm/) draws it at the scale that the
// page asks for through Module.qtPageScale, set here from the main window's
// size. The plugin gives the keyboard to no window when one is hidden, and
// raises any window it is clicked on: the window before takes the keyboard
// again, and the secondary windows go back above the main window.

// Asks the page for the largest scale at which a window of this size fits
// the canvas with the margin, and has the screens resized at once. The plugin
// draws at that scale times the browser's device pixel ratio, sharp: each
// window's picture has as many pixels as it covers on the canvas.
// clang-format off
EM_JS(void, telvaroFitPage, (int width, int height, int margin), {
    Module.telvaroMainSize = [width, height];
    if (typeof Module.qtPageScale !== 'function') {
        Module.qtPageScale = function (cssWidth, cssHeight) {
            const size = Module.telvaroMainSize;
            return Math.max(0.1, Math.min((cssWidth - 2 * margin) / size[0], (cssHeight - 2 * margin) / size[1]));
        };
    }
    if (typeof Module.qtResizeAllScreens === 'function')
        Module.qtResizeAllScreens(null);
});

// A text field tapped on a touch screen gets the browser's on-screen keyboard
// through an input of the page over it: its text is invisible, the field
// shows what it holds, taken whole on every change (as typed, "1,79" stays
// "1,79"); Enter reaches the field, and the input goes when the field loses
// the keyboard.
EM_JS(void, telvaroShowPageInput, (int left, int top, int width, int height, double scale, const char* text), {
    let input = Module.telvaroPageInput;
    if (!input) {
        input = document.createElement("input");
        input.type = "text";
        input.inputMode = "decimal";
        input.autocomplete = "off";
        input.spellcheck = false;
        input.setAttribute("aria-hidden", "true");
        input.style.cssText = "position: fixed; margin: 0; padding: 0; border: 0; outline: none; " +
            "background: transparent; color: transparent; caret-color: transparent; z-index: 2;";
        input.addEventListener("input", () => Module.telvaroPageText(input.value));
        input.addEventListener("keydown", (event) => {
            if (event.key === "Enter" || event.key === "Escape" || event.key === "Tab") {
                event.preventDefault();
                Module.telvaroPageKey(event.key);
            }
        });
        input.addEventListener("blur", () => { input.style.display = "none"; });
        document.body.appendChild(input);
        Module.telvaroPageInput = input;
        // A phone's browser opens its keyboard for a focus given while a
        // touch ends, which is after Qt has seen the touch begin.
        document.addEventListener("touchend", () => {
            if (input.style.display !== "none" && document.activeElement !== input)
                input.focus();
        }, true);
    }
    const canvas = Module.qtContainerElements ? Module.qtContainerElements[0] : document.querySelector("canvas");
    const box = canvas.getBoundingClientRect();
    input.value = UTF8ToString(text);
    input.style.left = (box.left + left * scale) + "px";
    input.style.top = (box.top + top * scale) + "px";
    input.style.width = (width * scale) + "px";
    input.style.height = (height * scale) + "px";
    input.style.fontSize = Math.max(16, height * scale * 0.6) + "px";
    input.style.display = "block";
    input.focus();
});

EM_JS(void, telvaroHidePageInput, (), {
    const input = Module.telvaroPageInput;
    if (input && input.style.display !== "none") {
        input.style.display = "none";
        input.blur();
        const canvas = Module.qtContainerElements ? Module.qtContainerElements[0] : document.querySelector("canvas");
        if (canvas)
            canvas.focus();
    }
});
// clang-format on

namespace platform {

namespace {

// Around the main window, in CSS pixels, so that its edge is seen.
constexpr int PageMargin = 8;

void fitPage(QSize size)
{
    telvaroFitPage(size.width(), size.height(), PageMargin);
}

bool isSecondary(const QWidget* widget)
{
    return widget->isWindow() && widget->windowType() != Qt::Window && widget->windowType() != Qt::Popup
        && widget->windowType() != Qt::ToolTip;
}

class PageWindows final : public QObject {
public:
    explicit PageWindows(QWidget* mainWindow) : QObject(qApp), main_(mainWindow)
    {
        qApp->installEventFilter(this);
        connect(qApp, &QGuiApplication::focusWindowChanged, this, &PageWindows::focusChanged);
    }

    void watchScreen()
    {
        QScreen* screen = main_->screen();
        connect(screen, &QScreen::geometryChanged, this, &PageWindows::screenChanged);
        fitPage(main_->frameGeometry().size());
        screenChanged();
    }

    // The text field that the page's input types into, while it has one.
    static QPointer<QLineEdit>& typedField()
    {
        static QPointer<QLineEdit> field;
        return field;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // A tap reaches a field as a mouse press that Qt made of the touch,
        // once the field has the keyboard.
        if (event->type() == QEvent::MouseButtonPress
            && static_cast<QMouseEvent*>(event)->source() == Qt::MouseEventSynthesizedByQt)
            keyboardFor(qobject_cast<QLineEdit*>(object), true);
        else if (event->type() == QEvent::FocusOut)
            keyboardFor(qobject_cast<QLineEdit*>(object), false);
        // A swipe over a text scrolls it (the scroller that scrollBySwipe
        // gives it follows the touch itself); the mouse moves Qt makes of the
        // same touch would select the text on the way. A tap, a press and its
        // release with no move between, still follows a link.
        if (event->type() == QEvent::MouseMove
            && static_cast<QMouseEvent*>(event)->source() == Qt::MouseEventSynthesizedByQt && object->isWidgetType()
            && QScroller::hasScroller(object))
            return true;
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || !widget->isWindow())
            return false;
        if (event->type() == QEvent::Show && isSecondary(widget)) {
            fitInScreen(widget);
            scrollBySwipe(widget);
        } else if (event->type() == QEvent::Hide && widget != main_) {
            QPointer<QWidget> hidden = widget;
            QTimer::singleShot(0, this, [this, hidden] { giveBackKeyboard(hidden); });
        }
        return false;
    }

private:
    void keyboardFor(QLineEdit* field, bool focused)
    {
        if (!field)
            return;
        if (!focused) {
            if (field == typedField()) {
                typedField() = nullptr;
                telvaroHidePageInput();
            }
            return;
        }
        if (field->isReadOnly() || !field->isEnabled() || !field->hasFocus())
            return;
        typedField() = field;
        const QRect box(field->mapToGlobal(QPoint(0, 0)) - field->screen()->geometry().topLeft(), field->size());
        const qreal scale = field->screen()->devicePixelRatio() / qMax(qreal(0.01), qreal(EM_ASM_DOUBLE({
            return window.devicePixelRatio || 1;
        })));
        telvaroShowPageInput(box.left(), box.top(), box.width(), box.height(), scale, field->text().toUtf8().constData());
    }

    void focusChanged(QWindow* window)
    {
        if (!window)
            return;
        history_.removeAll(window);
        history_.removeAll(nullptr);
        history_.append(window);
        // A click on the main window raised it over everything: the
        // secondary windows go back above it, the last active on top.
        if (main_ && window == main_->windowHandle()) {
            for (const QPointer<QWindow>& earlier : std::as_const(history_)) {
                if (earlier && earlier != window && earlier->isVisible())
                    earlier->raise();
            }
        }
    }

    void giveBackKeyboard(const QWidget* hidden)
    {
        QWindow* focus = QGuiApplication::focusWindow();
        if (focus && focus->isVisible() && !(hidden && focus == hidden->windowHandle()))
            return;
        for (auto it = history_.crbegin(); it != history_.crend(); ++it) {
            QWindow* window = *it;
            if (window && window->isVisible() && !(hidden && window == hidden->windowHandle())) {
                window->requestActivate();
                return;
            }
        }
        if (main_ && main_->isVisible())
            main_->activateWindow();
    }

    // The screen is the page at its scale: the main window in its middle,
    // every other window inside it, and all drawn again at the new scale.
    void screenChanged()
    {
        if (!main_)
            return;
        const QRect screen = main_->screen()->geometry();
        const QSize size = main_->frameGeometry().size();
        main_->move(screen.left() + std::max(0, (screen.width() - size.width() + 1) / 2),
                    screen.top() + std::max(0, (screen.height() - size.height() + 1) / 2));
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && isSecondary(widget))
                fitInScreen(widget);
            if (widget->isVisible())
                widget->update();
        }
    }

    // A window larger than the page is made as small as it may be and fits,
    // then moved inside the page, its title bar first.
    static void fitInScreen(QWidget* window)
    {
        const QRect screen = window->screen()->geometry();
        const QRect frame = window->frameGeometry();
        const QMargins margins(window->geometry().left() - frame.left(), window->geometry().top() - frame.top(),
                               frame.right() - window->geometry().right(),
                               frame.bottom() - window->geometry().bottom());
        const QSize room(screen.width() - margins.left() - margins.right(),
                         screen.height() - margins.top() - margins.bottom());
        if (window->width() > room.width() || window->height() > room.height()) {
            window->resize(std::max(window->minimumWidth(), std::min(window->width(), room.width())),
                           std::max(window->minimumHeight(), std::min(window->height(), room.height())));
        }
        const QSize size = window->frameGeometry().size();
        const int x = std::max(screen.left(), std::min(frame.left(), screen.right() + 1 - size.width()));
        const int y = std::max(screen.top(), std::min(frame.top(), screen.bottom() + 1 - size.height()));
        if (x != frame.left() || y != frame.top())
            window->move(x, y);
    }

    // A swipe scrolls a text, as on a phone, rather than selecting it.
    static void scrollBySwipe(QWidget* window)
    {
        for (QAbstractScrollArea* area : window->findChildren<QAbstractScrollArea*>()) {
            if (!QScroller::hasScroller(area->viewport()))
                QScroller::grabGesture(area->viewport(), QScroller::TouchGesture);
        }
    }

    QPointer<QWidget> main_;
    QList<QPointer<QWindow>> history_;
};

// What the page's input holds, whole, in place of the field's text, as typed.
void takePageText(const std::string& text)
{
    QLineEdit* field = PageWindows::typedField();
    if (!field)
        return;
    field->selectAll();
    field->insert(QString::fromStdString(text));
}

// A key of the page's input that the field handles itself.
void takePageKey(const std::string& name)
{
    QLineEdit* field = PageWindows::typedField();
    if (!field)
        return;
    const int key = name == "Enter" ? Qt::Key_Return : name == "Escape" ? Qt::Key_Escape : Qt::Key_Tab;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &press);
    if (field)
        QCoreApplication::sendEvent(field, &release);
}

PageWindows* pageWindows = nullptr;

// How much of a frame at this place covers the widgets to keep in sight,
// each weighed twice as heavily as the next.
double coverage(const QRect& frame, const QList<QRect>& keep)
{
    double covered = 0;
    double weight = double(1 << keep.size());
    for (const QRect& rect : keep) {
        const QRect both = frame & rect;
        if (!both.isEmpty())
            covered += weight * both.width() * both.height();
        weight /= 2;
    }
    return covered;
}

} // namespace

EMSCRIPTEN_BINDINGS(telvaro_page_input)
{
    emscripten::function("telvaroPageText", &takePageText);
    emscripten::function("telvaroPageKey", &takePageKey);
}

void showMainWindow(QWidget* window)
{
    // Its own frame is the page's edge: no title bar, and no state of the
    // plugin's full screen that would pin it to the corner.
    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    if (!pageWindows)
        pageWindows = new PageWindows(window);
    window->showNormal();
    pageWindows->watchScreen();
}

void placeSecondaryWindow(QWidget* window, const QWidget* mainWindow, const QList<const QWidget*>& keepVisible)
{
    window->winId(); // its frame is known once it has a window of the platform's
    const QRect screen = window->screen()->geometry();
    const QMargins frame = window->windowHandle()->frameMargins();
    const QSize size = window->size().grownBy(frame);
    QList<QRect> keep;
    for (const QWidget* widget : keepVisible) {
        if (widget)
            keep.append(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
    }
    const QRect main = mainWindow->frameGeometry();
    // Every place on the grid inside the page: beside the main window is
    // best, then over it but clear of the widgets to keep, then what covers
    // them least; among equals the nearest to the main window's middle.
    double best = -1;
    QPoint bestPlace = window->pos();
    for (int y = screen.top(); y + size.height() <= screen.bottom() + 1; y += 4) {
        for (int x = screen.left(); x + size.width() <= screen.right() + 1; x += 4) {
            const QRect place(QPoint(x, y), size);
            const QRect over = place & main;
            const QPoint off = place.center() - main.center();
            const double cost = 1e6 * coverage(place, keep) + 1e3 * (over.isEmpty() ? 0 : over.width() * over.height())
                + std::hypot(off.x(), off.y());
            if (best < 0 || cost < best) {
                best = cost;
                bestPlace = QPoint(x, y);
            }
        }
    }
    window->move(bestPlace); // a window's position is its frame's
}

} // namespace platform

namespace {
bool tickFramePending = false;
QPointer<QObject> waitingContext;
std::function<void()> waitingTick;
}

void platform::runPacedTick(QObject* context, const std::function<void()>& tick)
{
    if (tickFramePending) {
        waitingContext = context;
        waitingTick = tick;
        return;
    }
    tickFramePending = true;
    emscripten_request_animation_frame([](double, void*) -> EM_BOOL {
        tickFramePending = false;
        if (waitingTick && waitingContext) {
            // After this frame, not inside it: the tick's picture goes to the next one.
            QObject* context = waitingContext.data();
            QMetaObject::invokeMethod(context, [context, tick = std::move(waitingTick)] {
                runPacedTick(context, tick);
            }, Qt::QueuedConnection);
        }
        waitingTick = nullptr;
        waitingContext = nullptr;
        return EM_FALSE;
    }, nullptr);
    tick();
}
