// The browser's mirror of the accessibility tree, in a real page, on a small
// window of Qt's own widgets: the element each role becomes with its ARIA
// attributes, states that follow the widgets, the page's clicks, keys and
// values coming back to the widgets, the focus both ways, which boxes a
// status change announces, and what the program's hints make heard as shown.
#include "platform/web/web_accessibility.h"

#include "platform/accessible_hints.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>

#include <emscripten/val.h>

using emscripten::val;
using platform::WebAccessibility;

namespace {

// QString holds UTF-16 while embind passes std::string to and from JavaScript as UTF-8, so
// Cyrillic and Greek names must go through here to compare equal with what the page returns.
std::string utf8(const QString& text)
{
    return text.toStdString();
}

// The mirror's element named so (by its label, or its text for plain text).
val element(const QString& name)
{
    // Matches come in document order and the first one wins. In Fixture both the answer box and
    // the slow box are named "T, с"; the lookup gives answer, which stands before the group
    // holding slow. An element with a label is judged by the label alone. Text counts only for an
    // element without children, since a container's textContent would join the text of its
    // descendants.
    val all = val::global("document").call<val>("querySelectorAll", std::string("#telvaro-accessibility [data-object]"));
    const int count = all["length"].as<int>();
    for (int i = 0; i < count; ++i) {
        val candidate = all.call<val>("item", i);
        const val label = candidate.call<val>("getAttribute", std::string("aria-label"));
        if ((!label.isNull() && label.as<std::string>() == utf8(name))
            || (label.isNull() && candidate["children"]["length"].as<int>() == 0
                && candidate["textContent"].as<std::string>() == utf8(name)))
            return candidate;
    }
    // Callers test for this null before reading a property, or expect it where a name must be
    // gone.
    return val::null();
}

// A missing attribute gives a null QString, which QCOMPARE holds equal to an empty one. Tests use
// that to demand that an attribute is absent or empty.
QString attribute(const val& element, const char* name)
{
    const val value = element.call<val>("getAttribute", std::string(name));
    return value.isNull() ? QString() : QString::fromStdString(value.as<std::string>());
}

// The event bubbles, so a listener on an ancestor hears it as well as one on the element itself.
// dispatchEvent runs the listeners before it returns, which lets a test check the widget on the
// very next line.
void key(val element, const char* name)
{
    val options = val::object();
    options.set("key", std::string(name));
    options.set("bubbles", true);
    options.set("cancelable", true);
    element.call<bool>("dispatchEvent", val::global("KeyboardEvent").new_(std::string("keydown"), options));
}

// Setting value from script fires no event, so the input event a user's typing would cause is sent
// by hand afterwards. The slider is a DIV, where value is just a property put on the object for
// the listener to read.
void input(val element, const QString& value)
{
    element.set("value", utf8(value));
    val options = val::object();
    options.set("bubbles", true);
    element.call<bool>("dispatchEvent", val::global("Event").new_(std::string("input"), options));
}

// A window with one widget of each kind the program has.
struct Fixture {
    // The window owns the widgets below through their Qt parents, so the raw pointers need no
    // deletion and stay valid as long as the fixture lives.
    QMainWindow window;
    QPushButton* start = new QPushButton(QStringLiteral("Старт"));
    QPushButton* toggle = new QPushButton(QStringLiteral("Тумблер"));
    QCheckBox* graph = new QCheckBox(QStringLiteral("φ(t)"));
    QScrollBar* bar = new QScrollBar(Qt::Horizontal);
    QLineEdit* answer = new QLineEdit;
    QLineEdit* fast = new QLineEdit;
    QLineEdit* slow = new QLineEdit;
    QLineEdit* setting = new QLineEdit;
    QLabel* label = new QLabel(QStringLiteral("мДж"));
    QGroupBox* readouts = new QGroupBox(QStringLiteral("Мгновенные значения"));
    QGroupBox* settings = new QGroupBox(QStringLiteral("Параметры"));

