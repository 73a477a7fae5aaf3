/*
 * Checks the swing's physics as laws and not only as single values: energy stays constant without
 * damping and decays exponentially with it, the speed peaks at A·ω, and the period follows from
 * the length. Each test builds a parameter set, takes a snapshot from it either through tickAt for
 * a moment of a run or through atRest, and compares. Rounded reference values go through agrees,
 * identities through a tight absolute tolerance.
 */
#include "swing_model/snapshot.h"

#include <QTest>
#include <cmath>

using namespace swing;

namespace {

// True when actual agrees with expected to the given number of significant digits.
bool agrees(double actual, double expected, int digits = 3)
{
    // One unit in the last significant digit: for 0.139 the leading digit is at 10^−1, so with 3
    // digits the unit is 10^−3 and the result may be off by 0.0005. An expected value of 0 makes
    // the unit 0, and only an exact match passes.
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(expected))) - (digits - 1));
    return std::fabs(actual - expected) <= 0.5 * unit;
}

// One tick's step at run time t, as the clock gives it for a run started at 100 s.
Snapshot tickAt(const Parameters& p, double t)
{
    // Going through elapsed brings the clock's subtraction into the test, so the model gets its
    // time the way a run supplies it.
    return at(p, elapsed(100.0 + t, 100.0));
}

} // namespace

// A macro and not a function, because QVERIFY2 returns from the function it stands in and so has
// to end the test itself. actual and expected appear twice, so pass expressions without side
// effects.
#define VERIFY_AGREES(actual, expected) \
    QVERIFY2(agrees(actual, expected), qPrintable(QString("%1 vs %2").arg(actual, 0, 'g', 10).arg(expected)))

class SwingLawsTest : public QObject {
    Q_OBJECT
private slots:
    void periods_data();
    void periods();
    void dampedExample();
    void energiesAtLoad();
    void undampedEnergyIsConserved();
    void dampedEnergyDecays();
    void deflectionAtStart_data();
    void deflectionAtStart();
    void speedNeverExceedsAOmega_data();
    void speedNeverExceedsAOmega();
    void restPositions();
};

void SwingLawsTest::periods_data()
{
    QTest::addColumn<double>("lengthCm");
    QTest::addColumn<double>("period");
    QTest::newRow("80 cm") << 80.0 << 1.79;
    QTest::newRow("120 cm") << 120.0 << 2.20;
    QTest::newRow("160 cm") << 160.0 << 2.54;
}

void SwingLawsTest::periods()
{
    QFETCH(double, lengthCm);
    QFETCH(double, period);
    const Parameters s = parameters(10, lengthCm, 0);
    VERIFY_AGREES(s.Period, period);
    // Ties the two fields together: ω = √(g/L) and T = 2π√(L/g) must use the same g and L, or the
    // product is not 2π.
    QVERIFY(std::fabs(s.Omega * s.Period - 2 * M_PI) < 1e-12);
}

void SwingLawsTest::dampedExample()
{
    // φ0 = 10°, 80 cm, b = 0.5 kg/s, t = 0.5 s.
    const Parameters p = parameters(10, 80, 0.5);
    VERIFY_AGREES(p.Omega, 3.50);
    VERIFY_AGREES(p.Amplitude, 0.139);
    // Here 1 + b·t = 1.25 divides displacement and velocity, while the energies shrink by
    // e^(−0.25) ≈ 0.779.
    const Snapshot s = tickAt(p, 0.5);
    // This is ω times the displacement: 3.50 · (−0.0199) = −0.0697.
    VERIFY_AGREES(s.OmegaX, -0.0697);
    VERIFY_AGREES(s.Velocity, -0.383);
    VERIFY_AGREES(s.Alpha, 91.4);
    // A closer check than the line above: three digits of 1.43 allow 0.005°, three digits of 91.4
    // allow 0.05°.
    VERIFY_AGREES(90 - s.Alpha, -1.43);
    VERIFY_AGREES(s.bob.X - PivotX, -19.9);
    VERIFY_AGREES(s.bob.Y - PivotY, 800);
    VERIFY_AGREES(s.EPot, 241e-6);
    VERIFY_AGREES(s.EKin, 7.27e-3);
}

void SwingLawsTest::energiesAtLoad()
{
    // At rest before a run: all the energy is potential.
    const Snapshot s = atRest(parameters(10, 80, 0));
    VERIFY_AGREES(s.EPot, 9.65e-3);
    QCOMPARE(s.EKin, 0.0);
}

