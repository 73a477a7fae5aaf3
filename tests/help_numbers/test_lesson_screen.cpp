// What the lessons ask pupils to read off the screen, read off the screen: the
// main window runs on a manual clock, is paused as a pupil pauses it, and its
// graph is grabbed as a picture. The upper peaks of the red curve and the time
// ticks are found in the picture's pixels, and each peak's time is read against
// the ticks as a pupil reads it. Every number the help files and the guide mark
// data-screen must agree with that reading.

#include "forms/twips.h"
#include "tests/help_numbers/quoted_marks.h"
#include "tests/main_window/form_fixture.h"

#include <QHash>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <cmath>
#include <numbers>

namespace {

constexpr double Tick = 0.016; // s, the window's tick interval

// Where the first lesson pauses: at 80 cm after the 8th peak (14.35 s) and before
// the 9th (16.15 s); at 160 cm after the 6th (15.22 s), safely.
constexpr double PauseAt80 = 15.5;
constexpr double PauseAt160 = 16.0;

bool isDark(QRgb c)
{
    return qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100;
}

// The middles of the dark runs along one row or column of the picture, from
// `from` up to `to`, where pixelAt(i) is its i-th pixel.
template <typename PixelAt>
QList<double> darkRunMiddles(int from, int to, PixelAt pixelAt)
{
    QList<double> middles;
    for (int i = from; i < to;) {
        if (!isDark(pixelAt(i))) {
            ++i;
            continue;
        }
        int end = i;
        while (end < to && isDark(pixelAt(end)))
            ++end;
        middles << (i + end - 1) / 2.0;
        i = end;
    }
    return middles;
}

// What a pupil reads on the φ(t) graph of a run paused as a lesson pauses it.
struct GraphReading {
    int peaks = 0;             // upper peaks after the start
    int lowerPeaks = 0;        // lower peaks, to the left
    double lastPeak = 0;       // the last one's time read against the ticks, s
    double curveEnd = 0;       // the right end of the curve read against the ticks, s
    double secondsPerPixel = 0; // of the ticks near the end
    QList<double> heights;     // the upper peaks' heights read against the +10 and +20 ticks
    double degreesPerPixel = 0; // of those ticks
    QString problem;
};

// A lobe of the curve is where it stands more than lobeDegrees from the time axis.
GraphReading readGraph(int lengthCm, double pauseAt, int phi0 = 10, int tenthsOfB = 0, double lobeDegrees = 5)
{
    GraphReading reading;
    FormFixture f;
    f.setParameters(phi0, lengthCm);
    f.find<QScrollBar>("HScroll3")->setValue(tenthsOfB);
    f.chooseGraphs(true, false);
    f.window.Start_Click();
    while (f.window.runClock().elapsed() < pauseAt)
        f.tickAfter(Tick);
    f.window.Pause_Click();

    const PictureBox* box = f.box("Picture1");
    const QImage image = shown(box);
    const QPoint origin = box->innerOrigin();

    // The ticks stand below the time axis, from 900 to 990 twips down; at 970 the
    // row crosses the vertical axis (t = 0) and the 17 second ticks, nothing else dark.
    const int tickRow = origin.y() + forms::px(970);
    const QList<double> ticks = darkRunMiddles(0, image.width(), [&](int x) { return image.pixel(x, tickRow); });
    if (ticks.size() != 18) {
        reading.problem = QStringLiteral("found %1 ticks, not the axis and 17").arg(ticks.size());
        return reading;
    }
    const auto onTicks = [&ticks](double x) {
        int k = 0;
        while (k + 2 < ticks.size() && ticks[k + 1] < x)
            ++k;
        return k + (x - ticks[k]) / (ticks[k + 1] - ticks[k]);
    };
    reading.secondsPerPixel = 1 / (ticks[16] - ticks[15]);

    // The vertical ticks stick out left of the vertical axis, from 210 to 271
    // twips; a column there crosses them and the time axis, top to bottom:
    // +20, +10, the axis, −10, −20.
    const int tickColumn = origin.x() + forms::px(255);
    const QList<double> levels =
        darkRunMiddles(origin.y() + 16, image.height(), [&](int y) { return image.pixel(tickColumn, y); });
    if (levels.size() != 5) {
        reading.problem = QStringLiteral("found %1 vertical ticks and axis, not 5").arg(levels.size());
        return reading;
    }
    const double axisAt = levels[2], tenAt = levels[1], twentyAt = levels[0];
    const auto onVerticalTicks = [=](double y) {
        return y >= tenAt ? 10 * (axisAt - y) / (axisAt - tenAt) : 10 + 10 * (tenAt - y) / (tenAt - twentyAt);
    };
    reading.degreesPerPixel = 10 / (axisAt - tenAt);

    // The topmost red row of each column, and the columns of each upper lobe of
    // the curve.
    const double axisRow = origin.y() + 936 / 15.0;
    const double lobeEdge = lobeDegrees * 1872 / 60.0 / 15.0;
    QList<int> top(image.width(), -1);
    QList<bool> low(image.width(), false); // the curve stands 5° below the axis there
    int rightmost = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = origin.y() + 16; y < image.height(); ++y)
            if (isRed(image.pixel(x, y))) {
                if (top[x] < 0)
                    top[x] = y;
                if (y > axisRow + lobeEdge)
                    low[x] = true;
                rightmost = std::max(rightmost, x);
            }
    // The time labels stand over the curve just below the axis and may cut a lobe
    // in two: parts less than 8 pixels apart (a quarter of the shortest period)
    // are one lobe.
    int lastLow = -100;
    for (int x = 0; x < image.width(); ++x)
        if (low[x]) {
            reading.lowerPeaks += x - lastLow > 8 ? 1 : 0;
            lastLow = x;
        }
    QList<double> peaks;
    for (int x = 0; x < image.width();) {
        if (top[x] < 0 || top[x] > axisRow - lobeEdge) {
            ++x;
            continue;
        }
        int end = x;
        int highest = top[x];
        while (end < image.width() && top[end] >= 0 && top[end] <= axisRow - lobeEdge) {
            highest = std::min(highest, top[end]);
            ++end;
        }
        // The peak: the middle of the columns that reach the lobe's highest row.
        int first = -1, last = -1;
        for (int c = x; c < end; ++c)
            if (top[c] == highest) {
                if (first < 0)
                    first = c;
                last = c;
            }
        // Its height: the middle of the 3-pixel pen in that column, weighted by how
        // much red each pixel shows (the pen is drawn smooth, so its edges are pale).
        const int middle = (first + last) / 2;
        double weight = 0, sum = 0;
        for (int y = highest - 2; y <= highest + 5; ++y) {
            const QRgb c = image.pixel(middle, y);
            if (qRed(c) < 200)
                continue;
            const double red = 1 - std::min(qGreen(c), qBlue(c)) / 255.0;
            weight += red;
            sum += red * y;
        }
        reading.heights << onVerticalTicks(sum / weight);
        peaks << (first + last) / 2.0;
        x = end;
    }
    if (qEnvironmentVariableIsSet("LESSON_SCREEN_DUMP")) {
        image.save(QStringLiteral("/tmp/lesson_%1.png").arg(lengthCm));
        for (double p : peaks)
            qInfo("peak at x %g, on ticks %g", p, onTicks(p));
    }
    // The curve starts at its top, on the vertical axis, and its round pen end reaches
    // a little left of it: that is the start, not a peak.
    while (!peaks.isEmpty() && onTicks(peaks.first()) < 0.3) {
        peaks.removeFirst();
        reading.heights.removeFirst();
    }
    reading.peaks = int(peaks.size());
    if (peaks.isEmpty()) {
        reading.problem = QStringLiteral("no peaks found");
        return reading;
    }
    reading.lastPeak = onTicks(peaks.last());
    reading.curveEnd = onTicks(rightmost);
    return reading;
}

