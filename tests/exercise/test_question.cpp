/*
 * Tests the pendulum exercise window through its real controls while fake services stand in for
 * the clock, random generator and message boxes. A test opens the window with a chosen generator
 * value, which fixes the string length, then clicks or types and reads what the fakes recorded.
 * Expected texts are compared in full, in Russian and with the locale's decimal mark. The default
 * locale is shared by the whole process, so it is put back around every row. A closed window is
 * only queued for deletion, so tests that close one must run the queued deletions before they
 * check that it is gone.
 */
#include "exercise/question.h"
#include "forms/twips.h"
#include "platform/testing/fake_platform.h"
#include "tests/browser_support.h"
#include "tests/locale_matrix.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <limits>
#include <memory>

using platform::testing::FakePlatform;

namespace {

// The verdicts are compared character by character, so a changed wording in the window must be
// changed here too.
const QString Right = QStringLiteral("Правильный ответ!");
const QString Wrong = QStringLiteral("Неправильный ответ! Попробуйте еще раз или посмотрите решение!");
const QString CheckTitle = QStringLiteral("Проверка ответа");

const QLocale Russian(QLocale::Russian, QLocale::Russia);
const QLocale English(QLocale::English, QLocale::UnitedStates);

// The generator value in the middle of the bin of [0, 1) that belongs to a
// length: 81 bins of equal width, the first for 80 cm, the last for 160 cm.
float middleOf(int lengthCm)
{
    // For 100 cm this is 20.5 / 81 ≈ 0.2531; times 81 and cut to a whole number it gives 20, and
    // 80 + 20 = 100. The half keeps the value far from both edges of the bin, where float rounding
    // could tip it into a neighbour.
    return static_cast<float>((lengthCm - 80 + 0.5) / 81.0);
}

// An exercise window over fake services. The services outlive the window,
// which the test may close (and so delete) on the way.
struct Opened {
    // This form takes the raw generator value, so a test can pass one outside [0, 1). With show
    // false the window is built but never displayed, which suits loops over many lengths.
    explicit Opened(float r, bool show = true)
    {
        // A second draw would be noticed: 0.999 × 81 is 80.9, so the length would jump to 160 cm.
        fake.random.values = {r, 0.999f}; // the second value is never drawn
        window = new Question(fake.platform());
        if (show)
            window->show();
    }
    // The argument's type picks the constructor: Opened(100) means 100 cm, Opened(0.5f) a
    // generator value. There is no int form with a second argument, so Opened(100, false) would
    // take 100 as the generator value; write middleOf(100) there.
    explicit Opened(int lengthCm) : Opened(middleOf(lengthCm)) {}
    // The body runs before the members are destroyed, so the window goes while its services still
    // exist. If the test has already closed and deleted it, the QPointer is null and delete does
    // nothing.
    ~Opened() { delete window.data(); }

    // Finds a control by its object name. It never returns null, so callers use the result
    // unchecked; they must not call it once the window has been deleted.
    template <typename T> T* child(const char* name) const
    {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        // A missing control ends the whole test program. The QVERIFY macros are no use here, since
        // they return without a value.
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QLineEdit* answerBox() const { return child<QLineEdit>("Text1"); }
    QString lengthText() const { return child<QLabel>("Label5")->text(); }
    // The click is delivered before this returns, so tests can read the recorded messages on the
    // next line.
    void press(const char* button) const { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }

    // Each Opened has its own fakes, so messages, seeds and generator values never carry over from
    // one test to the next.
    FakePlatform fake;
    QPointer<Question> window;
};

// Closing a window that has WA_DeleteOnClose only posts a deletion event. The test function does
// not go back to the event loop in between, so the event is sent here by its type; without this
// call the QPointer would still be set.
void processDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Records the order in which the window uses its generator.
class LoggingRandom final : public platform::RandomSource {
public:
    // Two decimals are enough for the time the test uses: 61.5 is logged as "seed 61.50".
    void seed(float seconds) override { calls << QStringLiteral("seed %1").arg(double(seconds), 0, 'f', 2); }
    float next() override
    {
        calls << QStringLiteral("next");
        // The middle of the range gives 120 cm, a length that neither end of the range could give
        // by accident.
        return 0.5f;
    }
    // Seeds and draws share one list, since two separate lists would lose their order.
    QStringList calls;
};

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data runs first and fills
// the table for its namesake, which then runs once per row. init and cleanup run around every row,
// not just around every slot.
class QuestionTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void windowFrame();
    void controls_data();
    void controls();
    void problemStatementFitsWithoutOverlap_data();
    void problemStatementFitsWithoutOverlap();
    void focusAndKeyboardOrder();
    void accessibleNames();

