#pragma once

#include <QAccessible>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

#include <emscripten/val.h>

#include <vector>

// A page shows the program on one canvas, which a screen reader cannot read.
// This bridge follows Qt's own accessibility tree of every open window and
// keeps a mirror of it in the page: one element for each accessible object,
// with the ARIA role of its Qt role, its name, description, state and value,
// in the same order and nesting, hidden from sight but present to assistive
// technology. What a screen reader does on the mirror comes back through Qt's
// action, value and text interfaces, keys through Qt's own key input, and the
// focus is kept in step both ways. The status line is a polite live region;
// when it changes, the boxes that kept changing before (the readouts of a run)
// are announced with their last values.

namespace platform {

class WebAccessibility final : public QObject {
public:
    // Turns Qt's accessibility on (the page's platform offers the default
    // one, which is off until someone listens) and starts following it.
    WebAccessibility();
    ~WebAccessibility() override;

    // Brings the mirror up to date now; otherwise it follows Qt's events
    // shortly after they come, changes of value and text at most every
    // SoftDelayMs.
    void sync();

    // What the page hands back, by the element's object id: "press",
    // "focus", "value" (a slider's or a box's new value in text) and "key"
    // (the DOM key name and its modifiers). Returns whether the event was
    // taken, so that the page drops its own handling.
    bool handle(const std::string& kind, double id, const std::string& text, int modifiers);

    static constexpr int SoftDelayMs = 500;
    // A read-only box whose value changed this often since the status line
    // last changed, the last time less than LiveWithinMs before it changes
    // again, is a live readout, and so is one just cleared: the last values of
    // the read-only boxes of its group are announced with the new status. So
    // a pause and a stop tell where the run was, a start or a go-on nothing.
    static constexpr int LiveChanges = 5;
    static constexpr int LiveWithinMs = 1000;

private:
    struct Node {
        emscripten::val element = emscripten::val::undefined();
        QString kind; // the element it was made as
        QString name, description, value, text;
        QString shown; // a label's text as the page has it (a wrapped word joined)
        bool carried = false; // a label read already with the one before it
        quint64 states = ~quint64(0);
        bool hasValue = false;
        double minimum = 0, maximum = 0, current = 0;
        unsigned generation = 0;
        int order = 0; // in the page, among all nodes
        std::vector<QAccessible::Id> children; // as last placed in the page
    };
    struct Readout {
        QString name, value;
        int changes = 0;
        qint64 changedAt = 0;
        bool cleared = false;
    };

    static void onEvent(QAccessibleEvent* event);
    void noteEvent(QAccessibleEvent* event);
    void schedule(bool soon);
    emscripten::val mirrorFace(QAccessibleInterface* face, bool inMenu);
    void updateNode(Node& node, QAccessibleInterface* face);
    void placeChildren(emscripten::val& element, const std::vector<emscripten::val>& children);
    void joinWrappedWords(const std::vector<QAccessible::Id>& ids);
    void followFocus();
    void statusChanged(const QString& status);
    void announce(const QString& text);
    bool press(QAccessibleInterface* face);
    bool step(QAccessibleInterface* face, const std::string& key);
    bool forwardKey(QAccessibleInterface* face, const std::string& key, int modifiers);
    QList<QAccessibleInterface*> windows();

    emscripten::val root_ = emscripten::val::undefined();
    emscripten::val announcer_ = emscripten::val::undefined();
    QHash<QAccessible::Id, Node> nodes_;
    QHash<QAccessible::Id, Readout> readouts_;
    std::vector<QAccessible::Id> windowOrder_;
    QAccessible::Id focused_ = 0;
    unsigned generation_ = 0;
    int order_ = 0;
    bool inMirror_ = false; // whether the DOM focus is in the mirror
    bool made_ = false; // an element was made anew in this walk
    QTimer soon_, soft_;
    QElapsedTimer clock_;
    QAccessible::UpdateHandler previous_ = nullptr;
    bool flip_ = false;
};

} // namespace platform
