/*
 * Drives the main window as a learner would, through clicks, scroll bars, menu commands and keys,
 * and compares what it then shows and holds with values worked out by hand. Every test builds its
 * own window on the fake platform, so no run state passes from one test to the next. Time is the
 * fake clock: tickAfter() moves it and calls the tick, while a bare advance() moves it without
 * one. Tests with a _data partner run once for each of its rows. The default locale is the one
 * state they share, and init() sets it again before each row.
 */
#include "forms/status_bar.h"
#include "tests/browser_support.h"
#include "tests/locale_matrix.h"
#include "tests/main_window/form_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// The status lines are compared whole, so a change of wording in the window has to be made here as
// well.
const QString LoadedText = QStringLiteral("Задайте параметры маятника и нажмите кнопку СТАРТ");
const QString RunningText = QStringLiteral("Процесс колебания маятника...");
const QString PausedText = QStringLiteral("Процесс колебания маятника остановлен");
// Shown after a stop by hand as well as after the automatic one at 17 s.
const QString StoppedText = QStringLiteral("Процесс колебания маятника завершен");

// The shared main-window fixture, with the readouts and status line at hand.
struct Fixture : FormFixture {
    // Ends the test program through qFatal() when there is no such child, so callers use the
    // pointer without a check.
    template <typename T> T* get(const char* name) const { return find<T>(name); }
    // The text exactly as shown, with the decimal mark of the locale; an empty string means the
    // readout shows nothing.
    QString text(const char* box) const { return find<QLineEdit>(box)->text(); }
    QString status() const { return find<forms::StatusBar>("StatusBar1")->simpleText(); }
    QAction* action(const char* name) const { return find<QAction>(name); }
};

} // namespace

// Qt Test finds the private slots by their names and runs them in this order. A slot ending in
// _data fills the table for the test named before the suffix, while initTestCase() and init() are
// called by the framework and are not tests themselves.
class Form1Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void windowFrame();
    void controlPlaces_data();
    void controlPlaces();
    void loadState();
    void runStates_data();
    void runStates();
    void idleAndPausedTicksDoNothing();
    void timerDrivesTheRunAndRestsInAPause();
    void firstTickShowsTheStartOfTheSwing();
    void pauseIsCutOutOfTime();
    void severalPausesAddUp();
    void stopWhilePausedStartsAgainAtZero();
    void automaticStopAfterSeventeenSeconds();
    void runRestoresParametersAndEmptiesReadouts();
    void clockFaultsDuringARun_data();
    void clockFaultsDuringARun();
    void clockStepsBackDuringAPause();
    void periodReadout_data();
    void periodReadout();
    void resistanceIsReadAtStart();
    void scrollBarHandlers_data();
    void scrollBarHandlers();
    void resistanceChangesOnlyItsBox();
    void dragCountsOnlyOnRelease();
    void keyboardAndTrackSteps();
    void enterPressesStartUnlessAButtonHasFocus();
    void menuCommands();
    void exitEndsAtOnceEvenDuringARun();
    void readoutsFollowTheLocale_data();
    void readoutsFollowTheLocale();
    void accessibleNames_data();
    void accessibleNames();
    void statusLineIsAStatusBar();
    void accessKeys();
    void graphBoxesFillTheirRectangles_data();
    void graphBoxesFillTheirRectangles();
    void blackFaceStaysHeavy_data();
    void blackFaceStaysHeavy();
};

// Runs once, before everything else. init() alone would come too late for the first test's _data
// function, which Qt Test calls ahead of the first row.
void Form1Test::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

// Runs before each row of each test. readoutsFollowTheLocale() changes the default locale and
// leaves it changed; without this reset, expected texts such as "0,5" would depend on which test
// ran before.
void Form1Test::init()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void Form1Test::windowFrame()
{
    Fixture f;
    QCOMPARE(f.window.windowTitle(), QStringLiteral("Телваро"));
    QVERIFY(!(f.window.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(f.window.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!f.window.windowIcon().isNull());
    // 7092 × 5928 twips of client area below the menu bar, at 15 twips a pixel.
    QCOMPARE(f.window.centralWidget()->size(), QSize(473, 395));
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    // Equal limits leave the learner no way to resize the window.
    QCOMPARE(f.window.minimumSize(), f.window.maximumSize());
    QCOMPARE(f.window.centralWidget()->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
}

// Positions count from the parent widget, not from the window. For example, gr1 at (16, 16) in
// Frame3, itself at (376, 280), lies at (392, 296) in the client area.
void Form1Test::controlPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("pixels");
    // Twips / 15, rounded: worked by hand from the layout tables.
    QTest::newRow("FlatBar1") << "FlatBar1" << QRect(8, 8, 161, 38);
    QTest::newRow("Majatnik") << "Majatnik" << QRect(8, 48, 161, 185);
    QTest::newRow("Frame1") << "Frame1" << QRect(176, 48, 193, 105);
    QTest::newRow("Picture2") << "Picture2" << QRect(376, 56, 89, 133);
    QTest::newRow("Frame2") << "Frame2" << QRect(176, 160, 193, 73);
    QTest::newRow("Start") << "Start" << QRect(376, 200, 89, 33);
    QTest::newRow("Picture1") << "Picture1" << QRect(8, 240, 361, 129);
    QTest::newRow("Pause") << "Pause" << QRect(376, 240, 89, 25);
    QTest::newRow("Frame3") << "Frame3" << QRect(376, 280, 89, 89);
    // 374 + 21 = 395 and the width is 473, so the status line spans the bottom edge of the client
    // area.
    QTest::newRow("StatusBar1") << "StatusBar1" << QRect(0, 374, 473, 21);
    QTest::newRow("gr1 in Frame3") << "gr1" << QRect(16, 16, 33, 25);
    QTest::newRow("gr2 in Frame3") << "gr2" << QRect(16, 56, 49, 17);
    QTest::newRow("Ugol in Frame1") << "Ugol" << QRect(40, 24, 33, 19);
    QTest::newRow("HScroll2 in Frame1") << "HScroll2" << QRect(104, 48, 81, 17);
    QTest::newRow("Text5 in Frame1") << "Text5" << QRect(40, 72, 33, 19);
    QTest::newRow("Text2 in Frame2") << "Text2" << QRect(120, 24, 33, 19);
    QTest::newRow("Text3 in Frame2") << "Text3" << QRect(32, 48, 33, 19);
}

void Form1Test::controlPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, pixels);
    Fixture f;
    QWidget* control = f.window.findChild<QWidget*>(name);
    // A missing control fails its own row here, before the pointer is used.
    QVERIFY(control);
    QCOMPARE(control->geometry(), pixels);
}