    void solution_data();
    void solution();
    void solutionsGrowWithLength();
    void drawnLength_data();
    void drawnLength();
    void drawnLengthFromBadGenerator_data();
    void drawnLengthFromBadGenerator();
    void reseedsFromClockAtEveryOpening();
    void seedsBeforeDrawing();

    void judging_data();
    void judging();
    void judgingChangesNothingElse();
    void hugeAnswerIsJudgedWrong();

    void keyboard_data();
    void keyboard();
    void closingDeletesWindow_data();
    void closingDeletesWindow();
};

void QuestionTest::init()
{
    // The expected texts use the Russian decimal comma, so they must not depend on the settings of
    // the machine that runs the tests.
    QLocale::setDefault(Russian);
}

// Runs after a failed row too. A failing QCOMPARE leaves the test function at once, so a test that
// changes the locale cannot be relied on to restore it.
void QuestionTest::cleanup()
{
    QLocale::setDefault(Russian);
    // Deletes windows that were closed but whose deletion is still queued, so that none is left
    // for the next row.
    processDeferredDeletes();
}

void QuestionTest::windowFrame()
{
    Opened q(100);
    QCOMPARE(q.window->windowTitle(), QStringLiteral("Задача"));
    QVERIFY(q.window->isWindow());
    // 5424 / 15 = 361.6 and 3012 / 15 = 200.8, both rounded to the nearest pixel.
    QCOMPARE(q.window->size(), QSize(362, 201)); // 5424 × 3012 twips at 15 twips a pixel
    // Equal limits are what keep the user from resizing the window.
    QCOMPARE(q.window->minimumSize(), q.window->maximumSize());
    QVERIFY(q.window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(q.window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(q.window->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!q.window->windowIcon().isNull());
    // The closing tests rest on this attribute: without it, closing would only hide the window.
    QVERIFY(q.window->testAttribute(Qt::WA_DeleteOnClose));

    // Screen readers announce it as a dialog, by its title.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(q.window);
    QCOMPARE(face->role(), QAccessible::Dialog);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Задача"));

    // The window system gets both images of the icon: 32 × 32 for the task
    // switcher, 16 × 16 for the title bar.
    SKIP_IN_BROWSER(BROWSER_EXPOSE);
    // The checks from here on need the native window, which has to be on the screen first. In a
    // browser the skip above ends the function, after the checks before it have run.
    QVERIFY(QTest::qWaitForWindowExposed(q.window));
    const QList<QSize> sizes = q.window->windowHandle()->icon().availableSizes();
    QVERIFY2(sizes.contains(QSize(32, 32)) && sizes.contains(QSize(16, 16)), qPrintable(QDebug::toString(sizes)));

    // Its face is the standard button grey, as seen between the labels.
    const QImage shown = q.window->grab().toImage();
    // Two points lie near opposite corners. The third, at 1300 twips, falls in the gap between the
    // statement's last row at 1070 and the answer heading at 1440.
    for (const QPoint& p : {QPoint(4, 4), QPoint(q.window->width() - 5, q.window->height() - 5),
                            QPoint(q.window->width() / 2, forms::px(1300))})
        QCOMPARE(QColor(shown.pixel(p)), QColor(0xC0, 0xC0, 0xC0));
}

// One row per control, with its object name as the row's tag, so a failure names the control at
// fault.
void QuestionTest::controls_data()
{
    // Twip positions of the layout; a width of 0 marks a label that sizes itself.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");

    // The parameters must come in the order of the columns, and with their exact types. Taking the
    // size as a double turns a plain 9 or 8 into the double that the points column expects.
    auto row = [](const char* name, const QString& text, int l, int t, int w, int h, double pt, bool b, bool i,
                  bool u) {
        QTest::newRow(name) << QString::fromLatin1(name) << text << l << t << w << h << pt << b << i << u;
    };
    row("Label1", "Условие:", 2280, 120, 0, 0, 9, true, false, true);
    row("Label2", "Определите период гармонических колебаний математи-", 240, 480, 0, 0, 8, false, false, false);
    row("Label3", "ческого маятника", 240, 684, 0, 0, 8, false, false, false);
    row("Label10", "T", 1840, 684, 0, 0, 7.8, true, false, false);
    row("Label11", "длиной", 2040, 684, 0, 0, 8, false, false, false);
    row("Label4", "L =", 2760, 684, 0, 0, 7.8, true, false, false);
    // This text is the drawn length, so it holds only because controls() opens the window for 100
    // cm.
    row("Label5", "100", 3120, 684, 0, 0, 7.8, true, false, false);
    row("Label8", "см", 3480, 684, 0, 0, 7.8, true, false, false);
    row("Label6", "Сравните полученное значение со значением, полученным", 240, 876, 0, 0, 8, false, false, false);
    row("Label7", "в компьютерном эксперименте.", 240, 1070, 0, 0, 8, false, false, false);
    row("Label9", "Ответ:", 2400, 1440, 0, 0, 9, true, false, true);
    row("Label12", "T = ", 1200, 1824, 0, 0, 10.2, true, false, false);
    // Text1 and the three buttons have a fixed size; the labels carry zeros, and their size is not
    // compared.
    row("Text1", "", 1680, 1800, 2052, 288, 8, false, false, false);
    row("Label13", "с", 3840, 1824, 0, 0, 9, true, true, false);
    row("Proverka", "Проверить", 1320, 2520, 1332, 372, 8, false, false, false);
    row("End", "Закрыть", 2760, 2520, 1212, 372, 8, false, false, false);
    row("Answer", "Решение", 4080, 2520, 1212, 372, 8, false, false, false);
}

void QuestionTest::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, underline);

    Opened q(100);
    // Looked up directly rather than through child(), so a missing control fails its own row and
    // the others still run.
    QWidget* control = q.window->findChild<QWidget*>(name);
    QVERIFY(control);
    if (auto* label = qobject_cast<QLabel*>(control))
        QCOMPARE(label->text(), text);
    else if (auto* box = qobject_cast<QLineEdit*>(control))
        QCOMPARE(box->text(), text);
    else if (auto* button = qobject_cast<QPushButton*>(control))
        QCOMPARE(button->text(), text);
    else
        QFAIL("unexpected kind of control");

    // Positions are rounded to the nearest pixel, not cut: 684 / 15 = 45.6 gives 46, while 1070 /
    // 15 = 71.3 gives 71.
    QCOMPARE(control->pos(), QPoint(int(std::lround(left / 15.0)), int(std::lround(top / 15.0))));
    if (width > 0)
        QCOMPARE(control->size(), QSize(int(std::lround(width / 15.0)), int(std::lround(height / 15.0))));
    // The size is read as a fraction of a point, because 7.8 and 10.2 would be lost in whole
    // points.
    QCOMPARE(control->font().pointSizeF(), points);
    QCOMPARE(control->font().bold(), bold);
    QCOMPARE(control->font().italic(), italic);
    QCOMPARE(control->font().underline(), underline);
}

// The length label sizes itself to its digits, while the unit after it stays at 3480 twips. From
// 3120 that leaves 360 twips, or 24 pixels, which three digits must not overrun.
void QuestionTest::problemStatementFitsWithoutOverlap_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("two digits") << 99;
    QTest::newRow("three digits") << 160;
}

