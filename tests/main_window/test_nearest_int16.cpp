/*
 * Checks nearestInt16 against tables of values and expected results. Qt Test runs each test slot
 * once per row of the _data slot with the same name, and the slot fetches that row's columns by
 * name. One pair covers values that round into the 16-bit range, halves going to the even
 * neighbour; the other covers values past its ends, infinities and NaN.
 */
#include "main_window/nearest_int16.h"

#include <QTest>
#include <cfenv>
#include <limits>

class NearestInt16Test : public QObject {
    Q_OBJECT
private slots:
    void inRange_data();
    void inRange();
    void beyondRange_data();
    void beyondRange();
};

void NearestInt16Test::inRange_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("37.5 up to even") << 37.5 << 38;
    QTest::newRow("36.5 down to even") << 36.5 << 36;
    QTest::newRow("12.5") << 12.5 << 12;
    QTest::newRow("13.5") << 13.5 << 14;
    QTest::newRow("0.5") << 0.5 << 0;
    QTest::newRow("1.5") << 1.5 << 2;
    QTest::newRow("just below half") << 2.4999 << 2;
    QTest::newRow("just above half") << 2.5001 << 3;
    QTest::newRow("start energy 9.65 mJ") << 9.649 << 10;
    QTest::newRow("largest energy") << 149.73 << 150;
    QTest::newRow("zero") << 0.0 << 0;
    QTest::newRow("-0.5") << -0.5 << 0;
    QTest::newRow("-1.5") << -1.5 << -2;
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("-2.6") << -2.6 << -3;
    // 32767.4 lies above the largest 16-bit value but still rounds down to it.
    QTest::newRow("top of range") << 32767.4 << 32767;
    QTest::newRow("bottom of range") << -32768.4 << -32768;
}

void NearestInt16Test::inRange()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(int(nearestInt16(value)), expected);

    // The rule holds whatever rounding mode the floating-point unit is in.
    const int saved = std::fegetround();
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        const int rounded = nearestInt16(value);
        // The mode goes back before the comparison, because a failing QCOMPARE returns from the
        // slot at once and would leave later tests in the wrong mode.
        std::fesetround(saved);
        QCOMPARE(rounded, expected);
    }
}

void NearestInt16Test::beyondRange_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    // Half to even alone would give 32768, one too many, so the result has to be held at 32767.
    QTest::newRow("half above the top") << 32767.5 << 32767;
    QTest::newRow("far above") << 1e9 << 32767;
    // Here the even neighbour is -32768 itself, the last value in range.
    QTest::newRow("half below the bottom") << -32768.5 << -32768;
    QTest::newRow("far below") << -1e9 << -32768;
    QTest::newRow("+inf") << std::numeric_limits<double>::infinity() << 32767;
    QTest::newRow("-inf") << -std::numeric_limits<double>::infinity() << -32768;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0;
}

void NearestInt16Test::beyondRange()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(int(nearestInt16(value)), expected);
}

QTEST_MAIN(NearestInt16Test)
#include "test_nearest_int16.moc"