    Fixture()
    {
        window.setWindowTitle(QStringLiteral("Окно"));
        auto* client = new QWidget;
        // The order of this list is the order of the children, and tests lean on it: statesFollow
        // expects the check box right after the toggle button, and a lookup of "T, с" expects
        // answer before the readouts group. The casts give the braced list a single element type.
        for (QWidget* widget : {static_cast<QWidget*>(start), static_cast<QWidget*>(toggle),
                                static_cast<QWidget*>(graph), static_cast<QWidget*>(bar),
                                static_cast<QWidget*>(answer), static_cast<QWidget*>(label),
                                static_cast<QWidget*>(readouts), static_cast<QWidget*>(settings)})
            widget->setParent(client);
        // Being checkable is what turns this push button into a check box for accessibility, as
        // the "toggle button" row of the data expects.
        toggle->setCheckable(true);
        // The narrow range and a page step of half its width let the key steps in
        // pageActsOnTheWidgets run into both ends.
        bar->setRange(10, 20);
        bar->setSingleStep(1);
        bar->setPageStep(5);
        bar->setValue(12);
        bar->setAccessibleName(QStringLiteral("φ0"));
        answer->setAccessibleName(QStringLiteral("T, с"));
        label->setAccessibleDescription(QStringLiteral("Ek, мДж"));
        fast->setParent(readouts);
        slow->setParent(readouts);
        setting->setParent(settings);
        // The two groups are kept apart on purpose: fast and slow share readouts, setting sits
        // alone in settings. statusChangeAnnouncesLiveBoxes needs this to show that a busy box
        // brings in its neighbour but not a box of another group.
        for (auto [box, name] : {std::pair{fast, "t, с"}, std::pair{slow, "T, с"}, std::pair{setting, "L, см"}}) {
            box->setReadOnly(true);
            box->setAccessibleName(QString::fromUtf8(name));
        }
        window.setCentralWidget(client);
        window.menuBar()->addMenu(QStringLiteral("Файл"))->addAction(QStringLiteral("Выход"));
        window.statusBar()->showMessage(QStringLiteral("Задайте параметры"));
        // Shown before a test syncs, because a hidden widget has no element in the mirror.
        window.show();
    }
};

} // namespace

// Every test makes its own widgets first and the bridge after them, so the bridge is destroyed
// while the widgets still exist. Changes to widgets are looked for in the page after an explicit
// sync(); events sent from the page reach the widgets without one.
class WebAccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void eachRoleItsElement_data();
    void eachRoleItsElement();
    void statesFollow();
    void pageActsOnTheWidgets();
    void focusBothWays();
    void statusChangeAnnouncesLiveBoxes();
    void heardAsShown();
};

void WebAccessibilityTest::eachRoleItsElement_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("role");
    // An entry with nothing after the sign, such as "aria-disabled=", asks that the attribute be
    // missing or empty. An empty role in the column before asks the same of role.
    QTest::addColumn<QStringList>("attributes"); // name=value, as ARIA has them

    QTest::newRow("main window") << "Окно" << "DIV" << "region" << QStringList();
    QTest::newRow("button") << "Старт" << "DIV" << "button" << QStringList{"aria-disabled="};
    QTest::newRow("toggle button, a check box to Qt") << "Тумблер" << "DIV" << "checkbox" << QStringList{"aria-checked=false"};
    QTest::newRow("check box") << "φ(t)" << "DIV" << "checkbox" << QStringList{"aria-checked=false"};
    QTest::newRow("scroll bar as a slider") << "φ0" << "DIV" << "slider"
        << QStringList{"aria-valuemin=10", "aria-valuemax=20", "aria-valuenow=12", "aria-valuetext=12",
                       "aria-orientation=horizontal"};
    QTest::newRow("line edit") << "T, с" << "INPUT" << "" << QStringList{"type=text"};
    QTest::newRow("label, its text, with its description") << "мДж" << "DIV" << ""
        << QStringList{"aria-description=Ek, мДж"};
    QTest::newRow("group box") << "Мгновенные значения" << "DIV" << "group" << QStringList();
    QTest::newRow("status bar, a live region of its text") << "Задайте параметры" << "DIV" << "status" << QStringList();
    QTest::newRow("menu bar's item") << "Файл" << "DIV" << "menuitem" << QStringList{"aria-haspopup=menu"};
    // The menu is not opened by the test, so this row holds the mirror to listing actions that are
    // not on screen.
    QTest::newRow("item of a closed menu") << "Выход" << "DIV" << "menuitem" << QStringList();
}