// Checks that every control lies inside the window, that no label is narrower or lower than its
// text, and that no two controls overlap.
void QuestionTest::problemStatementFitsWithoutOverlap()
{
    // Rows of the statement sit closer than a line's full height, so labels
    // are judged by the ink of their text; other controls by their frame.
    auto ink = [](QWidget* control) {
        // Both results are in the window's coordinates, so the ink of a label can be compared with
        // the frame of a button.
        auto* label = qobject_cast<QLabel*>(control);
        if (!label)
            return control->geometry();
        const QFontMetrics metrics = label->fontMetrics();
        // tightBoundingRect measures from the start of the baseline. Moving it by the label's
        // position and the font's ascent puts it where the text is drawn, provided the text starts
        // at the label's top left corner.
        return metrics.tightBoundingRect(label->text()).translated(label->pos() + QPoint(0, metrics.ascent()));
    };

    QFETCH(int, length);
    Opened q(length);
    // Direct children only, so that widgets inside a control are not taken for controls of the
    // window.
    const QList<QWidget*> controls = q.window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // The same 17 controls that controls_data() lists. A new control needs a row there as well as
    // a new count here.
    QCOMPARE(controls.size(), 17);
    for (QWidget* control : controls) {
        const QString name = control->objectName();
        QVERIFY2(q.window->rect().contains(control->geometry()), qPrintable(name));
        if (auto* label = qobject_cast<QLabel*>(control)) {
            const QFontMetrics metrics = label->fontMetrics();
            QVERIFY2(label->width() >= metrics.horizontalAdvance(label->text()), qPrintable(name + " is cut"));
            QVERIFY2(label->height() >= metrics.height(), qPrintable(name + " is cut"));
        }
        // Each pair is met twice, once from either side, which costs little and keeps the loop
        // simple.
        for (QWidget* other : controls)
            if (other != control)
                QVERIFY2(!ink(control).intersects(ink(other)), qPrintable(name + " overlaps " + other->objectName()));
    }
}

