// The model step and the run clock against values worked out by hand from the
// physics of the swing: T = 2π√(L/g), x(t) = A·cos(ωt)/(1 + b·t) with
// A = L·sin φ0 and ω = √(g/L), φ = x/L in degrees, Ep + Ek = e^(−b·t)·A²/2
// and Ep = e^(−b·t)·(A·cos ωt)²/2, the bob at L·sin φ right of the pivot.
#include "swing_model/run_clock.h"
#include "swing_model/snapshot.h"

#include <QTest>
#include <cmath>

using namespace swing;

// Three table-driven tests: at checks the state at a moment of a run, atRest the state outside a
// run, and runClock the times and flags after a list of clock steps. The model tests compare with
// a tolerance because the expected values are rounded decimals, while the clock's times must match
// as floats.
class ModelStepTest : public QObject {
    Q_OBJECT
private slots:
    void at_data();
    void at();
    void atRest_data();
    void atRest();
    void runClock_data();
    void runClock();
};

void ModelStepTest::at_data()
{
    // Each row gives the settings and the time first, then the expected state. Velocity is
    // −A·ω·sin(ωt)/(1 + b·t), so it is negative while the bob moves left.
    QTest::addColumn<double>("phi0");     // °
    QTest::addColumn<double>("lengthCm");
    QTest::addColumn<double>("damping");  // kg/s
    QTest::addColumn<double>("t");        // s
    QTest::addColumn<double>("period");   // s
    QTest::addColumn<double>("phi");      // °
    QTest::addColumn<double>("velocity"); // m/s
    QTest::addColumn<double>("energy");   // Ep + Ek, J
    QTest::addColumn<double>("potential"); // Ep, J
    QTest::addColumn<double>("bobRight"); // of the pivot, mm

    // The start angle is 9.949° and not 10°, because φ is x/L turned into degrees: sin 10° =
    // 0.173648, times 180/π gives 9.949308. The bob is placed by that angle, 800 · sin 9.949° =
    // 138.221 mm.
    QTest::newRow("10°, 80 cm, at the start") << 10.0 << 80.0 << 0.0 << 0.0 << 1.79428 << 9.949308 << 0.0
                                               << 0.00964918 << 0.00964918 << 138.221;
    // At T/4 the cosine is 0, so the bob passes under the pivot with no potential energy and its
    // full speed A·ω = 0.138919 · 3.50178 = 0.486463.
    QTest::newRow("10°, 80 cm, a quarter period in") << 10.0 << 80.0 << 0.0 << 0.448570 << 1.79428 << 0.0
                                                      << -0.486463 << 0.00964918 << 0.0 << 0.0;
    QTest::newRow("20°, 160 cm, 1 s in") << 20.0 << 160.0 << 0.0 << 1.0 << 2.5375 << -15.415144 << -0.836615
                                         << 0.14973156 << 0.09265308 << -425.297;
    // Displacement and energy fade by different laws. With b·t = 2 the displacement is divided by
    // 3, while the energy is multiplied by e^−2: 0.04823085 · 0.135335 = 0.00652734.
    QTest::newRow("15°, 120 cm, b = 2, 1 s in") << 15.0 << 120.0 << 2.0 << 1.0 << 2.19754 << -4.747286
                                                << -0.082484 << 0.00652734 << 0.00602049 << -99.313;
    // At T/2 the cosine is −1 and the divisor 1 + 0.5 · 0.89714 = 1.44857, so φ = −9.949308 /
    // 1.44857 = −6.868. The speed is 0 there, and the whole energy is potential.
    QTest::newRow("10°, 80 cm, b = 0.5, half a period in") << 10.0 << 80.0 << 0.5 << 0.897140 << 1.79428
                                                           << -6.868364 << 0.0 << 0.00616139 << 0.00616139
                                                           << -95.671;
}

