// Ticks of a run replayed on the manual clock in a real window: both curves
// on, 16 ms of run time a tick, each tick followed by the repaint and the
// flush to the display that it causes. Under callgrind only the measured
// ticks are counted (bench/tick_instructions.sh), after a second of run that
// gives the curves and the caches their everyday state.
//   tick_replay [TICKS]   (default 300)
#include "main_window/form1.h"
#include "platform/testing/fake_platform.h"

#include <QApplication>
#include <QCheckBox>
#include <QStyleFactory>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const int ticks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    constexpr int Warmup = 60;
    constexpr double TickSeconds = 0.016;
    // 17 s at most: the run must not reach its stop.
    if ((Warmup + ticks) * TickSeconds >= 16.5) {
        std::fprintf(stderr, "at most %d ticks\n", static_cast<int>(16.5 / TickSeconds) - Warmup - 1);
        return 2;
    }

    platform::testing::FakePlatform fake;
    Form1 window(fake.platform());
    window.findChild<QTimer*>(QStringLiteral("Timer1"))->blockSignals(true); // the ticks come from here
    window.show();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    window.findChild<QCheckBox*>(QStringLiteral("gr1"))->setChecked(true);
    window.findChild<QCheckBox*>(QStringLiteral("gr2"))->setChecked(true);
    window.Start_Click();
    QCoreApplication::processEvents();
    for (int i = 0; i < Warmup + ticks; ++i) {
        if (i == Warmup)
            CALLGRIND_START_INSTRUMENTATION;
        fake.clock.advance(TickSeconds);
        window.Timer1_Timer();
        QCoreApplication::processEvents();
    }
    CALLGRIND_STOP_INSTRUMENTATION;
    return 0;
}