void QuestionTest::focusAndKeyboardOrder()
{
    Opened q(100);
    q.window->activateWindow();
    // Until the window is active the application has no focus widget, and the checks below would
    // read null.
    QVERIFY(QTest::qWaitForWindowActive(q.window));
    QCOMPARE(QApplication::focusWidget(), q.answerBox());

    // The fourth Tab must lead back to the answer box, which shows that the order is a closed ring
    // with no other stop in it.
    const char* order[] = {"Proverka", "End", "Answer", "Text1"};
    for (const char* name : order) {
        // The key goes to whichever control has the focus now, so each step starts where the last
        // one ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
    }
}

void QuestionTest::accessibleNames()
{
    Opened q(130);
    // The box has no caption of its own to be announced by, so its name carries the symbol and the
    // unit.
    QCOMPARE(q.answerBox()->accessibleName(), QStringLiteral("T, с"));
    auto* length = q.child<QLabel>("Label5");
    QCOMPARE(length->text(), QStringLiteral("130"));
    // The name stays the number itself; what it measures goes into the description.
    QCOMPARE(length->accessibleDescription(), QStringLiteral("L, см"));
}

void QuestionTest::solution_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("message");

    // A worked row: 0.99 m gives T = 2π × sqrt(0.99 / 9.81) ≈ 1.996 s, which rounds to 2.00; the
    // zeros are dropped and the separator stays, so the text is "2.".
    const struct {
        const char* name;
        int length;
        const char* solution; // with a point for the locale's mark
    } rows[] = {
        {"80 cm", 80, "1.79"},
        {"90 cm, trailing zero dropped", 90, "1.9"},
        // T = 1.944954 s, the nearest any length comes to a rounding edge (by
        // 0.00005 s): a pi, a g or an order of operations of its own shows here.
        {"94 cm, nearest to rounding up", 94, "1.94"},
        {"99 cm, separator alone", 99, "2."},
        {"100 cm", 100, "2.01"},
        {"155 cm", 155, "2.5"},
        {"160 cm", 160, "2.54"},
    };
    // Every length is tried in every locale of the matrix, with the point replaced by that
    // locale's mark.
    for (const auto& locale : testing_support::matrixLocales())
        for (const auto& row : rows)
            QTest::addRow("%s %s", locale.name, row.name)
                << locale.locale << row.length
                << "Период T = " + testing_support::withMark(QString::fromLatin1(row.solution), locale.mark) + " с";
}

void QuestionTest::solution()
{
    QFETCH(QLocale, locale);
    QFETCH(int, length);
    QFETCH(QString, message);

    // Set before the window opens, so that both its construction and the button press happen under
    // the row's locale.
    QLocale::setDefault(locale);
    Opened q(length);
    QCOMPARE(q.lengthText(), QString::number(length));

    q.press("Answer");
    // The count is checked before the first message is read, since a press that showed nothing
    // would leave the list empty.
    QCOMPARE(q.fake.messages.shown.size(), 1u);
    QCOMPARE(q.fake.messages.shown[0].text, message);
    // The shown text has just been found equal to this one, so this also holds for the window: a
    // locale with digits of its own must not bring them into the message.
    QVERIFY(testing_support::hasOnlyWesternDigits(message));
    QCOMPARE(q.fake.messages.shown[0].title, QStringLiteral("Решение"));
    QCOMPARE(q.fake.messages.shown[0].style, 64);

    // It stays available: asking again shows the same result.
    q.press("Answer");
    QCOMPARE(q.fake.messages.shown.size(), 2u);
    QCOMPARE(q.fake.messages.shown[1].text, message);
}

