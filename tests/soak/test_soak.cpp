// A long session on the manual clock, as fast as the program can go: 1000 runs,
// 300 exercise and About windows and 100 help windows. After the first round,
// which fills the caches, the live objects and the heap in use must not grow.

#include "exercise/question.h"
#include "main_window/form1.h"
#include "platform/qt/help_viewer.h"
#include "platform/testing/fake_platform.h"
#include "tests/window_support.h"
#include "tools/frm_about.h"
#include "tools/tool_commands.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstddef>
#include <functional>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own exact count; GCC ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

using platform::testing::FakePlatform;
using testing_support::settleDeletes;

namespace {

// The heap in use, in bytes, or -1 where the C library cannot tell. glibc counts
// the chunks in its per-thread cache as in use, so the test runs with that cache
// off (GLIBC_TUNABLES, set by the build).
long long heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#elif defined(__GLIBC__)
    // The macro is glibc's own, so it is only read where glibc is.
#if __GLIBC_PREREQ(2, 33)
    return static_cast<long long>(mallinfo2().uordblks);
#else
    // Older glibc (the portable build's) has only mallinfo, whose int fields
    // hold this test's heap of a few megabytes.
    return static_cast<long long>(mallinfo().uordblks);
#endif
#else
    return -1;
#endif
}

// Every widget, and every object that lives under a window.
struct Census {
    int widgets = 0;
    int objects = 0;
    int windows = 0;
    long long heap = 0;
};

// What the event loop would do between two of the learner's actions.
void settle()
{
    QCoreApplication::processEvents();
    settleDeletes();
}

Census take()
{
    settle();
    Census census;
    census.widgets = QApplication::allWidgets().size();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        ++census.windows;
        census.objects += 1 + window->findChildren<QObject*>().size();
    }
    census.objects += qApp->findChildren<QObject*>().size();
    census.heap = heapInUse();
    return census;
}

// A main window whose help is the real viewer, reading the files that lie
// beside this program.
struct Session {
    Session()
    {
        fake.files.programFolder_ = QCoreApplication::applicationDirPath();
        window.show();
        window.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
        window.findChild<QCheckBox*>(QStringLiteral("gr1"))->setChecked(true);
        window.findChild<QCheckBox*>(QStringLiteral("gr2"))->setChecked(true);
    }

    platform::Platform services()
    {
        platform::Platform p = fake.platform();
        return {p.clock, p.messages, p.programs, p.files, help, p.registry, p.random, p.exit, p.windows, p.build};
    }

    // What the doubles keep of each call goes; it is the test's, not the program's.
    void forgetRecords()
    {
        fake.messages.shown.clear();
        fake.files.folderChanges.clear();
        fake.files.driveChanges.clear();
        fake.random.seeds.clear();
    }

    FakePlatform fake;
    platform::HtmlHelpViewer help{fake.windows.secondaryWindowType()};
    Form1 window{services()};
};

template <typename Window>
Window* openWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget))
            return window;
    return nullptr;
}

void oneRun(Session& s, int run)
{
    s.window.Start_Click();
    for (int tick = 0; tick < 40 && s.window.runClock().running(); ++tick) {
        s.fake.clock.advance(0.45);
        s.window.Timer1_Timer();
        if (run % 2 == 1 && tick == 10) { // every other run, a pause
            s.window.Pause_Click();
            s.fake.clock.advance(2);
            s.window.Pause_Click();
        }
    }
    QVERIFY2(!s.window.runClock().running(), "the run stops at 17 s");
    settle();
}

void oneExercise(Session& s)
{
    s.window.commands().FlatBar1_Click(1);
    auto* question = openWindow<Question>();
    QVERIFY(question);
    question->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("2,01"));
    question->findChild<QPushButton*>(QStringLiteral("Proverka"))->click();
    question->findChild<QPushButton*>(QStringLiteral("End"))->click();
    settle();
}

void oneAbout(Session& s)
{
    s.window.commands().mnuAbout_Click();
    auto* about = openWindow<frmAbout>();
    QVERIFY(about);
    about->cmdOK_Click();
    settle();
}

void oneHelp(Session& s)
{
    s.window.commands().FlatBar1_Click(0);
    auto* help = openWindow<platform::HelpWindow>();
    QVERIFY2(help, "the help file beside the program opens");
    help->close();
    settle();
}

} // namespace

class SoakTest : public QObject {
    Q_OBJECT
private slots:
    void nothingPilesUp();
};

void SoakTest::nothingPilesUp()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    Session s;
    const Census empty = take();

    // 100 rounds of 10 runs, 3 exercises, 3 About windows and a help window.
    // The first two rounds fill caches: the second opening of each window
    // after the others still adds about 12 kB once. From then on nothing grows.
    constexpr int Rounds = 100;
    Census first, second;
    for (int round = 0; round < Rounds; ++round) {
        for (int run = 0; run < 10; ++run)
            oneRun(s, run);
        for (int i = 0; i < 3; ++i) {
            oneExercise(s);
            oneAbout(s);
        }
        oneHelp(s);
        if (QTest::currentTestFailed())
            return;
        s.forgetRecords();
        if (round == 0)
            first = take();
        if (round == 1)
            second = take();
    }
    const Census last = take();

    qInfo("windows %d / %d / %d, widgets %d / %d / %d, objects %d / %d / %d,"
          " heap %lld / %lld / %lld / %lld bytes (at the start / after round 1 / after round 2 / at the end)",
          empty.windows, first.windows, last.windows, empty.widgets, first.widgets, last.widgets,
          empty.objects, first.objects, last.objects, empty.heap, first.heap, second.heap, last.heap);
    QCOMPARE(last.windows, empty.windows);
    QCOMPARE(last.widgets, first.widgets);
    QCOMPARE(last.objects, first.objects);
    if (second.heap >= 0) {
        // Less than 8 bytes a run, 25 a window: one lost allocation anywhere shows.
        QVERIFY2(last.heap - second.heap < 8 * 1024,
                 qPrintable(QStringLiteral("the heap grew by %1 bytes").arg(last.heap - second.heap)));
    }
}

QTEST_MAIN(SoakTest)
#include "test_soak.moc"