// Checks the window as built, before any event: texts, bar ranges, the run clock and the computed
// swing. Other tests build on these values, for instance on 10° and 80 cm as the bars' first
// positions.
void Form1Test::loadState()
{
    Fixture f;
    QCOMPARE(f.status(), LoadedText);
    QCOMPARE(f.text("Ugol"), QStringLiteral("10"));
    QCOMPARE(f.text("Dlina"), QStringLiteral("80"));
    QCOMPARE(f.text("Text5"), QStringLiteral("0"));
    for (const char* readout : {"Text1", "Text2", "Text3", "Text4"})
        QVERIFY(f.text(readout).isEmpty());
    // All seven boxes only display: they are disabled and take no focus, so the parameters are set
    // by the scroll bars and never typed.
    for (const char* box : {"Ugol", "Dlina", "Text5", "Text1", "Text2", "Text3", "Text4"}) {
        QVERIFY(!f.get<QLineEdit>(box)->isEnabled());
        QCOMPARE(f.get<QLineEdit>(box)->focusPolicy(), Qt::NoFocus);
    }
    // HScroll3 counts in tenths, because a scroll bar holds whole numbers: its 0 to 20 stand for a
    // resistance of 0 to 2. HScroll1 holds whole degrees and HScroll2 whole centimetres.
    const struct { const char* name; int min, max, page, value; } bars[] = {
        {"HScroll1", 10, 20, 5, 10}, {"HScroll2", 80, 160, 40, 80}, {"HScroll3", 0, 20, 10, 0}};
    for (const auto& bar : bars) {
        auto* scroll = f.get<QScrollBar>(bar.name);
        QCOMPARE(scroll->minimum(), bar.min);
        QCOMPARE(scroll->maximum(), bar.max);
        QCOMPARE(scroll->pageStep(), bar.page);
        QCOMPARE(scroll->singleStep(), 1);
        QCOMPARE(scroll->value(), bar.value);
    }
    QVERIFY(!f.get<QCheckBox>("gr1")->isChecked());
    QVERIFY(!f.get<QCheckBox>("gr2")->isChecked());
    // The tick keeps up with a 60 Hz display, so the swing looks smooth.
    QVERIFY(f.get<QTimer>("Timer1")->interval() <= 1000 / 60);

    const swing::Parameters& s = f.window.parameters();
    const swing::Bob& bob = f.window.snapshot().bob;
    QCOMPARE(f.window.runClock().running(), false);
    QCOMPARE(f.window.runClock().paused(), false);
    QCOMPARE(Scene::ArrowLen, 400);
    QCOMPARE(Scene::HeadLen, 150);
    // The bar's 80 cm are kept as millimetres.
    QCOMPARE(s.LengthMM, 800.0);
    QCOMPARE(s.Phi0, 10.0);
    // Period and Omega are compared in hundredths, as T ≈ 1.79 s and ω ≈ 3.50 per second; the two
    // belong together by ω = 2π / T.
    QCOMPARE(qRound(s.Period * 100), 179);
    QCOMPARE(qRound(s.Omega * 100), 350);
    // Offsets of the bob from (1200, 360), where the thread hangs: 800·sin 10° ≈ 139 to the side
    // and 800·cos 10° ≈ 788 down.
    QCOMPARE(qRound(bob.X - 1200), 139);
    QCOMPARE(qRound(bob.Y - 360), 788);
}

// Each row gives the steps from a fresh window and then the state they must end in. The same step
// can mean opposite things: "start" during a run stops it, and "pause" during a pause continues
// it.
void Form1Test::runStates_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("startCaption");
    QTest::addColumn<QString>("menuStart");
    QTest::addColumn<QString>("pauseCaption");
    QTest::addColumn<QString>("menuPause");
    QTest::addColumn<bool>("pauseEnabled");
    QTest::addColumn<bool>("parametersEnabled");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("ticking"); // the timer wakes the program only during a run

    QTest::newRow("idle after load") << QStringList{} << "&Старт" << "&Старт" << "Пауза" << "&Пауза" << false
                                     << true << LoadedText << false;
    QTest::newRow("running") << QStringList{"start"} << "Стоп" << "&Стоп" << "Пауза" << "&Пауза" << true
                             << false << RunningText << true;
    // Pause stays enabled here, since it is the way to continue, and the parameters stay locked,
    // since the run is not over.
    QTest::newRow("paused") << QStringList{"start", "pause"} << "Стоп" << "&Стоп" << "Продолжить"
                            << "&Продолжить" << true << false << PausedText << false;
    QTest::newRow("continued") << QStringList{"start", "pause", "pause"} << "Стоп" << "&Стоп" << "Пауза"
                               << "&Пауза" << true << false << RunningText << true;
    // After a run the button reads "Старт" without the access key it had at load, while the menu
    // command keeps its own. accessKeys() depends on this difference.
    QTest::newRow("idle after a run") << QStringList{"start", "start"} << "Старт" << "&Старт" << "Пауза"
                                      << "&Пауза" << false << true << StoppedText << false;
    QTest::newRow("stopped while paused") << QStringList{"start", "pause", "start"} << "Старт" << "&Старт"
                                          << "Пауза" << "&Пауза" << false << true << StoppedText << false;
    // The menu commands must change the captions of the buttons too, not just their own.
    QTest::newRow("by the menu") << QStringList{"menu start", "menu pause"} << "Стоп" << "&Стоп"
                                 << "Продолжить" << "&Продолжить" << true << false << PausedText << false;
    QTest::newRow("started again by the menu") << QStringList{"start", "start", "menu start"} << "Стоп"
                                               << "&Стоп" << "Пауза" << "&Пауза" << true << false
                                               << RunningText << true;
}