void WebAccessibilityTest::eachRoleItsElement()
{
    QFETCH(QString, name);
    QFETCH(QString, tag);
    QFETCH(QString, role);
    QFETCH(QStringList, attributes);
    Fixture f;
    WebAccessibility bridge;
    bridge.sync();
    const val found = element(name);
    QVERIFY2(!found.isNull(), qPrintable("no element for " + name));
    QCOMPARE(QString::fromStdString(found["tagName"].as<std::string>()), tag);
    QCOMPARE(attribute(found, "role"), role);
    // The entry is cut at its first equals sign: "aria-valuemin=10" gives the name "aria-valuemin"
    // and the value "10". The second section() runs to the end of the string, so a value may
    // itself contain the sign.
    for (const QString& entry : attributes) {
        const QString attributeName = entry.section(QLatin1Char('='), 0, 0);
        QCOMPARE(attribute(found, qPrintable(attributeName)), entry.section(QLatin1Char('='), 1));
    }
    // Nothing of it shows: the whole mirror is clipped to nothing.
    QCOMPARE(val::global("document").call<val>("getElementById", std::string("telvaro-accessibility"))
                 ["style"]["clipPath"].as<std::string>(), std::string("inset(50%)"));
}

void WebAccessibilityTest::statesFollow()
{
    Fixture f;
    WebAccessibility bridge;
    // The widgets change after the bridge is made and before its first sync, and a single sync
    // must show the lot. The button is also renamed, so it has to be looked up by its new text.
    f.start->setEnabled(false);
    f.graph->setChecked(true);
    f.toggle->setChecked(true);
    f.bar->setValue(17);
    f.answer->setText(QStringLiteral("1,79"));
    f.start->setText(QStringLiteral("Стоп"));
    bridge.sync();
    QCOMPARE(attribute(element(QStringLiteral("Стоп")), "aria-disabled"), QStringLiteral("true"));
    QVERIFY2(element(QStringLiteral("Старт")).isNull(), "the old name is gone");
    QCOMPARE(attribute(element(QStringLiteral("φ(t)")), "aria-checked"), QStringLiteral("true"));
    QCOMPARE(attribute(element(QStringLiteral("Тумблер")), "aria-checked"), QStringLiteral("true"));
    QCOMPARE(attribute(element(QStringLiteral("φ0")), "aria-valuenow"), QStringLiteral("17"));
    // Read as the element's property, not through attribute(): the current text of an INPUT lives
    // in its value property, and the attribute of that name holds just the default.
    QCOMPARE(element(QStringLiteral("T, с"))["value"].as<std::string>(), std::string("1,79"));
    // A hidden widget leaves the mirror; shown again, it comes back in its place.
    f.graph->hide();
    bridge.sync();
    QVERIFY(element(QStringLiteral("φ(t)")).isNull());
    f.graph->show();
    bridge.sync();
    const val graph = element(QStringLiteral("φ(t)"));
    QVERIFY(!graph.isNull());
    // Coming back at the end of the parent would pass the null check above. Comparing the
    // neighbour proves the place, as toggle stands directly before graph among the client's
    // children.
    QVERIFY(graph["previousElementSibling"].strictlyEquals(element(QStringLiteral("Тумблер"))));
}