void QuestionTest::solutionsGrowWithLength()
{
    // A longer string swings more slowly; over 80..160 cm T runs from 1,79 to 2,54 s.
    double previous = 0;
    for (int length = 80; length <= 160; ++length) {
        // Built but not shown, as 81 visible windows would only slow the test down.
        Opened q(middleOf(length), false);
        QCOMPARE(q.lengthText(), QString::number(length));
        bool ok = false;
        // The added zero makes a bare "2," readable as "2,0" and leaves other values as they were:
        // "1,79" becomes "1,790".
        const double shown = Russian.toDouble(q.window->solution() + "0", &ok);
        QVERIFY2(ok, qPrintable(q.window->solution()));
        // Equal neighbours are allowed, because two decimals cannot always tell them apart: 156 cm
        // (2.5056 s) and 157 cm (2.5136 s) both show 2,51.
        QVERIFY2(shown >= previous, qPrintable(q.window->solution()));
        previous = shown;
        if (length == 80)
            QCOMPARE(q.window->solution(), QStringLiteral("1,79"));
    }
    // After the loop this holds the value for 160 cm, the upper end of the range.
    QCOMPARE(previous, 2.54);
}

void QuestionTest::drawnLength_data()
{
    QTest::addColumn<float>("r");
    QTest::addColumn<int>("length");

    // Each of the 81 lengths owns a bin of width 1/81: its middle and points
    // near both of its edges all give that length, so every bin is whole.
    for (int k = 0; k <= 80; ++k) {
        const int length = 80 + k;
        QTest::addRow("%d cm, middle", length) << static_cast<float>((k + 0.5) / 81) << length;
        // The points lie 0.02 of a bin inside the edges, not on them: a value such as 20/81 has no
        // exact float and could fall on either side. That margin is far wider than the float
        // error.
        QTest::addRow("%d cm, low edge", length) << static_cast<float>((k + 0.02) / 81) << length;
        QTest::addRow("%d cm, high edge", length) << static_cast<float>((k + 0.98) / 81) << length;
    }
    QTest::newRow("generator's lowest value") << 0.0f << 80;
    // The largest float below 1, times 81, is still a little under 81, so it is cut to 80 and
    // gives 160 cm, not 161.
    QTest::newRow("generator's highest value") << std::nextafter(1.0f, 0.0f) << 160;
}

void QuestionTest::drawnLength()
{
    QFETCH(float, r);
    QFETCH(int, length);
    Opened q(r, false);
    // The label and the stored length are checked apart, since the learner reads one and the other
    // is what the window reports to code.
    QCOMPARE(q.lengthText(), QString::number(length));
    QCOMPARE(q.window->drawnLength(), length);
}

// Values below the range must give the shortest length and values above it the longest.
void QuestionTest::drawnLengthFromBadGenerator_data()
{
    QTest::addColumn<float>("r");
    QTest::addColumn<int>("length");

    // Unlimited, 1 × 81 + 80 would give 161 cm, one more than the problem allows.
    QTest::newRow("exactly 1") << 1.0f << 160;
    QTest::newRow("above 1") << 1.5f << 160;
    QTest::newRow("infinity") << std::numeric_limits<float>::infinity() << 160;
    // The negative float nearest to zero: rounding down instead of cutting towards zero would turn
    // it into −1 and give 79 cm.
    QTest::newRow("just below 0") << -std::numeric_limits<float>::denorm_min() << 80;
    QTest::newRow("negative") << -0.25f << 80;
    QTest::newRow("minus infinity") << -std::numeric_limits<float>::infinity() << 80;
    // Not a number fails every ordered comparison, so a limit written as two plain comparisons
    // would let it through, and converting it to an integer is undefined in C++.
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << 80;
}

void QuestionTest::drawnLengthFromBadGenerator()
{
    // A generator outside [0, 1) must still give a length the problem allows.
    QFETCH(float, r);
    QFETCH(int, length);
    Opened q(r, false);
    QCOMPARE(q.lengthText(), QString::number(length));
}

void QuestionTest::reseedsFromClockAtEveryOpening()
{
    FakePlatform fake;
    // One value for each of the two openings below; both windows draw from the same generator.
    fake.random.values = {middleOf(90), middleOf(140)};

    fake.clock.setSecondsSinceMidnight(3600.25);
    QPointer<Question> first = new Question(fake.platform());
    first->show();
    // Comparing the whole list also shows that opening and showing the window seeded the generator
    // only once.
    QCOMPARE(fake.random.seeds, std::vector<float>{3600.25f});
    QCOMPARE(first->drawnLength(), 90);
    QTest::mouseClick(first->findChild<QPushButton*>("End"), Qt::LeftButton);
    // The first window must be really gone before the second opens, so that the second seed can
    // only come from a new opening.
    processDeferredDeletes();
    QVERIFY(first.isNull());

    fake.clock.setSecondsSinceMidnight(45296.7);
    QPointer<Question> second = new Question(fake.platform());
    // 45296.7 has no exact float, so the expected value goes through the same narrowing as a seed
    // passed in single precision.
    const std::vector<float> expected{3600.25f, static_cast<float>(45296.7)};
    QCOMPARE(fake.random.seeds, expected);
    QCOMPARE(second->drawnLength(), 140);
    // This window was never closed, so nothing else would delete it. It has to go before the fake
    // services at the end of the function.
    delete second.data();
}