void Form1Test::runStates()
{
    QFETCH(QStringList, steps);
    Fixture f;
    for (const QString& step : steps) {
        // Puts clock time and a tick before each step, so the steps happen at different times.
        // With three steps at most that is 1.5 s, far from the automatic stop.
        f.tickAfter(0.5);
        if (step == "start")
            f.get<QPushButton>("Start")->click();
        else if (step == "pause")
            f.get<QPushButton>("Pause")->click();
        else if (step == "menu start")
            f.action("mnuStart")->trigger();
        else if (step == "menu pause")
            f.action("mnuPause")->trigger();
    }
    // QTEST compares with the column of that name in the current row, which is why these columns
    // are not fetched above.
    QTEST(f.get<QPushButton>("Start")->text(), "startCaption");
    QTEST(f.action("mnuStart")->text(), "menuStart");
    QTEST(f.get<QPushButton>("Pause")->text(), "pauseCaption");
    QTEST(f.action("mnuPause")->text(), "menuPause");
    QTEST(f.get<QPushButton>("Pause")->isEnabled(), "pauseEnabled");
    QTEST(f.action("mnuPause")->isEnabled(), "pauseEnabled");
    // The controls that set up a run are locked and released together.
    for (const char* name : {"HScroll1", "HScroll2", "HScroll3", "gr1", "gr2", "Label34"})
        QTEST(f.window.findChild<QWidget*>(name)->isEnabled(), "parametersEnabled");
    QTEST(f.status(), "status");
    // The fixture blocks the timer's signals but not the timer, so isActive() still tells whether
    // the window started or stopped it.
    QTEST(f.get<QTimer>("Timer1")->isActive(), "ticking");
}

// Calls the tick in states where the timer would be at rest: the handler itself has to ignore it,
// whoever calls it.
void Form1Test::idleAndPausedTicksDoNothing()
{
    Fixture f;
    f.tickAfter(1);
    QVERIFY(f.text("Text1").isEmpty());

    f.window.Start_Click();
    f.tickAfter(0.5);
    QCOMPARE(f.text("Text1"), QStringLiteral("0,5"));
    f.window.Pause_Click();
    // A copy, so that the tick below cannot change the values it is compared with.
    const swing::Snapshot before = f.window.snapshot();
    f.tickAfter(2);
    QCOMPARE(f.text("Text1"), QStringLiteral("0,5"));
    QCOMPARE(f.window.snapshot().bob.X, before.bob.X);
    QCOMPARE(f.window.runClock().elapsed(), before.ElapsedT);
}

// The real timer, not a tick called by the test: it shows the run as it goes,
// lets a pause stand still and picks the run up again on continue.
void Form1Test::timerDrivesTheRunAndRestsInAPause()
{
    SKIP_IN_BROWSER(BROWSER_TIMERS);
    Fixture f;
    auto* timer = f.get<QTimer>("Timer1");
    // Undoes the fixture's block, so that timeouts reach the window. The clock stays fake: the
    // ticks come in real time, but the t they show moves only with advance().
    timer->blockSignals(false);
    QSignalSpy ticks(timer, &QTimer::timeout);

    f.window.Start_Click();
    f.fake.clock.advance(0.5);
    // Lets the event loop run until a timeout has shown the new time; nothing here calls the tick
    // directly.
    QTRY_COMPARE(f.text("Text1"), QStringLiteral("0,5"));

    f.window.Pause_Click();
    f.fake.clock.advance(2);
    // Drops the ticks counted during the run, so that those from the pause alone remain.
    ticks.clear();
    // Five intervals are long enough for a timer left running to give itself away.
    QTest::qWait(5 * timer->interval());
    QCOMPARE(ticks.size(), 0);
    QCOMPARE(f.text("Text1"), QStringLiteral("0,5"));

    f.window.Pause_Click();
    f.fake.clock.advance(0.25);
    // 0.5 s before the pause and 0.25 s after it; the 2 s between them are left out.
    QTRY_COMPARE(f.text("Text1"), QStringLiteral("0,75"));
    QVERIFY(ticks.size() > 0);
}

void Form1Test::firstTickShowsTheStartOfTheSwing()
{
    Fixture f;
    f.window.Start_Click();
    QVERIFY(f.text("Text1").isEmpty()); // nothing until the first tick
    f.tickAfter(0);
    // A readout keeps the decimal mark even with no digits after it, so zero is "0," and four is
    // "4,".
    QCOMPARE(f.text("Text1"), QStringLiteral("0,"));
    QCOMPARE(f.text("Text2"), QStringLiteral("0,")); // −0 velocity reads as zero
    QCOMPARE(f.text("Text3"), QStringLiteral("1,79"));
    QCOMPARE(f.text("Text4"), QStringLiteral("9,95")); // (180/π)·sin 10°, not 10

    // Half a second in, the damped example: v ≈ −0.383 m/s, φ ≈ −1.43° with b = 0.5.
    f.window.Start_Click();
    // The Start_Click() above ended the first run. Resistance is read when a run starts, so it has
    // to be set between that stop and the next start.
    f.get<QScrollBar>("HScroll3")->setValue(5);
    f.window.Start_Click();
    f.tickAfter(0.5);
    QCOMPARE(f.text("Text1"), QStringLiteral("0,5"));
    QCOMPARE(f.text("Text2"), QStringLiteral("-0,38"));
    QCOMPARE(f.text("Text4"), QStringLiteral("-1,43"));
}

