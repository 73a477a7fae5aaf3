// What one timer tick costs: the laws alone, the whole tick of the main window
// (readouts, scene, graphs, energy bars) without painting, and a whole run
// replayed tick by tick, early in the run beside late in it.
// Run with QT_QPA_PLATFORM=offscreen.
#include "main_window/form1.h"
#include "platform/testing/fake_platform.h"
#include "swing_model/snapshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

void lawsOfOneTick(benchmark::State& state)
{
    const swing::Parameters p = swing::parameters(20, 160, 0.5);
    double now = 0;
    for (auto _ : state) {
        now += 0.001;
        swing::Snapshot s = swing::at(p, swing::elapsed(now, 0));
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(lawsOfOneTick);

void windowTick(benchmark::State& state)
{
    platform::testing::FakePlatform fake;
    Form1 window(fake.platform());
    window.findChild<QTimer*>("Timer1")->blockSignals(true); // only the ticks measured here
    window.findChild<QCheckBox*>("gr1")->setChecked(state.range(0) != 0);
    window.findChild<QCheckBox*>("gr2")->setChecked(state.range(0) != 0);
    window.Start_Click();
    for (auto _ : state) {
        fake.clock.advance(0.001);
        if (!window.runClock().running()) // keep every tick inside a run
            window.Start_Click();
        window.Timer1_Timer();
    }
}
BENCHMARK(windowTick)->Arg(0)->Arg(1)->ArgName("graphs");

// The manual clock steps as the timer does: one tick per 16 ms.
constexpr double TickSeconds = 0.016;

// A window with both curves on, whose run is fresh and has reached `from` seconds.
struct ReplayedRun {
    platform::testing::FakePlatform fake;
    Form1 window{fake.platform()};

    ReplayedRun()
    {
        window.findChild<QTimer*>("Timer1")->blockSignals(true);
        window.findChild<QCheckBox*>("gr1")->setChecked(true);
        window.findChild<QCheckBox*>("gr2")->setChecked(true);
    }
    void startAt(double from)
    {
        if (window.runClock().running())
            window.Start_Click();
        window.Start_Click();
        while (window.runClock().elapsed() + TickSeconds < from)
            tick();
    }
    void tick()
    {
        fake.clock.advance(TickSeconds);
        window.Timer1_Timer();
    }
};

// Ticks of the stretch [from, from + 1.9 s) of a run; the curves are as long
// as they are at that time, so a late tick shows whether a tick grows with the run.
void replayedTick(benchmark::State& state)
{
    const double from = static_cast<double>(state.range(0));
    const double to = from + 1.9; // stays below the stop at 17 s
    ReplayedRun run;
    run.startAt(from);
    for (auto _ : state) {
        if (run.window.runClock().elapsed() + TickSeconds >= to) {
            state.PauseTiming();
            run.startAt(from);
            state.ResumeTiming();
        }
        run.tick();
    }
}
BENCHMARK(replayedTick)->Arg(0)->Arg(15)->ArgName("from_s");

// A whole run, start to automatic stop, one tick at a time.
void replayedWholeRun(benchmark::State& state)
{
    ReplayedRun run;
    std::int64_t ticks = 0;
    for (auto _ : state) {
        run.window.Start_Click();
        while (run.window.runClock().running()) {
            run.tick();
            ++ticks;
        }
    }
    state.SetItemsProcessed(ticks); // items per second: ticks per second
}
BENCHMARK(replayedWholeRun)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