void ModelStepTest::at()
{
    QFETCH(double, phi0);
    QFETCH(double, lengthCm);
    QFETCH(double, damping);
    QFETCH(double, t);
    const Parameters p = parameters(phi0, lengthCm, damping);
    // The swing:: is needed, as inside this method a plain at would name the test slot. Run time
    // is a float, so the row's t is narrowed both here and in the comparison below.
    const Snapshot s = swing::at(p, static_cast<float>(t));

    QCOMPARE(s.ElapsedT, static_cast<float>(t));
    QFETCH(double, period);
    QVERIFY2(std::fabs(s.Period - period) < 5e-5, qPrintable(QString::number(s.Period, 'g', 10)));
    QCOMPARE(p.Period, s.Period); // worked out with the set, not by the step
    QFETCH(double, phi);
    // The rows give t to six decimals, so the quarter and half periods are missed by less than a
    // microsecond. The tolerances here and below leave room for that.
    QVERIFY2(std::fabs(s.Phi - phi) < 1e-3, qPrintable(QString::number(s.Phi, 'g', 10)));
    // Alpha is measured from the horizontal and Phi from the vertical, so a bob hanging straight
    // down has Alpha 90 and Phi 0.
    QCOMPARE(s.Phi, 90 - s.Alpha);
    QFETCH(double, velocity);
    QVERIFY2(std::fabs(s.Velocity - velocity) < 2e-6, qPrintable(QString::number(s.Velocity, 'g', 10)));
    QFETCH(double, energy);
    QVERIFY2(std::fabs(s.EPot + s.EKin - energy) < 1e-8, qPrintable(QString::number(s.EPot + s.EKin, 'g', 10)));
    QFETCH(double, potential);
    QVERIFY2(std::fabs(s.EPot - potential) < 1e-8, qPrintable(QString::number(s.EPot, 'g', 10)));
    QVERIFY(s.EKin >= 0);
    QFETCH(double, bobRight);
    // Row and bob are both in millimetres, with X growing to the right of the pivot, so a bob on
    // the left gives a negative number.
    QVERIFY2(std::fabs(s.bob.X - PivotX - bobRight) < 0.01, qPrintable(QString::number(s.bob.X, 'g', 10)));
    // The string keeps its length wherever the bob is.
    QVERIFY(std::fabs(std::hypot(s.bob.X - PivotX, s.bob.Y - PivotY) - 10 * lengthCm) < 1e-9);
}

void ModelStepTest::atRest_data()
{
    QTest::addColumn<double>("phi0");
    QTest::addColumn<double>("lengthCm");
    QTest::addColumn<double>("right"); // of the pivot, mm
    QTest::addColumn<double>("below");
    QTest::addColumn<double>("energy"); // A²/2, J

    // Here the bob stands at the full 10°: 800 · sin 10° = 138.919 right and 800 · cos 10° =
    // 787.846 below. The first row of at_data has 138.221 for the same settings, so the two states
    // must not be swapped.
    QTest::newRow("10°, 80 cm, as loaded") << 10.0 << 80.0 << 138.919 << 787.846 << 0.00964918;
    QTest::newRow("15°, 120 cm") << 15.0 << 120.0 << 310.583 << 1159.111 << 0.04823085;
    QTest::newRow("20°, 160 cm") << 20.0 << 160.0 << 547.232 << 1503.508 << 0.14973156;
}

// Before and after a run the string stands at φ0 itself, the energy all potential.
void ModelStepTest::atRest()
{
    QFETCH(double, phi0);
    QFETCH(double, lengthCm);
    QFETCH(double, right);
    QFETCH(double, below);
    QFETCH(double, energy);
    // The damping of 1.5 must leave no trace, as no run time has passed: the expected energy is
    // the undamped A²/2.
    const Snapshot s = swing::atRest(parameters(phi0, lengthCm, 1.5));
    QCOMPARE(s.ElapsedT, 0.0f);
    QVERIFY(std::fabs(s.Phi - phi0) < 1e-12);
    QVERIFY(std::fabs(s.bob.X - PivotX - right) < 1e-3);
    QVERIFY(std::fabs(s.bob.Y - PivotY - below) < 1e-3);
    QVERIFY(std::fabs(s.EPot - energy) < 1e-8);
    QCOMPARE(s.EKin, 0.0);
}