// Runs 3.2 s, pauses for 5 s and continues: t must go on from 3.2 and not jump to 8.2.
void Form1Test::pauseIsCutOutOfTime()
{
    Fixture f;
    f.window.Start_Click();
    f.tickAfter(3.2);
    QCOMPARE(f.text("Text1"), QStringLiteral("3,2"));
    f.window.Pause_Click();
    // No tick during the pause, so leaving out these 5 s cannot depend on one having seen them go
    // by.
    f.fake.clock.advance(5);
    f.window.Pause_Click();
    // A tick with no time passed brings the readout up to date without adding to t.
    f.tickAfter(0);
    QCOMPARE(f.text("Text1"), QStringLiteral("3,2"));
    // elapsed() is a float, so the check allows for its rounding.
    QVERIFY(qAbs(f.window.runClock().elapsed() - 3.2f) < 1e-4f);
}

void Form1Test::severalPausesAddUp()
{
    Fixture f;
    f.window.Start_Click();
    for (double pause : {2.0, 3.0, 4.5}) {
        f.tickAfter(1);
        f.window.Pause_Click();
        // This tick falls within the pause: the clock moves on but t must not.
        f.tickAfter(pause);
        f.window.Pause_Click();
    }
    f.tickAfter(1);
    // 4 s of running in 13.5 s of clock time.
    QCOMPARE(f.text("Text1"), QStringLiteral("4,"));
    // The pauses never count toward the limit: at 16.9 s of running time the run goes on.
    f.tickAfter(12.9);
    QVERIFY(f.window.runClock().running());
}

void Form1Test::stopWhilePausedStartsAgainAtZero()
{
    Fixture f;
    f.window.Start_Click();
    f.tickAfter(2);
    f.window.Pause_Click();
    f.fake.clock.advance(3);
    // Start during a pause stops the run instead of continuing it, and the pause has to end with
    // it.
    f.window.Start_Click();
    QVERIFY(!f.window.runClock().running());
    QVERIFY(!f.window.runClock().paused());
    QCOMPARE(f.window.runClock().elapsed(), 0.0f);

    // Ten idle seconds between the runs, which must not show up in the t of the second.
    f.fake.clock.advance(10);
    f.window.Start_Click();
    f.tickAfter(0.25);
    QCOMPARE(f.text("Text1"), QStringLiteral("0,25"));
}

// Crosses the 17 s limit with a single tick, from 16.99 to 17.03 s, and checks both what that tick
// shows on its way and the state it leaves behind.
void Form1Test::automaticStopAfterSeventeenSeconds()
{
    Fixture f;
    // Taken before the start, as the texts the energy bars must come back to.
    const QStringList atRest{f.label("Label53")->text(), f.label("Label54")->text()};
    QStringList shown;
    // Records each change of the time readout, because the last time shown is emptied again within
    // the same tick and could not be read afterwards.
    connect(f.get<QLineEdit>("Text1"), &QLineEdit::textChanged, [&shown](const QString& t) { shown << t; });
    f.window.Start_Click();
    f.tickAfter(16.99);
    QVERIFY(f.window.runClock().running());
    QStringList messages;
    // Connected only after the tick at 16.99 s, so the list holds just the messages of the tick
    // that stops the run.
    connect(f.get<QStatusBar>("StatusBar1"), &QStatusBar::messageChanged,
            [&messages](const QString& m) { messages << m; });
    f.tickAfter(0.04);

    // The status line goes straight to the end of the run, and the energy
    // bars show the start energies again, as at load.
    QCOMPARE(messages, QStringList{StoppedText});
    QCOMPARE((QStringList{f.label("Label53")->text(), f.label("Label54")->text()}), atRest);

    // That tick showed 17.03 first, then the stop emptied the readouts.
    QCOMPARE(shown.mid(shown.size() - 2), (QStringList{QStringLiteral("17,03"), QString()}));
    QVERIFY(!f.window.runClock().running());
    QVERIFY(!f.get<QTimer>("Timer1")->isActive());
    QCOMPARE(f.status(), StoppedText);
    for (const char* readout : {"Text1", "Text2", "Text3", "Text4"})
        QVERIFY(f.text(readout).isEmpty());
    QCOMPARE(f.window.runClock().elapsed(), 0.0f);
    // The graph pens go back to zero too, so the next run does not draw on from where this one
    // ended.
    QCOMPARE(f.window.graphPanel().pens().PrevPhiT, 0.0);
    QCOMPARE(f.window.graphPanel().pens().PrevVelY, 0.0);
    QCOMPARE(f.window.snapshot().Alpha, 80.0); // the scene is back at rest, 10° right of the vertical
}

void Form1Test::clockFaultsDuringARun_data()
{
    QTest::addColumn<QList<double>>("steps"); // the clock's move before each tick, s

    // One second forward and then 300 ticks at the same clock reading: t has to stay at 1 through
    // all of them.
    QList<double> still{1.0};
    for (int i = 0; i < 300; ++i)
        still << 0.0;
    QTest::newRow("standing still") << still;
    // If steps back counted, t would be −0.5 s here, the very moment at which the test's damping
    // makes 1 + b·t zero.
    QTest::newRow("back half a second at the start") << QList<double>{-0.5, 0.25};
    // Only 2 and 0.5 count, so t is 2.5 s after these moves although the clock reads less than at
    // the start.
    QTest::newRow("back past the start") << QList<double>{2.0, -5.0, 0.5};
    QTest::newRow("back an hour") << QList<double>{3.0, -3600.0, 1.0};
    QList<double> jitter;
    // Fifty pairs move the clock on by 5 s in all but forward by 20 s, so the stop must come
    // within the row, at the 43rd step forward (43 · 0.4 = 17.2).
    for (int i = 0; i < 50; ++i)
        jitter << 0.4 << -0.3;
    QTest::newRow("back and forth") << jitter;
    // The clock falls back 0.1 s before the limit, and the two small steps after that bring the
    // run up to it.
    QTest::newRow("back across the stop") << QList<double>{16.9, -20.0, 0.05, 0.05};
}