// The plain fake keeps seeds and values in separate lists and cannot show which came first, so a
// logging generator takes its place.
void QuestionTest::seedsBeforeDrawing()
{
    FakePlatform fake;
    LoggingRandom random;
    platform::Platform services = fake.platform();
    // The services are given by position, all from the fake except the generator. The window
    // declared below is destroyed first, so it never outlives the generator it uses.
    platform::Platform withLog{services.clock,    services.messages, services.programs, services.files,
                               services.help,     services.registry, random,            services.exit,
                               services.windows, services.build};
    fake.clock.setSecondsSinceMidnight(61.5);
    auto window = std::make_unique<Question>(withLog);
    // The full list must match, so a second seed or a second draw fails here as well as a wrong
    // order.
    QCOMPARE(random.calls, QStringList({"seed 61.50", "next"}));
    QCOMPARE(window->drawnLength(), 120); // Int(0.5 × 81) + 80
}

void QuestionTest::judging_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("right");

    // Each row holds in every locale: either mark is taken whatever the locale.
    for (const auto& locale : testing_support::matrixLocales()) {
        // The helper fills the locale column and returns the row, so each line below adds the
        // length, the answer and the verdict, in the order of the columns.
        auto row = [&locale](const char* name) -> QTestData& {
            return QTest::addRow("%s %s", locale.name, name) << locale.locale;
        };

        // 80 cm: T = 1,79 s.
        row("80: exact") << 80 << "1,79" << true;
        row("80: point") << 80 << "1.79" << true;
        // Answers are compared after rounding to two decimals: 1,7949 and 1,7851 both become 1,79,
        // whereas 1,8 stays 1,80 and is wrong.
        row("80: rounds down to it") << 80 << "1,7949" << true;
        row("80: rounds up to it") << 80 << "1,7851" << true;
        row("80: one decimal") << 80 << "1,8" << false;
        row("80: neighbour") << 80 << "1,78" << false;

        // 90 cm: T = 1,9 s.
        row("90: exact") << 90 << "1,9" << true;
        row("90: trailing zero") << 90 << "1,90" << true;
        row("90: more digits") << 90 << "1,9031" << true;
        row("90: rounds up to it") << 90 << "1,8951" << true;
        row("90: neighbour") << 90 << "1,91" << false;
        row("90: whole seconds") << 90 << "2" << false;

        // 99 cm: T just under 2 s, shown as "2," with no digits.
        row("99: whole number") << 99 << "2" << true;
        row("99: one zero") << 99 << "2,0" << true;
        row("99: two zeros") << 99 << "2,00" << true;
        // This is exactly what the solution shows for 99 cm, so a learner who copies it must be
        // judged right.
        row("99: separator alone") << 99 << "2," << true;
        row("99: a little below 2") << 99 << "1,996" << true;
        row("99: a little above 2") << 99 << "2,004" << true;
        // T is 1.996 s, so cutting it after two decimals gives 1,99, which differs from the
        // rounded 2,00.
        row("99: truncated") << 99 << "1,99" << false;
        row("99: neighbour above") << 99 << "2,01" << false;

        // 100 cm: T = 2,01 s.
        row("100: exact") << 100 << "2,01" << true;
        row("100: other separator") << 100 << "2.01" << true;
        row("100: trailing zeros") << 100 << "2,0100" << true;
        row("100: more digits") << 100 << "2,00607" << true;
        row("100: rounds up to it") << 100 << "2,0051" << true;
        row("100: rounds down to it") << 100 << "2,0149" << true;
        row("100: blanks around") << 100 << "  2,01   " << true;
        row("100: plus sign") << 100 << "+2,01" << true;
        row("100: neighbour") << 100 << "2,02" << false;
        row("100: whole seconds") << 100 << "2" << false;
        row("100: one decimal") << 100 << "2,1" << false;
        row("100: negative") << 100 << "-2,01" << false;
        // Only blanks may surround the number; a unit after it makes the whole answer unreadable.
        row("100: with unit") << 100 << "2,01 с" << false;
        row("100: two separators") << 100 << "2,0,1" << false;
        row("100: blank inside") << 100 << "2, 01" << false;
        row("100: empty") << 100 << "" << false;
        row("100: blanks only") << 100 << "   " << false;
        row("100: a word") << 100 << "два" << false;
        row("100: the solution message") << 100 << "Период T = 2,01 с" << false;
        row("100: nan") << 100 << "nan" << false;
        row("100: inf") << 100 << "inf" << false;
        row("100: -inf") << 100 << "-inf" << false;
        row("100: overflowing exponent") << 100 << "1e400" << false;
        // 400 nines pass the largest double, about 1.8 × 10^308, and must end in a wrong verdict,
        // not in a failure.
        row("100: overflowing digits") << 100 << QString(400, u'9') << false;
        // Finite, but so large that |x| × 100 no longer fits a double.
        row("100: 1e307") << 100 << "1e307" << false;
        // 308 nines come to just under 10^308, which a double can hold, but a hundred times that
        // it cannot.
        row("100: 308 digits") << 100 << QString(308, u'9') << false;
        row("100: largest double") << 100 << "1,7976931348623157e308" << false;
        // The long tail of zeros adds nothing to the value, so length alone must not make an
        // answer wrong.
        row("100: long but right") << 100 << "2,01" + QString(500, u'0') << true;
        row("100: zero") << 100 << "0" << false;

        // 155 cm: T = 2,5 s.
        row("155: exact") << 155 << "2,5" << true;
        row("155: trailing zero") << 155 << "2,50" << true;
        row("155: rounds up to it") << 155 << "2,4975" << true;
        row("155: neighbour") << 155 << "2,49" << false;

        // 160 cm: T = 2,54 s.
        row("160: exact") << 160 << "2,54" << true;
        row("160: more digits") << 160 << "2,5375" << true;
        row("160: neighbour") << 160 << "2,53" << false;
        row("160: one decimal") << 160 << "2,5" << false;

        // Written as a point locale writes them.
        row("100: point") << 100 << "2.01" << true;
        row("100: comma") << 100 << "2,01" << true;
        row("100: blanks, point") << 100 << " 2.010 " << true;
        row("100: neighbour, point") << 100 << "2.02" << false;
        row("100: an English word") << 100 << "two" << false;
    }
}

