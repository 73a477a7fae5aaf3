// What one timer tick costs: the laws alone, and the whole tick of the main
// window (readouts, scene, graphs, energy bars) without painting.
// Run with QT_QPA_PLATFORM=offscreen.
#include "fake_platform.h"
#include "form1.h"
#include "swing_laws.h"

#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

void lawsOfOneTick(benchmark::State& state)
{
    swing::SwingState s;
    s.Phi0 = 20;
    s.Damping = 0.5;
    swing::computeLength(s, 160);
    swing::computePeriod(s);
    swing::computeOmega(s);
    swing::computeAmplitude(s);
    double now = 0;
    for (auto _ : state) {
        now += 0.001;
        swing::computeElapsed(s, now);
        swing::computePeriod(s);
        swing::computeOmega(s);
        swing::computeOmegaX(s);
        swing::computeVelocity(s);
        swing::computeAlpha(s);
        swing::computeAlphaRad(s);
        swing::computeBob(s);
        swing::computePotential(s);
        swing::computeKinetic(s);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(lawsOfOneTick);

void windowTick(benchmark::State& state)
{
    platform::testing::FakePlatform fake;
    Form1 window(fake.platform());
    window.findChild<QTimer*>("Timer1")->stop();
    window.findChild<QCheckBox*>("gr1")->setChecked(state.range(0) != 0);
    window.findChild<QCheckBox*>("gr2")->setChecked(state.range(0) != 0);
    window.Start_Click();
    for (auto _ : state) {
        fake.clock.advance(0.001);
        if (!window.state().Running) // keep every tick inside a run
            window.Start_Click();
        window.Timer1_Timer();
    }
}
BENCHMARK(windowTick)->Arg(0)->Arg(1)->ArgName("graphs");

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