// Whatever the clock does, a run shows t from the clock's forward moves alone:
// never a negative t, no readout without a number, and the stop at 17 s.
void Form1Test::clockFaultsDuringARun()
{
    QFETCH(QList<double>, steps);
    Fixture f;
    f.get<QScrollBar>("HScroll3")->setValue(20); // b = 2: 1 + b·t is 0 at t = −0.5 s
    f.window.Start_Click();

    QList<double> moves = steps;
    // Fills the row up to 1000 moves, more than enough: from zero, 136 steps of 0.125 s make 17 s.
    while (moves.size() < 1000)
        moves << 0.125; // then the clock goes on as it should
    double forward = 0; // the clock time that counts
    for (double move : moves) {
        f.tickAfter(move);
        // The test's own count of t, kept apart from the window's: a step back adds nothing and
        // takes nothing away.
        forward += std::max(move, 0.0);
        // The one way to pass: once the forward time reaches 17 s, the tick just made must have
        // stopped the run.
        if (forward >= 17) {
            QVERIFY2(!f.window.runClock().running(), qPrintable(QString::number(forward)));
            QCOMPARE(f.status(), StoppedText);
            return;
        }
        QVERIFY(f.window.runClock().running());
        QVERIFY2(std::abs(f.window.runClock().elapsed() - forward) < 1e-3, qPrintable(f.text("Text1")));
        // Every number in the readouts carries the comma, even a whole one, so a text without it
        // is no number.
        for (const char* readout : {"Text1", "Text2", "Text3", "Text4"})
            QVERIFY2(!f.text(readout).isEmpty() && f.text(readout).contains(','), readout);
        // Only the time is barred from a minus sign; velocity and angle go below zero in a normal
        // swing.
        QVERIFY2(!f.text("Text1").contains('-'), qPrintable(f.text("Text1")));
    }
    QFAIL("the run did not stop");
}

// The pause ends at an earlier clock reading than it began. Continuing must neither take 60 s off
// t nor hold it still until the clock has caught up.
void Form1Test::clockStepsBackDuringAPause()
{
    Fixture f;
    f.window.Start_Click();
    f.tickAfter(3.2);
    f.window.Pause_Click();
    f.fake.clock.advance(-60); // set back while the learner waits
    f.window.Pause_Click();
    f.tickAfter(0);
    QCOMPARE(f.text("Text1"), QStringLiteral("3,2"));
    // Shows that time counts again from the new clock reading: 3.2 + 0.3 = 3.5.
    f.tickAfter(0.3);
    QCOMPARE(f.text("Text1"), QStringLiteral("3,5"));
}

// Uses 17° and 123 cm rather than the values at load, so that a stop which went back to the
// defaults would be noticed.
void Form1Test::runRestoresParametersAndEmptiesReadouts()
{
    Fixture f;
    f.get<QScrollBar>("HScroll1")->setValue(17);
    f.get<QScrollBar>("HScroll2")->setValue(123);
    f.window.Start_Click();
    f.tickAfter(2.7);
    // Makes sure the readouts were filled, or finding them empty after the stop would prove
    // nothing.
    QVERIFY(!f.text("Text4").isEmpty());
    f.window.Start_Click();
    QCOMPARE(f.text("Ugol"), QStringLiteral("17"));
    QCOMPARE(f.text("Dlina"), QStringLiteral("123"));
    for (const char* readout : {"Text1", "Text2", "Text3", "Text4"})
        QVERIFY(f.text(readout).isEmpty());
    // Alpha is measured from the horizontal: 90 − 17 = 73.
    QCOMPARE(f.window.snapshot().Alpha, 73.0);
    QCOMPARE(f.window.parameters().LengthMM, 1230.0);
}

// The period grows with the square root of the length, so twice the length gives 1.79 · √2 ≈ 2.54.
// The 120 cm row also shows that a closing zero is dropped: 2.20 reads "2,2".
void Form1Test::periodReadout_data()
{
    QTest::addColumn<int>("lengthCm");
    QTest::addColumn<QString>("period");
    QTest::newRow("80 cm") << 80 << "1,79";
    QTest::newRow("120 cm") << 120 << "2,2";
    QTest::newRow("160 cm") << 160 << "2,54";
}

void Form1Test::periodReadout()
{
    QFETCH(int, lengthCm);
    QFETCH(QString, period);
    Fixture f;
    // The bar already stands at 80, and setting the same value would signal nothing; that row
    // checks the period worked out at load.
    if (lengthCm != 80)
        f.get<QScrollBar>("HScroll2")->setValue(lengthCm);
    QVERIFY(f.text("Text3").isEmpty()); // a length change computes T but does not show it
    f.window.Start_Click();
    f.tickAfter(0.1);
    QCOMPARE(f.text("Text3"), period);
}

// Moving the bar changes the number in the box at once, but the damping used by the swing only at
// the next start.
void Form1Test::resistanceIsReadAtStart()
{
    Fixture f;
    f.get<QScrollBar>("HScroll3")->setValue(5);
    QCOMPARE(f.window.parameters().Damping, 0.0);
    f.window.Start_Click();
    QCOMPARE(f.window.parameters().Damping, 0.5);
    // This click ends the run, so the bar is moved while idle, as a learner would have to do it.
    f.window.Start_Click();
    f.get<QScrollBar>("HScroll3")->setValue(20);
    QCOMPARE(f.window.parameters().Damping, 0.5); // kept until the next start
    f.window.Start_Click();
    QCOMPARE(f.window.parameters().Damping, 2.0);
}