void WebAccessibilityTest::pageActsOnTheWidgets()
{
    Fixture f;
    WebAccessibility bridge;
    bridge.sync();
    // A click on the button presses it (Qt's press shows it down, then clicks).
    element(QStringLiteral("Старт")).call<void>("click");
    QVERIFY2(f.start->isDown(), "a click on the button's element presses the button");
    // Released by hand, or the Enter check below would pass on the state the click left behind.
    f.start->setDown(false);
    key(element(QStringLiteral("Старт")), "Enter");
    QVERIFY2(f.start->isDown(), "Enter on the button's element presses it");
    f.start->setDown(false);
    element(QStringLiteral("φ(t)")).call<void>("click");
    QVERIFY(f.graph->isChecked());
    // A single space is the name the DOM gives the space bar. The click checked the box, so this
    // second action must clear it.
    key(element(QStringLiteral("φ(t)")), " ");
    QVERIFY(!f.graph->isChecked());

    // The slider: a value set, then the keys a screen reader sends.
    input(element(QStringLiteral("φ0")), QStringLiteral("15"));
    QCOMPARE(f.bar->value(), 15);
    // Each step starts from the value the one before it left, so the order matters. From 15, up
    // gives 16 and left 15; page down takes 5 and reaches 10, where down stays at the minimum; End
    // goes to 20, where page up stays at the maximum; Home returns to 10.
    const struct {
        const char* key;
        int value;
    } steps[] = {{"ArrowUp", 16}, {"ArrowLeft", 15}, {"PageDown", 10}, {"ArrowDown", 10}, {"End", 20}, {"PageUp", 20},
                 {"Home", 10}};
    for (const auto& step : steps) {
        key(element(QStringLiteral("φ0")), step.key);
        QVERIFY2(f.bar->value() == step.value, step.key);
    }

    // Typing in the mirrored field is typing in the program's; a read-only box takes nothing.
    input(element(QStringLiteral("T, с")), QStringLiteral("1,79"));
    QCOMPARE(f.answer->text(), QStringLiteral("1,79"));
    input(element(QStringLiteral("L, см")), QStringLiteral("99"));
    QCOMPARE(f.setting->text(), QString());
}

void WebAccessibilityTest::focusBothWays()
{
    Fixture f;
    f.window.activateWindow();
    WebAccessibility bridge;
    bridge.sync();
    val box = element(QStringLiteral("T, с"));
    box.call<void>("focus");
    // Asks the window for its focus child, not the application, so the check does not depend on
    // the browser having made the window active.
    QCOMPARE(f.window.focusWidget(), f.answer);
    // This half needs the DOM focus already inside the mirror, which the focus() call above
    // brought about. Without that, the program's focus would not be expected to pull the page's
    // along.
    f.start->setFocus();
    bridge.sync();
    const val start = element(QStringLiteral("Старт"));
    QVERIFY2(val::global("document")["activeElement"].strictlyEquals(start),
             "the DOM focus follows the program's while it is in the mirror");
    // Just one of the two is a Tab stop: the focused element has 0 and the one that lost the focus
    // -1. The handle box was taken before the last sync, so the element must have been updated in
    // place, not replaced.
    QCOMPARE(start["tabIndex"].as<int>(), 0);
    QCOMPARE(box["tabIndex"].as<int>(), -1);
}