// The period readout of a run at 10°, one tick after Start.
QString periodReadout(int lengthCm)
{
    FormFixture f;
    f.setParameters(10, lengthCm);
    f.window.Start_Click();
    f.tickAfter(Tick);
    return f.find<QLineEdit>("Text3")->text();
}

// The energy panel at rest: the red bar's height against the frame and its grid
// bands, found in the picture (a column of the Ek half, where the blue bar is
// empty at rest, crosses the frame's edges and the nine grid lines; a column of
// the Ep half crosses the red bar).
struct BarReading {
    double ofFrame = 0; // the red bar's height over the frame's
    double inBands = 0; // the red bar's height in grid bands
    QString problem;
};

BarReading readBars(int phi0, int lengthCm)
{
    BarReading reading;
    FormFixture f;
    f.setParameters(phi0, lengthCm);
    const PictureBox* box = f.box("Picture2");
    const QImage image = shown(box);
    const QPoint origin = box->innerOrigin();
    const int ekColumn = origin.x() + forms::px(1030);
    const int epColumn = origin.x() + forms::px(450);
    // Between the headings above the frame and the values below it.
    QList<int> lines;
    for (int y = origin.y() + forms::px(200); y < origin.y() + forms::px(1660); ++y) {
        const QRgb c = image.pixel(ekColumn, y);
        const bool drawn = qRed(c) < 230 || qGreen(c) < 230 || qBlue(c) < 230;
        if (drawn && (lines.isEmpty() || lines.last() < y - 1))
            lines << y;
        else if (drawn)
            lines.last() = y; // a line two pixels thick counts once, at its lower row
    }
    if (lines.size() != 11) {
        reading.problem = QStringLiteral("found %1 lines across the frame, not 11").arg(lines.size());
        return reading;
    }
    // From its first red row to its last: the grid lines cross the bar.
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        if (isRed(image.pixel(epColumn, y))) {
            if (first < 0)
                first = y;
            last = y;
        }
    const int red = first < 0 ? 0 : last + 1 - first;
    const double frame = lines.last() - lines.first();
    reading.ofFrame = red / frame;
    reading.inBands = red / (frame / 10);
    return reading;
}