// Each bar has its own box and its own status line. No row uses the position a bar has at load,
// because setting that would not count as a change and the handler would not run.
void Form1Test::scrollBarHandlers_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("status");

    const QString deflection = QStringLiteral("Изменение начального отклонения маятника");
    const QString length = QStringLiteral("Изменение длины нити маятника");
    const QString resistance = QStringLiteral("Изменение коэффициента сопротивления");
    QTest::newRow("φ0 20") << "HScroll1" << 20 << "Ugol" << "20" << deflection;
    QTest::newRow("φ0 13") << "HScroll1" << 13 << "Ugol" << "13" << deflection;
    QTest::newRow("L 160") << "HScroll2" << 160 << "Dlina" << "160" << length;
    QTest::newRow("L 99") << "HScroll2" << 99 << "Dlina" << "99" << length;
    QTest::newRow("b 0.5") << "HScroll3" << 5 << "Text5" << "0,5" << resistance;
    // The resistance box writes a whole number without a mark, "1", unlike the readouts, which
    // would show "1,".
    QTest::newRow("b 1") << "HScroll3" << 10 << "Text5" << "1" << resistance;
    QTest::newRow("b 1.5") << "HScroll3" << 15 << "Text5" << "1,5" << resistance;
    QTest::newRow("b 0.3") << "HScroll3" << 3 << "Text5" << "0,3" << resistance;
    QTest::newRow("b 2") << "HScroll3" << 20 << "Text5" << "2" << resistance;
}

void Form1Test::scrollBarHandlers()
{
    QFETCH(QString, bar);
    QFETCH(int, position);
    QFETCH(QString, box);
    Fixture f;
    f.window.findChild<QScrollBar*>(bar)->setValue(position);
    QTEST(f.text(qPrintable(box)), "text");
    QTEST(f.status(), "status");
}

// Sets 20° first, so that a resistance handler which also recomputed the swing from the defaults
// would show up.
void Form1Test::resistanceChangesOnlyItsBox()
{
    Fixture f;
    f.get<QScrollBar>("HScroll1")->setValue(20);
    // Both are copies, taken before the resistance moves, so they keep the old values for the
    // comparison.
    const swing::Snapshot before = f.window.snapshot();
    const swing::Parameters set = f.window.parameters();
    QCOMPARE(qRound(before.bob.X - 1200), 274); // 800·sin 20°
    f.get<QScrollBar>("HScroll3")->setValue(12);
    const swing::Snapshot& after = f.window.snapshot();
    QCOMPARE(after.bob.X, before.bob.X);
    QCOMPARE(after.EPot, before.EPot);
    QCOMPARE(f.window.parameters().Period, set.Period);
    QCOMPARE(f.window.parameters().Damping, set.Damping);
    QCOMPARE(f.text("Ugol"), QStringLiteral("20"));
}

// Dragging passes through positions without applying them; letting go applies the last one, in a
// single change.
void Form1Test::dragCountsOnlyOnRelease()
{
    Fixture f;
    auto* bar = f.get<QScrollBar>("HScroll2");
    QSignalSpy changes(bar, &QScrollBar::valueChanged);
    // Stands in for the mouse: the slider counts as held until setSliderDown(false).
    bar->setSliderDown(true);
    bar->setSliderPosition(120);
    bar->setSliderPosition(140);
    // At this point the handle is at 140, yet box, status line and parameters still show the state
    // at load.
    QCOMPARE(f.text("Dlina"), QStringLiteral("80"));
    QCOMPARE(f.status(), LoadedText);
    QCOMPARE(f.window.parameters().LengthMM, 800.0);
    bar->setSliderDown(false);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(f.text("Dlina"), QStringLiteral("140"));
    QCOMPARE(f.window.parameters().LengthMM, 1400.0);
}

void Form1Test::keyboardAndTrackSteps()
{
    Fixture f;
    auto* bar = f.get<QScrollBar>("HScroll2");
    // One page is 40 cm, so 80 becomes 120; the single step below then takes off 1 cm.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(f.text("Dlina"), QStringLiteral("120"));
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(f.text("Dlina"), QStringLiteral("119"));
    f.window.show();
    // Keyboard focus takes effect only in an active window.
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    auto* deflection = f.get<QScrollBar>("HScroll1");
    deflection->setFocus();
    QTest::keyClick(deflection, Qt::Key_Right);
    QCOMPARE(f.text("Ugol"), QStringLiteral("11"));
    // On a scroll bar Page Down adds a page: 10 at load, 11 after the arrow key, then 11 + 5 = 16.
    QTest::keyClick(deflection, Qt::Key_PageDown);
    QCOMPARE(f.text("Ugol"), QStringLiteral("16"));
}

// Enter anywhere but on a button works as Start, which both begins and ends a run. The main Enter
// key and the one on the keypad are distinct keys in Qt, so each is tried once.
void Form1Test::enterPressesStartUnlessAButtonHasFocus()
{
    Fixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    auto* bar = f.get<QScrollBar>("HScroll1");
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Return);
    QVERIFY(f.window.runClock().running());
    QTest::keyClick(f.get<QCheckBox>("gr1"), Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!f.window.runClock().running());

    f.window.Start_Click();
    auto* pause = f.get<QPushButton>("Pause");
    pause->setFocus();
    QTest::keyClick(pause, Qt::Key_Return);
    QVERIFY(f.window.runClock().running());
    QVERIFY(f.window.runClock().paused()); // Enter pressed the focused Pause, not Start
}

void Form1Test::menuCommands()
{
    Fixture f;
    f.action("mnuStart")->trigger();
    QVERIFY(f.window.runClock().running());
    f.action("mnuPause")->trigger();
    QVERIFY(f.window.runClock().paused());
    // The start command during a pause stops the run, just as the button does.
    f.action("mnuStart")->trigger();
    QVERIFY(!f.window.runClock().running());
    QVERIFY(!f.action("mnuPause")->isEnabled());
}

// Exit goes through the platform, whose fake notes the status instead of ending the process, so
// the window can still be examined afterwards.
void Form1Test::exitEndsAtOnceEvenDuringARun()
{
    Fixture f;
    f.window.Start_Click();
    f.tickAfter(1);
    f.action("mnuExit")->trigger();
    // Exactly one exit, with status 0.
    QCOMPARE(f.fake.exit.statuses, std::vector<int>{0});
    QVERIFY(f.window.runClock().running()); // no stop first
    QCOMPARE(f.status(), RunningText);
}