void QuestionTest::judging()
{
    QFETCH(QLocale, locale);
    QFETCH(int, length);
    QFETCH(QString, answer);
    QFETCH(bool, right);

    QLocale::setDefault(locale);
    Opened q(length);
    // Makes sure the window really has the row's length; otherwise a wrong verdict could come from
    // the setup.
    QCOMPARE(q.window->drawnLength(), length);
    q.answerBox()->setText(answer);
    q.press("Proverka");

    QCOMPARE(q.fake.messages.shown.size(), 1u);
    const auto& shown = q.fake.messages.shown[0];
    QCOMPARE(shown.text, right ? Right : Wrong);
    QCOMPARE(shown.title, CheckTitle);
    // The style is checked along with the text, because the two verdicts use different kinds of
    // message box.
    QCOMPARE(shown.style, right ? 48 : 16);
}

void QuestionTest::judgingChangesNothingElse()
{
    Opened q(100);
    q.press("Answer");
    // A copy, since the list goes on growing and the last message will soon be another one.
    const QString solutionMessage = q.fake.messages.shown.back().text;

    for (const QString& answer : {QStringLiteral("2,1"), QStringLiteral("слово"), QStringLiteral(" 2.010 ")}) {
        q.answerBox()->setText(answer);
        // Pressed twice on purpose: judging the same answer again must give the same verdict and
        // leave the text as typed, blanks included.
        q.press("Proverka");
        q.press("Proverka");
        QCOMPARE(q.answerBox()->text(), answer);
        QCOMPARE(q.lengthText(), QStringLiteral("100"));
        QVERIFY(q.window->isVisible());
    }
    const auto& shown = q.fake.messages.shown;
    // One solution and two verdicts for each of three answers: 1 + 3 × 2 = 7. Index 0 is the
    // solution, 1 and 2 belong to "2,1", 3 and 4 to the word, 5 and 6 to the right answer.
    QCOMPARE(shown.size(), 7u);
    QCOMPARE(shown[1].text, Wrong);
    QCOMPARE(shown[2].text, Wrong);
    QCOMPARE(shown[3].text, Wrong);
    QCOMPARE(shown[5].text, Right);
    QCOMPARE(shown[6].text, Right);

    q.press("Answer");
    QCOMPARE(q.fake.messages.shown.back().text, solutionMessage);
    // Nothing was redrawn or reseeded.
    QCOMPARE(q.fake.random.seeds.size(), 1u);
    // Two values were supplied and opening took one, so the one left shows that no later press
    // drew again.
    QCOMPARE(q.fake.random.values.size(), 1u);
}