// The first deflection readout of a run at 10° and 80 cm, one tick after Start.
QString firstReadout()
{
    FormFixture f;
    f.window.Start_Click();
    f.tickAfter(Tick);
    return f.find<QLineEdit>("Text4")->text();
}

struct Seen {
    double value;
    double within; // how far a quoted number may stand from it beyond its own rounding
    QString text = {}; // for a readout: its text, which a quote must match exactly
};

} // namespace

class LessonScreenTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void graphAgreesWithTheLaws_data();
    void graphAgreesWithTheLaws();
    void markedNumbersAreWhatTheScreenShows_data();
    void markedNumbersAreWhatTheScreenShows();

private:
    GraphReading at80, at160;
    QHash<QString, Seen> seen;
};

void LessonScreenTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    at80 = readGraph(80, PauseAt80);
    at160 = readGraph(160, PauseAt160);
    QVERIFY2(at80.problem.isEmpty(), qPrintable(at80.problem));
    QVERIFY2(at160.problem.isEmpty(), qPrintable(at160.problem));
    // The second lesson: 20°, 160 cm, paused after the third peak, with b = 0.5 and 1 kg/s.
    const GraphReading damped05 = readGraph(160, 8.0, 20, 5, 1);
    const GraphReading damped1 = readGraph(160, 8.0, 20, 10, 1);
    QVERIFY2(damped05.problem.isEmpty(), qPrintable(damped05.problem));
    QVERIFY2(damped1.problem.isEmpty(), qPrintable(damped1.problem));
    QVERIFY2(damped05.heights.size() >= 3 && damped1.heights.size() >= 3, "fewer than 3 peaks by 8 s");
    const double degree = damped05.degreesPerPixel; // a height read off the picture is good to about a pixel
    for (int k = 0; k < 3; ++k) {
        seen.insert(QStringLiteral("peak_on_ticks_20_l160_b0_5_k%1").arg(k + 1), {damped05.heights[k], degree});
        seen.insert(QStringLiteral("peak_on_ticks_20_l160_b1_k%1").arg(k + 1), {damped1.heights[k], degree});
    }
    // Where the «10» tick stands in the curves' own units: a peak of known height,
    // (180/π)·sin 10° at b = 0, against its reading. The v curve shares the scale:
    // ten of its units are 1 m/s.
    const double knownPeak = 180 / std::numbers::pi * std::sin(10 * std::numbers::pi / 180);
    const double tenTick = 10 * knownPeak / at80.heights.last();
    const double share = at80.degreesPerPixel / at80.heights.last(); // of a pixel in the reading
    seen.insert(QStringLiteral("ten_tick_in_units"), {tenTick, tenTick * share});
    seen.insert(QStringLiteral("ten_tick_v_m_per_s"), {tenTick / 10, tenTick / 10 * share});
    seen.insert(QStringLiteral("peak_height_excess_percent"), {(10 / tenTick - 1) * 100, 100 * share});

    // A time read off the picture is good to about a pixel.
    const double pixel = at80.secondsPerPixel;
    seen.insert(QStringLiteral("maxima_l80"), {double(at80.peaks), 0});
    seen.insert(QStringLiteral("maxima_l160"), {double(at160.peaks), 0});
    seen.insert(QStringLiteral("lower_maxima_l80"), {double(at80.lowerPeaks), 0});
    seen.insert(QStringLiteral("all_maxima_l80"), {double(at80.peaks + at80.lowerPeaks), 0});
    seen.insert(QStringLiteral("readout_period_l99"), {0, 0, periodReadout(99)});
    seen.insert(QStringLiteral("readout_period_l120"), {0, 0, periodReadout(120)});
    const BarReading full = readBars(20, 160);
    const BarReading small = readBars(10, 80);
    QVERIFY2(full.problem.isEmpty(), qPrintable(full.problem));
    QVERIFY2(small.problem.isEmpty(), qPrintable(small.problem));
    // A bar's height is good to a pixel of the frame's 89.
    seen.insert(QStringLiteral("energy_bar_fill_percent_20_l160"), {full.ofFrame * 100, 100 / 88.0});
    seen.insert(QStringLiteral("energy_bar_in_bands_10_l80"), {small.inBands, 10 / 88.0});
    seen.insert(QStringLiteral("last_maximum_on_ticks_l80"), {at80.lastPeak, pixel});
    seen.insert(QStringLiteral("last_maximum_on_ticks_l160"), {at160.lastPeak, pixel});
    seen.insert(QStringLiteral("period_on_ticks_l80"), {at80.lastPeak / at80.peaks, pixel / at80.peaks});
    seen.insert(QStringLiteral("period_on_ticks_l160"), {at160.lastPeak / at160.peaks, pixel / at160.peaks});
    seen.insert(QStringLiteral("curve_end_on_ticks_at_15_5"), {at80.curveEnd, pixel});
    // How far the ticks lag behind the curve's own time at its last peak at 160 cm,
    // which the laws put at 6 periods of 2π√(L/g).
    const double truePeak = 6 * 2 * std::numbers::pi * std::sqrt(1.60 / 9.81);
    seen.insert(QStringLiteral("ticks_lag_s_l160"), {truePeak - at160.lastPeak, pixel});
    seen.insert(QStringLiteral("ticks_lag_percent_l160"),
                {(truePeak - at160.lastPeak) / truePeak * 100, pixel / truePeak * 100});
    bool ok = false;
    const double first = QLocale().toDouble(firstReadout(), &ok);
    QVERIFY2(ok, qPrintable(firstReadout()));
    seen.insert(QStringLiteral("first_readout_10_l80"), {first, 0});
    if (qEnvironmentVariableIsSet("LESSON_SCREEN_DUMP"))
        for (auto it = seen.cbegin(); it != seen.cend(); ++it)
            qInfo("%s = %g ± %g %s", qPrintable(it.key()), it->value, it->within, qPrintable(it->text));
}