void Form1Test::readoutsFollowTheLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QChar>("mark");
    // Two of the locales write a comma and two a point, so a mark fixed in the code would fail in
    // half of the rows.
    for (const auto& locale : testing_support::matrixLocales())
        QTest::newRow(locale.name) << locale.locale << locale.mark;
}

// The resistance box and the four readouts write the locale's mark, and the
// box reads back as the number it shows.
void Form1Test::readoutsFollowTheLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QChar, mark);
    using testing_support::withMark;
    // Comes before the window is built, so that what it writes from load on uses this locale.
    // init() sets Russian again before the next row.
    QLocale::setDefault(locale);

    Fixture f;
    f.get<QScrollBar>("HScroll3")->setValue(15);
    QCOMPARE(f.text("Text5"), withMark("1.5", mark));
    f.get<QScrollBar>("HScroll3")->setValue(5);
    QCOMPARE(f.text("Text5"), withMark("0.5", mark));
    f.window.Start_Click();
    // The resistance comes through the box's text as a number, so "0,5" has to be read with the
    // same mark it was written with.
    QCOMPARE(f.window.parameters().Damping, 0.5);

    // The damped example half a second in.
    f.tickAfter(0.5);
    QCOMPARE(f.text("Text1"), withMark("0.5", mark));
    QCOMPARE(f.text("Text2"), withMark("-0.38", mark));
    QCOMPARE(f.text("Text3"), withMark("1.79", mark));
    QCOMPARE(f.text("Text4"), withMark("-1.43", mark));
    for (const char* box : {"Text1", "Text2", "Text3", "Text4", "Text5"})
        QVERIFY2(testing_support::hasOnlyWesternDigits(f.text(box)), box);

    // After the run the parameter boxes show the same numbers again.
    f.window.Start_Click();
    QCOMPARE(f.text("Ugol"), QStringLiteral("10"));
    QCOMPARE(f.text("Dlina"), QStringLiteral("80"));
    QCOMPARE(f.text("Text5"), withMark("0.5", mark));
    QCOMPARE(f.label("Label53")->text(), QStringLiteral("10")); // whole millijoules, no mark
    // A second start has to arrive at the same parameters after a run has come and gone.
    f.window.Start_Click();
    QCOMPARE(f.window.parameters().Damping, 0.5);
    QCOMPARE(f.window.parameters().LengthMM, 800.0);
}

void Form1Test::accessibleNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accessible");
    // The name leaves out the "&" that marks the access key in the caption.
    QTest::newRow("Start") << "Start" << "Старт";
    QTest::newRow("Pause") << "Pause" << "Пауза";
    QTest::newRow("gr1") << "gr1" << "φ(t)";
    QTest::newRow("gr2") << "gr2" << "v (t)";
    QTest::newRow("Ugol") << "Ugol" << "φ0, °";
    QTest::newRow("Dlina") << "Dlina" << "L, см";
    QTest::newRow("Text5") << "Text5" << "b, кг/с";
    QTest::newRow("Text1") << "Text1" << "t, с";
    QTest::newRow("Text2") << "Text2" << "v, м/с";
    QTest::newRow("Text3") << "Text3" << "T, с";
    QTest::newRow("Text4") << "Text4" << "φ, °";
    // The bars have the symbol alone and their boxes the symbol with its unit, so the two can be
    // told apart when read aloud.
    QTest::newRow("HScroll1") << "HScroll1" << "φ0";
    QTest::newRow("HScroll2") << "HScroll2" << "L";
    QTest::newRow("HScroll3") << "HScroll3" << "b";
}

void Form1Test::accessibleNames()
{
    QFETCH(QString, name);
    QFETCH(QString, accessible);
    Fixture f;
    QWidget* control = f.window.findChild<QWidget*>(name);
    // Gives null for a missing widget as well, so the check below covers both a wrong name and a
    // widget without an interface.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name), accessible);

    // A box's value is the text it shows.
    if (name == "Ugol")
        QCOMPARE(face->text(QAccessible::Value), QStringLiteral("10"));
}

void Form1Test::statusLineIsAStatusBar()
{
    // A screen reader's "read the status bar" finds it by its role and reads its text.
    Fixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    // Walks the accessible tree level by level, as a screen reader could, and collects everything
    // with the status bar role. It is called anew for each check, so its results match the window
    // at that moment.
    auto statusBars = [&f] {
        QList<QAccessibleInterface*> found;
        QList<QAccessibleInterface*> pending{QAccessible::queryAccessibleInterface(&f.window)};
        while (!pending.isEmpty()) {
            QAccessibleInterface* face = pending.takeFirst();
            if (face->role() == QAccessible::StatusBar)
                found << face;
            for (int i = 0; i < face->childCount(); ++i)
                pending << face->child(i);
        }
        return found;
    };
    // Exactly one: a second element with this role, even one nested in the first, would leave it
    // unclear which to read.
    QCOMPARE(statusBars().size(), 1);
    QCOMPARE(statusBars().first()->text(QAccessible::Name), LoadedText);
    f.window.Start_Click();
    QCOMPARE(statusBars().first()->text(QAccessible::Name), RunningText);

    // One sunken panel of plain text: its dark upper edge, grey face and black letters.
    const QImage bar = f.get<forms::StatusBar>("StatusBar1")->grab().toImage();
    QCOMPARE(bar.size(), QSize(473, 21));
    // Column 463 of 473, to the right of the text, so the checks below see only edge and face.
    const int plain = bar.width() - 10; // no letters there
    // Row 2 is darker than the face at row 10 and row 18 is lighter, which makes the panel look
    // sunken.
    QVERIFY(QColor(bar.pixel(plain, 2)).lightness() < QColor(bar.pixel(plain, 10)).lightness());
    QVERIFY(QColor(bar.pixel(plain, 18)).lightness() > QColor(bar.pixel(plain, 10)).lightness());
    bool letters = false;
    // Searches the left part, inside the edges, for one pixel dark enough to belong to a black
    // letter; the shape of the text does not matter.
    for (int x = 4; x < 200 && !letters; ++x)
        for (int y = 4; y < 17 && !letters; ++y)
            letters = QColor(bar.pixel(x, y)).lightness() < 60;
    QVERIFY(letters);
}