void SwingLawsTest::undampedEnergyIsConserved()
{
    const Parameters p = parameters(20, 160, 0);
    const double start = 0.5 * p.Amplitude * p.Amplitude;
    for (double t : {0.0, 0.3, 1.1, 4.7, 9.2, 16.99}) {
        const Snapshot s = tickAt(p, t);
        QVERIFY(std::fabs(s.EPot + s.EKin - start) < 1e-12);
        // The potential part is (A·cos ωt)²/2, independently of how the law is grouped.
        const double x = p.Amplitude * std::cos(p.Omega * static_cast<float>(t));
        // x uses the time as a float, like the step. The float nearest 4.7 is off by about 2e-7 s,
        // which moves the energy by about 7e-8, far more than the tolerance.
        QVERIFY(std::fabs(s.EPot - x * x / 2) < 1e-12);
    }
}

void SwingLawsTest::dampedEnergyDecays()
{
    const Parameters p = parameters(15, 120, 2.0);
    const double start = 0.5 * p.Amplitude * p.Amplitude;
    const Snapshot s = tickAt(p, 3.0);
    // b·t = 2 · 3 = 6, whatever the phase of the swing at that moment, since the cosine and sine
    // parts add up to the whole.
    QVERIFY(std::fabs(s.EPot + s.EKin - start * std::exp(-6.0)) < 1e-12);
}

void SwingLawsTest::deflectionAtStart_data()
{
    QTest::addColumn<double>("phi0");
    QTest::addColumn<double>("deflection");
    QTest::newRow("10°") << 10.0 << 9.95;
    QTest::newRow("15°") << 15.0 << 14.8;
    QTest::newRow("20°") << 20.0 << 19.6;
}

void SwingLawsTest::deflectionAtStart()
{
    QFETCH(double, phi0);
    QFETCH(double, deflection);
    // At t = 0 neither the length nor the damping matters: the deflection is sin φ0 in degrees,
    // for 20° 0.34202 · 57.2958 = 19.6.
    const Snapshot s = tickAt(parameters(phi0, 100, 1.0), 0);
    VERIFY_AGREES(90 - s.Alpha, deflection);
    QCOMPARE(s.Velocity, 0.0);
}

void SwingLawsTest::speedNeverExceedsAOmega_data()
{
    QTest::addColumn<double>("phi0");
    QTest::addColumn<double>("lengthCm");
    QTest::addColumn<double>("topSpeed");
    QTest::newRow("10°, 80 cm") << 10.0 << 80.0 << 0.486;
    // A·ω = 0.54723 · 2.47614 = 1.35502, which rounds to 1.36.
    QTest::newRow("20°, 160 cm") << 20.0 << 160.0 << 1.36;
}

void SwingLawsTest::speedNeverExceedsAOmega()
{
    QFETCH(double, phi0);
    QFETCH(double, lengthCm);
    QFETCH(double, topSpeed);
    const Parameters p = parameters(phi0, lengthCm, 0);
    double fastest = 0;
    // The largest sample has to come very near the true peak, since 1.355 is the least that agrees
    // with 1.36. Small steps over the full 17 s pass many peaks, so some sample falls close enough
    // to one.
    for (int ms = 0; ms <= 17000; ms += 7) {
        const Snapshot s = tickAt(p, ms / 1000.0);
        fastest = std::max(fastest, std::fabs(s.Velocity));
    }
    VERIFY_AGREES(fastest, topSpeed);
}

void SwingLawsTest::restPositions()
{
    // At load: 10°, 80 cm.
    const Bob load = atRest(parameters(10, 80, 0)).bob;
    QCOMPARE(std::lround(load.X - PivotX), 139L);
    QCOMPARE(std::lround(load.Y - PivotY), 788L);

    // φ0 = 20°, 160 cm: the bob rests about 547 right of the pivot, both ways of placing it.
    const Bob fromBox = restingBob(20, lengthMM(160));
    // AlphaRad is the angle from the horizontal, 90° − 20° = 70°, in radians.
    QCOMPARE(fromBox.AlphaRad, 70 * (Pi / 180));
    QCOMPARE(std::lround(fromBox.X - PivotX), 547L);
    const Snapshot s = atRest(parameters(20, 160, 0));
    QCOMPARE(s.Alpha, 70.0);
    // restingBob takes the angle and a length in millimetres directly, atRest goes through a
    // parameter set in centimetres. Both must place the bob at the same point, or it would jump
    // when one takes over from the other.
    QCOMPARE(s.bob.X, fromBox.X);
    QCOMPARE(s.bob.Y, fromBox.Y);
}

QTEST_APPLESS_MAIN(SwingLawsTest)
#include "test_swing_laws.moc"