void LessonScreenTest::graphAgreesWithTheLaws_data()
{
    QTest::addColumn<int>("lengthCm");
    QTest::addColumn<double>("pauseAt");
    QTest::addColumn<int>("peaks");
    QTest::addColumn<double>("lastPeak");
    // b = 0: φ ∝ cos(2πt/T), T = 2π√(L/g); the upper peaks come at whole periods.
    const auto period = [](double cm) { return 2 * std::numbers::pi * std::sqrt(cm / 100 / 9.81); };
    QTest::newRow("80 cm") << 80 << PauseAt80 << int(PauseAt80 / period(80))
                           << std::floor(PauseAt80 / period(80)) * period(80);
    QTest::newRow("160 cm") << 160 << PauseAt160 << int(PauseAt160 / period(160))
                            << std::floor(PauseAt160 / period(160)) * period(160);
}

// The picture itself: as many peaks as the laws give, and the last one where the
// laws put it, seen through the ticks. The ticks stand 271 twips a second from the
// axis, the curve's scale spreads 20 s over the box's inner width: a time t on the
// curve stands at the ticks' (t + 1)·w/20/(271/15) − 1, w the inner width in pixels.
void LessonScreenTest::graphAgreesWithTheLaws()
{
    QFETCH(int, lengthCm);
    QFETCH(double, pauseAt);
    QFETCH(int, peaks);
    QFETCH(double, lastPeak);
    const GraphReading& reading = lengthCm == 80 ? at80 : at160;
    QCOMPARE(reading.peaks, peaks);
    // The lower peaks come half a period later: one more than the upper ones when
    // the pause falls after the next of them.
    const double period = lastPeak / peaks;
    QCOMPARE(reading.lowerPeaks, int(std::floor(pauseAt / period + 0.5)));
    FormFixture f;
    const double inner = f.box("Picture1")->contentsRect().width();
    const double expected = (lastPeak + 1) * inner / 20 / (271 / 15.0) - 1;
    QVERIFY2(std::abs(reading.lastPeak - expected) <= 1.5 * reading.secondsPerPixel,
             qPrintable(QStringLiteral("last peak read at %1 on the ticks, the laws put it at %2")
                            .arg(reading.lastPeak)
                            .arg(expected)));
    // And the ticks read less than the curve's own time, by more than a pixel.
    QVERIFY(reading.lastPeak < lastPeak - 2 * reading.secondsPerPixel);
}

void LessonScreenTest::markedNumbersAreWhatTheScreenShows_data()
{
    quoted::addMarkRows(QStringLiteral("data-screen"), 8);
}

void LessonScreenTest::markedNumbersAreWhatTheScreenShows()
{
    QFETCH(QString, key);
    QFETCH(QString, quoted);
    QVERIFY2(seen.contains(key), qPrintable(QStringLiteral("nothing on the screen is called %1").arg(key)));
    double value = 0;
    int decimals = 0;
    QVERIFY2(quoted::readQuoted(quoted, value, decimals), qPrintable(quoted));
    const Seen s = seen.value(key);
    if (!s.text.isNull()) {
        QCOMPARE(quoted, s.text);
        return;
    }
    const double allowed = 0.5 * std::pow(10.0, -decimals) + s.within;
    QVERIFY2(std::abs(s.value - value) <= allowed * (1 + 1e-9),
             qPrintable(QStringLiteral("the text says %1, the screen shows %2").arg(quoted).arg(s.value, 0, 'f', 4)));
}

QTEST_MAIN(LessonScreenTest)
#include "test_lesson_screen.moc"