void ModelStepTest::runClock_data()
{
    // Steps "start s", "pause s", "resume s", "tick s" and "stop", with the clock's time in seconds.
    QTest::addColumn<QStringList>("steps");
    // The times in the rows are binary fractions such as 0.25 and 0.9375, which floats and doubles
    // hold exactly, so no rounding blurs the result.
    QTest::addColumn<float>("elapsed");
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<bool>("overLimit");

    QTest::newRow("idle") << QStringList{} << 0.0f << false << false << false;
    QTest::newRow("a run") << QStringList{"start 100", "tick 103.25"} << 3.25f << true << false << false;
    // The pause lasts 106.5 − 101.5 = 5 s, so the tick gives 107.75 − 100 − 5 = 2.75. The start
    // time alone would give 7.75.
    QTest::newRow("a pause is cut out") << QStringList{"start 100", "tick 101", "pause 101.5", "resume 106.5",
                                                       "tick 107.75"}
                                        << 2.75f << true << false << false;
    // While paused, the clock shows the time of the last tick, 1 s, and not the 1.5 s at which the
    // pause began. It also still counts as running.
    QTest::newRow("paused") << QStringList{"start 100", "tick 101", "pause 101.5"} << 1.0f << true << true
                            << false;
    // The pauses of 2, 3 and 4.5 s must be summed, not replaced by the latest: 13.5 − 9.5 = 4.
    QTest::newRow("several pauses add up")
        << QStringList{"start 0", "pause 1", "resume 3", "pause 4", "resume 7", "pause 8", "resume 12.5", "tick 13.5"}
        << 4.0f << true << false << false;
    QTest::newRow("just before 17 s") << QStringList{"start 50", "tick 66.9375"} << 16.9375f << true << false
                                      << false;
    // The limit includes 17 s itself, while 16.9375 in the row above is still under it.
    QTest::newRow("17 s") << QStringList{"start 50", "tick 67"} << 17.0f << true << false << true;
    // The limit counts running time: 22 s after the start, 5 of them paused, is exactly 17.
    QTest::newRow("17 s of running after a pause")
        << QStringList{"start 0", "pause 10", "resume 15", "tick 21.9375", "tick 22"} << 17.0f << true << false
        << true;
    QTest::newRow("stopped") << QStringList{"start 100", "tick 105", "stop"} << 0.0f << false << false << false;
    // Stopping has to clear the pause as well as the time, or the next run would begin paused.
    QTest::newRow("stopped while paused") << QStringList{"start 100", "tick 102", "pause 102", "stop"} << 0.0f
                                          << false << false << false;
    // A new start measures from its own time and takes nothing over from the run before: 200.5 −
    // 200 = 0.5.
    QTest::newRow("started again") << QStringList{"start 100", "tick 105", "stop", "start 200", "tick 200.5"}
                                   << 0.5f << true << false << false;
}

void ModelStepTest::runClock()
{
    QFETCH(QStringList, steps);
    RunClock clock;
    for (const QString& step : steps) {
        const QStringList words = step.split(' ');
        // "stop" has no second word. value(1) then gives an empty string, which reads as 0, where
        // words[1] would be out of range.
        const double now = words.value(1).toDouble();
        if (words[0] == "start")
            clock.start(now);
        else if (words[0] == "pause")
            clock.pause(now);
        else if (words[0] == "resume")
            clock.resume(now);
        else if (words[0] == "tick")
            clock.tick(now);
        else if (words[0] == "stop")
            clock.stop();
        else
            QFAIL(qPrintable(step));
    }
    // QTEST fetches the named column and compares it with the clock. The checks come after the
    // last step, so a row sees only the final state.
    QTEST(clock.elapsed(), "elapsed");
    QTEST(clock.running(), "running");
    QTEST(clock.paused(), "paused");
    QTEST(clock.overLimit(), "overLimit");
}

QTEST_APPLESS_MAIN(ModelStepTest)
#include "test_model_step.moc"