void QuestionTest::hugeAnswerIsJudgedWrong()
{
    Opened q(100);
    // One case each for a number far too large, for text that is no number, and for separators
    // without digits.
    for (const QChar fill : {QChar(u'9'), QChar(u'x'), QChar(u',')}) {
        q.fake.messages.shown.clear();
        q.answerBox()->clear();
        q.answerBox()->insert(QString(100000, fill)); // as a paste would
        // A QLineEdit keeps at most 32767 characters unless set otherwise, so the text may be cut,
        // but an empty box would make the test meaningless.
        QVERIFY(!q.answerBox()->text().isEmpty());
        q.press("Proverka");
        QCOMPARE(q.fake.messages.shown.size(), 1u);
        QCOMPARE(q.fake.messages.shown[0].text, Wrong);
    }
    // The window is still in working order.
    q.answerBox()->setText(QStringLiteral("2,01"));
    q.press("Proverka");
    QCOMPARE(q.fake.messages.shown.back().text, Right);
}

void QuestionTest::keyboard_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("outcome"); // the message shown, or "closed"

    const QString solution = QStringLiteral("Период T = 2,01 с");
    // Keys and modifiers are stored as int to match their columns and are turned back into Qt's
    // types in keyboard().
    QTest::newRow("Return in the answer box") << "Text1" << int(Qt::Key_Return) << 0 << Right;
    QTest::newRow("keypad Enter in the answer box")
        << "Text1" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << Right;
    QTest::newRow("Return on Проверить") << "Proverka" << int(Qt::Key_Return) << 0 << Right;
    QTest::newRow("Return on Решение") << "Answer" << int(Qt::Key_Return) << 0 << solution;
    QTest::newRow("Space on Решение") << "Answer" << int(Qt::Key_Space) << 0 << solution;
    QTest::newRow("Return on Закрыть") << "End" << int(Qt::Key_Return) << 0 << "closed";
    QTest::newRow("Esc in the answer box") << "Text1" << int(Qt::Key_Escape) << 0 << "closed";
    QTest::newRow("Esc on Проверить") << "Proverka" << int(Qt::Key_Escape) << 0 << "closed";
    QTest::newRow("Esc on Решение") << "Answer" << int(Qt::Key_Escape) << 0 << "closed";
}

// The right answer for 100 cm is typed in beforehand, so any key that triggers judging must
// produce the "right" message.
void QuestionTest::keyboard()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, outcome);

    Opened q(100);
    q.answerBox()->setText(QStringLiteral("2,01"));
    q.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(q.window));
    q.window->findChild<QWidget*>(focus)->setFocus();
    // Confirms that the control accepted the focus; otherwise the key would go to another one and
    // the row would test the wrong thing.
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // A key that closed the window has only queued its deletion, and the check below needs it
    // carried out.
    processDeferredDeletes();

    if (outcome == QLatin1String("closed")) {
        QVERIFY(q.window.isNull());
        // Closing must not judge the answer on the way, although a right one stands in the box.
        QVERIFY(q.fake.messages.shown.empty());
    } else {
        QVERIFY(!q.window.isNull());
        // Guards against one key press being handled twice, by the focused control and again by
        // the window.
        QCOMPARE(q.fake.messages.shown.size(), 1u); // pressed once, not twice
        QCOMPARE(q.fake.messages.shown[0].text, outcome);
    }
}

void QuestionTest::closingDeletesWindow_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("Закрыть") << true;
    QTest::newRow("title bar") << false;
}

// Both ways out, the button and the window's own close, must delete the window and show no
// message.
void QuestionTest::closingDeletesWindow()
{
    QFETCH(bool, byButton);
    Opened q(100);
    if (byButton)
        q.press("End");
    else
        QVERIFY(q.window->close());
    processDeferredDeletes();
    QVERIFY(q.window.isNull());
    QVERIFY(q.fake.messages.shown.empty());
}

// Supplies main(): it creates the application object that widgets need and runs the slots. The moc
// file is included below because a class with Q_OBJECT is defined in this source file, not in a
// header.
QTEST_MAIN(QuestionTest)
#include "test_question.moc"