// Announced with a new status: the read-only boxes of a group where one kept
// changing, or was just cleared; never a box changed now and then.
void WebAccessibilityTest::statusChangeAnnouncesLiveBoxes()
{
    Fixture f;
    WebAccessibility bridge;
    bridge.sync();
    // The child combinator takes a live region directly under the mirror's root and passes over
    // those nested deeper. The handle is kept through the syncs that follow, so the same element
    // must carry each announcement.
    const val announcer = val::global("document").call<val>("querySelector",
                                                             std::string("#telvaro-accessibility > [aria-live]"));
    auto said = [&] { return QString::fromStdString(announcer["textContent"].as<std::string>()).trimmed(); };
    auto newStatus = [&](const QString& text) {
        f.window.statusBar()->showMessage(text);
        bridge.sync();
    };
    // slow changes once, but shares its group with fast, which runs through LiveChanges changes
    // below; so both are told. setting changes twice in a group of its own, short of a run, and
    // stays silent. The last tick is what fast shows, so the expected 5 also ties this test to
    // LiveChanges being 5.
    f.slow->setText(QStringLiteral("1,79"));
    f.setting->setText(QStringLiteral("80"));
    f.setting->setText(QStringLiteral("90"));
    for (int tick = 1; tick <= WebAccessibility::LiveChanges; ++tick)
        f.fast->setText(QString::number(tick));
    newStatus(QStringLiteral("Пауза"));
    QCOMPARE(said(), QStringLiteral("t, с: 5; T, с: 1,79"));
    newStatus(QStringLiteral("Идёт")); // nothing changed meanwhile
    QCOMPARE(said(), QStringLiteral("t, с: 5; T, с: 1,79"));
    // The raw text is kept, spaces included, where said() trims them. Comparing it shows that the
    // announcer was not rewritten, even with the same words.
    const std::string before = announcer["textContent"].as<std::string>();
    // Five changes came earlier and this is the sixth, so silence here means that the count starts
    // afresh after a status and does not add up over the whole session.
    f.fast->setText(QStringLiteral("6"));
    newStatus(QStringLiteral("Снова")); // one change is not a run
    QCOMPARE(announcer["textContent"].as<std::string>(), before);
    // The boxes are empty by the time of the sync, so the bridge must have kept their last texts.
    // The 6 was not announced when it appeared and is heard now; setting still shows 90 and is
    // left out.
    f.fast->clear();
    f.slow->clear();
    newStatus(QStringLiteral("Стоп")); // cleared: what they showed is told
    QCOMPARE(said(), QStringLiteral("t, с: 6; T, с: 1,79"));
}