void Form1Test::accessKeys()
{
    SKIP_IN_BROWSER(BROWSER_TIMERS);
    // Real key presses through the window system, as a learner's keyboard sends them.
    Fixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QWindow* window = f.window.windowHandle();
    // Sends the key to the window rather than to a widget, so that Qt's own shortcut handling
    // picks the target. For a Cyrillic letter the key code is the Unicode value of its capital.
    auto altKey = [window](char16_t letter) {
        const QString text(QChar{letter});
        QTest::sendKeyEvent(QTest::Click, window, Qt::Key(text.toUpper().at(0).unicode()), text, Qt::AltModifier);
    };
    auto menu = [&f](const char* name) { return f.get<QMenu>(name); };
    // Closes the open menu and gives the keyboard back to the window.
    auto closeMenus = [&] {
        // Closes all three, so the caller need not say which one is open.
        for (const char* name : {"mnuFile", "mnuOptions", "mnuHelp"})
            menu(name)->close();
        f.window.activateWindow();
        // The next key may be sent only once no popup is left and the window is active again, or
        // it would go to the wrong place.
        return QTest::qWaitFor([] { return !QApplication::activePopupWidget(); })
            && QTest::qWaitForWindowActive(&f.window);
    };

    altKey(u'ф');
    QTRY_VERIFY(menu("mnuFile")->isVisible());
    QVERIFY(closeMenus());
    altKey(u'и');
    QTRY_VERIFY(menu("mnuOptions")->isVisible());
    QVERIFY(closeMenus());

    // "&Старт" and "&Справка" share Alt+С: while the button carries it, it starts the run.
    altKey(u'с');
    QTRY_VERIFY(f.window.runClock().running());
    QVERIFY(!menu("mnuHelp")->isVisible());
    QCOMPARE(f.status(), RunningText);

    // "Стоп" and then "Старт" carry no access key: Alt+С now opens Справка and leaves the run alone.
    altKey(u'с');
    QTRY_VERIFY(menu("mnuHelp")->isVisible());
    QVERIFY(f.window.runClock().running());
    QVERIFY(closeMenus());
    // Ends the run, which gives the button the caption "Старт" without an access key; the next
    // Alt+С must therefore open the menu and not start a run.
    f.get<QPushButton>("Start")->click();
    QVERIFY(!f.window.runClock().running());
    altKey(u'с');
    QTRY_VERIFY(menu("mnuHelp")->isVisible());
    QVERIFY(!f.window.runClock().running());
    QVERIFY(closeMenus());
}

void Form1Test::graphBoxesFillTheirRectangles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("pixels"); // in Frame3, twips / 15 rounded
    // 240 / 15 = 16, 492 / 15 = 32.8 and 372 / 15 = 24.8, which gives 16, 16, 33 × 25.
    QTest::newRow("gr1 at 240, 240, 492 × 372") << "gr1" << QRect(16, 16, 33, 25);
    QTest::newRow("gr2 at 240, 840, 732 × 252") << "gr2" << QRect(16, 56, 49, 17);
}

// An ordinary Qt check box reacts only to clicks on its mark and caption. These have to react over
// their whole layout rectangle, which also has to be the one reported to a screen reader.
void Form1Test::graphBoxesFillTheirRectangles()
{
    QFETCH(QString, name);
    QFETCH(QRect, pixels);
    Fixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    auto* box = f.get<QCheckBox>(qPrintable(name));
    const QWidget* frame = f.get<QWidget>("Frame3");

    // A screen reader finds the box at its layout rectangle ...
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
    // Accessible rectangles are in screen coordinates, while the row counts from the frame, hence
    // the mapping.
    QCOMPARE(face->rect(), QRect(frame->mapToGlobal(pixels.topLeft()), pixels.size()));
    // ... and a click anywhere in it ticks it, even in the bottom-right corner.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(pixels.width() - 2, pixels.height() - 2));
    QVERIFY(box->isChecked());
}

void Form1Test::blackFaceStaysHeavy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("Label35, the 0 of φ0 in the parameter panel") << "Label35" << "0";
    QTest::newRow("Label60, the 0 of φ0 in the scene") << "Label60" << "0";
    QTest::newRow("Label50, the p of Ep") << "Label50" << "p";
    QTest::newRow("Label52, the k of Ek") << "Label52" << "k";
}

void Form1Test::blackFaceStaysHeavy()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    Fixture f;
    const QFont font = f.get<QWidget>(qPrintable(name))->font();
    // font() tells which face was asked for, QFontInfo which one the system really uses; the two
    // differ where the face is not installed.
    const QFontInfo shownFace(font);
    if (shownFace.family() == QStringLiteral("Arial Black"))
        return; // the face itself is black

    // Where the face is missing, its stand-in must ink more than that stand-in's regular weight.
    auto ink = [&text](const QFont& face) {
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QFont big = face;
        big.setPointSizeF(30); // large enough that hinting cannot even the weights out
        painter.setFont(big);
        painter.setPen(Qt::black);
        painter.drawText(image.rect(), Qt::AlignCenter, text);
        // The painter has to finish before the pixels are read.
        painter.end();
        qint64 sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                sum += 255 - qGray(image.pixel(x, y));
        return sum;
    };
    // Built from the family really in use, so the two drawings differ in weight and not in the
    // shape of the letters.
    QFont regular(shownFace.family());
    regular.setPointSizeF(font.pointSizeF());
    regular.setWeight(QFont::Normal);
    // Asks for more than 10 % extra ink, so a tiny difference does not pass: against 40000 for the
    // regular weight, the label's font needs over 44000.
    QVERIFY2(ink(font) > ink(regular) * 11 / 10, qPrintable(shownFace.family()));
}

// Creates the application object that widgets need and runs the tests. The .moc file included
// below is required because the class with Q_OBJECT is defined in a source file and not in a
// header.
QTEST_MAIN(Form1Test)
#include "test_form1.moc"