// A slider is heard in its box's units and words, a readout as a read-only
// value, a wrapped word whole (two in a row too), and a chart as one figure.
void WebAccessibilityTest::heardAsShown()
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Окно"));
    auto* bar = new QScrollBar(Qt::Horizontal, &window);
    bar->setRange(0, 20);
    bar->setValue(15);
    bar->setAccessibleName(QStringLiteral("b"));
    auto* box = new QLineEdit(QStringLiteral("1,5"), &window);
    box->setAccessibleName(QStringLiteral("b, кг/с"));
    box->setReadOnly(true);
    box->setEnabled(false); // as the program's boxes are, to take no focus
    // The factor turns scroll bar steps into the box's units: 15 becomes 1.5 and the maximum 20
    // becomes 2. The spoken text joins the box's own "1,5" with the unit after the comma in its
    // name, "b, кг/с".
    platform::showValueIn(bar, box, 0.1);
    auto* angle = new QScrollBar(Qt::Horizontal, &window);
    angle->setRange(10, 20);
    angle->setValue(12);
    angle->setAccessibleName(QStringLiteral("φ0"));
    auto* angleBox = new QLineEdit(QStringLiteral("12"), &window);
    angleBox->setAccessibleName(QStringLiteral("φ0, °"));
    angleBox->setReadOnly(true);
    // With a factor of 1 the numbers stay as they are. The degree sign follows the number without
    // a space, "12°", unlike "1,5 кг/с".
    platform::showValueIn(angle, angleBox, 1);
    new QLabel(QStringLiteral("Определите период колебаний математи-"), &window);
    new QLabel(QStringLiteral("ческого маятника"), &window);
    // The space before the hyphen is what sets this line apart from a broken word. Were it joined,
    // the next label "bv" would be swallowed and hidden.
    new QLabel(QStringLiteral("Fтр = -"), &window); // a minus, not a wrapped word
    new QLabel(QStringLiteral("bv"), &window);
    auto* chart = new QFrame(&window);
    chart->setAccessibleName(QStringLiteral("Графики"));
    chart->setAccessibleDescription(QStringLiteral("φ(t) красным"));
    new QLabel(QStringLiteral("20"), chart);
    new QLabel(QStringLiteral("-20"), chart);
    platform::readAsOneFigure(chart);
    // Two wrapped words in a row: the second line ends one and begins the next.
    new QLabel(QStringLiteral("Нить длиной полтора мет-"), &window);
    // This line is both a tail and a head: "мет-" and "ра" make "метра", "грам-" and "мов" make
    // "граммов". The whole sentence must end up on the first of the three labels.
    new QLabel(QStringLiteral("ра, груз массой сто грам-"), &window);
    new QLabel(QStringLiteral("мов"), &window);
    window.show();
    WebAccessibility bridge;
    bridge.sync();

    // element() compares whole names, so "b" finds the slider and not the box "b, кг/с" or the
    // label "bv".
    val slider = element(QStringLiteral("b"));
    QCOMPARE(attribute(slider, "aria-valuetext"), QStringLiteral("1,5 кг/с"));
    QCOMPARE(attribute(slider, "aria-valuemin"), QStringLiteral("0"));
    QCOMPARE(attribute(slider, "aria-valuemax"), QStringLiteral("2"));
    // Numeric ARIA values take a decimal point, while the text for the ear keeps the comma shown
    // in the box.
    QCOMPARE(attribute(slider, "aria-valuenow"), QStringLiteral("1.5"));
    QCOMPARE(attribute(element(QStringLiteral("φ0")), "aria-valuetext"), QStringLiteral("12°"));
    input(slider, QStringLiteral("0.7")); // the page's slider counts in кг/с too
    // In doubles 0.7 / 0.1 falls just below 7, so converting back by truncation would leave the
    // bar at 6; the expected 7 calls for rounding.
    QCOMPARE(bar->value(), 7);

    const val shown = element(QStringLiteral("b, кг/с"));
    // The box is disabled in Qt, yet a listener should hear a value that can be read, not a
    // control that is out of use. Hence no aria-disabled, and readOnly in its place.
    QCOMPARE(attribute(shown, "aria-disabled"), QString());
    QVERIFY(shown["readOnly"].as<bool>());

    QVERIFY2(!element(QStringLiteral("Определите период колебаний математического маятника")).isNull(),
             "the wrapped word is heard whole");
    // The tail keeps its element and its own text, which is why it can still be found, but is
    // hidden so that its words are not heard twice.
    QCOMPARE(attribute(element(QStringLiteral("ческого маятника")), "aria-hidden"), QStringLiteral("true"));
    QVERIFY2(!element(QStringLiteral("Fтр = -")).isNull() && attribute(element(QStringLiteral("bv")), "aria-hidden").isEmpty(),
             "a minus sign at a line's end joins nothing");
    QVERIFY2(!element(QStringLiteral("Нить длиной полтора метра, груз массой сто граммов")).isNull(),
             "three lines with two wrapped words are heard as one");
    for (const char* later : {"ра, груз массой сто грам-", "мов"})
        QCOMPARE(attribute(element(QString::fromUtf8(later)), "aria-hidden"), QStringLiteral("true"));

    const val figure = element(QStringLiteral("Графики"));
    QCOMPARE(attribute(figure, "role"), QStringLiteral("figure"));
    QCOMPARE(attribute(figure, "aria-description"), QStringLiteral("φ(t) красным"));
    // The labels inside the chart's frame must have no elements, so the figure is heard by its
    // name and description alone.
    QCOMPARE(figure["children"]["length"].as<int>(), 0);
    QVERIFY2(element(QStringLiteral("-20")).isNull(), "the chart's scale is no object of its own");
}

QTEST_MAIN(WebAccessibilityTest)
#include "test_web_accessibility.moc"
