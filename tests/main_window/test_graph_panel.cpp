#include "forms/twips.h"
#include "tests/main_window/form_fixture.h"

#include <QTest>
#include <cmath>
#include <initializer_list>

namespace {

const QColor Red(255, 0, 0);
const QColor Green(0, 128, 0);

// Rows of the plot area below the two captions at the top of the box.
constexpr int BelowCaptions = 16;

// A segment of a curve, in the graph's units: t in seconds, the string angle
// 90 − φ in degrees for the red curve, −10 v in units of 0.1 m/s for the green one.
struct Segment {
    QColor colour;
    float t1, y1, t2, y2;
};

// The graph panel of a fresh window with these segments drawn on it by hand,
// 3 pixels wide, in the graph's scales: t from −1 s at the left edge to 19 s
// at the right, the angle from 60° at the top to 120° at the bottom, the
// velocity from −30 to 30 units.
QImage graphsWith(std::initializer_list<Segment> segments)
{
    FormFixture reference;
    PictureBox* box = reference.box("Picture1");
    for (const Segment& segment : segments) {
        box->setScale(-1, segment.colour == Red ? 60 : -30, 20, 60);
        box->setDrawWidth(3);
        box->drawLine(segment.t1, segment.y1, segment.t2, segment.y2, segment.colour);
    }
    return shown(box);
}

// The same picture but for the last shade of antialiasing: the expected
// values are known to a thousandth of a unit, a few thousandths of a pixel.
bool looksAlike(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 8 || std::abs(qGreen(p) - qGreen(q)) > 8
                || std::abs(qBlue(p) - qBlue(q)) > 8)
                return false;
        }
    return true;
}

// Pixels of the plot area, below the captions, that pass the test.
int countBelowCaptions(const PictureBox* box, bool (*test)(QRgb))
{
    const QImage image = shown(box);
    int count = 0;
    for (int y = box->innerOrigin().y() + BelowCaptions; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += test(image.pixel(x, y)) ? 1 : 0;
    return count;
}

// 10°, 80 cm: the first samples of a run.
const Segment FirstVelocity{Green, 0, 0, 0.05f, 0.8474f}; // v(0.05 s) = −0.0847 m/s
const Segment SecondVelocity{Green, 0.05f, 0.8474f, 0.10f, 1.6689f};
const Segment FirstAngle{Red, 0.05f, 80.2028f, 0.10f, 80.6545f}; // 90 − φ at 0.05 s and 0.10 s

} // namespace

class GraphPanelTest : public QObject {
    Q_OBJECT
private slots:
    void firstTicksWithBothCurves();
    void firstTickAtTimeZero();
    void onlyTheVelocityCurve();
    void nothingWithNeitherBox();
    void blankAfterAStop();
    void automaticStopClearsAfterDrawing();
    void curvesFollowTheFixedAxes();
    void curvesSurviveARepaint();
    void velocityScale();
};

void GraphPanelTest::firstTicksWithBothCurves()
{
    FormFixture f;
    const PictureBox* graphs = f.box("Picture1");
    f.chooseGraphs(true, true);
    f.window.Start_Click();

    // The v curve starts at the origin; the φ curve needs a second sample.
    f.tickAfter(0.05);
    QVERIFY(looksAlike(shown(graphs), graphsWith({FirstVelocity})));
    QVERIFY(!looksAlike(shown(graphs), graphsWith({})));

    f.tickAfter(0.05);
    QVERIFY(looksAlike(shown(graphs), graphsWith({FirstVelocity, FirstAngle, SecondVelocity})));
}

void GraphPanelTest::firstTickAtTimeZero()
{
    FormFixture f;
    const PictureBox* graphs = f.box("Picture1");
    f.chooseGraphs(true, true);
    f.window.Start_Click();

    f.tickAfter(0); // t = 0 exactly: the φ pen keeps its 0 time
    QCOMPARE(f.window.graphPanel().pens().PrevPhiT, 0.0);
    f.tickAfter(0.05);
    QCOMPARE(countBelowCaptions(graphs, isRed), 0);
    f.tickAfter(0.05);
    // The φ curve starts at its 0.05 s sample, the v curve with a dot at the origin.
    QVERIFY(looksAlike(shown(graphs),
                       graphsWith({{Green, 0, 0, 0, 0}, FirstVelocity, FirstAngle, SecondVelocity})));
}

void GraphPanelTest::onlyTheVelocityCurve()
{
    FormFixture f;
    const PictureBox* graphs = f.box("Picture1");
    f.chooseGraphs(false, true);
    f.window.Start_Click();
    for (int i = 0; i < 6; ++i)
        f.tickAfter(0.1);
    QCOMPARE(countBelowCaptions(graphs, isRed), 0);
    QVERIFY(countBelowCaptions(graphs, isGreen) > 0);
    QCOMPARE(f.window.graphPanel().pens().PrevPhiT, 0.0);
    QCOMPARE(f.window.graphPanel().pens().PrevPhiY, 0.0);
}

void GraphPanelTest::nothingWithNeitherBox()
{
    FormFixture f;
    const PictureBox* graphs = f.box("Picture1");
    const QImage blank = shown(graphs);
    f.window.Start_Click();
    for (int i = 0; i < 6; ++i)
        f.tickAfter(0.1);
    QCOMPARE(shown(graphs), blank);
    const GraphPanel::Pens& s = f.window.graphPanel().pens();
    QCOMPARE(s.PrevPhiT + s.PrevPhiY + s.PrevVelT + s.PrevVelY, 0.0);
}

void GraphPanelTest::blankAfterAStop()
{
    FormFixture f;
    const PictureBox* graphs = f.box("Picture1");
    const QImage blank = shown(graphs);
    f.chooseGraphs(true, true);

    // Stopped after one tick: no red segment, one green one, then nothing.
    f.window.Start_Click();
    f.tickAfter(0.05);
    QVERIFY(looksAlike(shown(graphs), graphsWith({FirstVelocity})));
    f.window.Start_Click();
    QCOMPARE(shown(graphs), blank);

    // A longer run shows its curves until the stop, and the next run starts blank.
    f.window.Start_Click();
    for (int i = 0; i < 30; ++i)
        f.tickAfter(0.1);
    QVERIFY(shown(graphs) != blank);
    f.window.Start_Click();
    QCOMPARE(shown(graphs), blank);
    const GraphPanel::Pens& s = f.window.graphPanel().pens();
    QCOMPARE(s.PrevPhiT + s.PrevPhiY + s.PrevVelT + s.PrevVelY, 0.0);
    f.window.Start_Click();
    f.tickAfter(0.05);
    QVERIFY(looksAlike(shown(graphs), graphsWith({FirstVelocity})));
}

void GraphPanelTest::automaticStopClearsAfterDrawing()
{
    FormFixture f;
    const PictureBox* graphs = f.box("Picture1");
    const QImage blank = shown(graphs);
    f.chooseGraphs(true, true);
    f.window.Start_Click();
    f.tickAfter(8.5);
    f.tickAfter(8.49);
    QVERIFY(shown(graphs) != blank);
    f.tickAfter(0.03); // t = 17.02: draws, then stops
    QVERIFY(!f.window.runClock().running());
    QCOMPARE(shown(graphs), blank);
}

void GraphPanelTest::curvesFollowTheFixedAxes()
{
    // 20°, 160 cm: φ starts 19.6° above the time axis, just below the +20 tick.
    FormFixture f;
    const PictureBox* graphs = f.box("Picture1");
    f.setParameters(20, 160);
    f.chooseGraphs(true, true);
    f.window.Start_Click();
    for (int i = 0; i < 60; ++i)
        f.tickAfter(0.05);
    const QImage image = shown(graphs);
    const QPoint origin = graphs->innerOrigin();

    int topRed = image.height();
    int leftGreen = image.width();
    for (int y = origin.y() + BelowCaptions; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (isRed(image.pixel(x, y)))
                topRed = std::min(topRed, y);
            if (isGreen(image.pixel(x, y)))
                leftGreen = std::min(leftGreen, x);
        }
    const int tick20 = origin.y() + forms::px(324);
    QVERIFY2(std::abs(topRed - tick20) <= 2,
             qPrintable(QString("top red row %1, +20 tick %2").arg(topRed).arg(tick20)));
    // The v curve starts on the vertical axis at t = 0.
    const int axis = origin.x() + forms::px(271);
    QVERIFY2(std::abs(leftGreen - axis) <= 2,
             qPrintable(QString("left green %1, axis %2").arg(leftGreen).arg(axis)));
    // After 3 s the curves end near the 3 s tick, not beyond.
    int rightmost = 0;
    for (int y = origin.y() + BelowCaptions; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isRed(image.pixel(x, y)) || isGreen(image.pixel(x, y)))
                rightmost = std::max(rightmost, x);
    const int tick3 = origin.x() + forms::px(1084);
    QVERIFY2(std::abs(rightmost - tick3) <= 3,
             qPrintable(QString("right end %1, 3 s tick %2").arg(rightmost).arg(tick3)));
}

void GraphPanelTest::curvesSurviveARepaint()
{
    FormFixture f;
    PictureBox* graphs = f.box("Picture1");
    f.chooseGraphs(true, true);
    f.window.Start_Click();
    for (int i = 0; i < 20; ++i)
        f.tickAfter(0.1);
    const QImage drawn = shown(graphs);
    graphs->repaint(); // as when a covering window goes away
    QCOMPARE(shown(graphs), drawn);
    QCOMPARE(graphs->accessibleName(), QStringLiteral("Графики"));
}

void GraphPanelTest::velocityScale()
{
    // 10°, 80 cm, b = 0: v swings between ±A·ω = ±0.1389 m × 3.502 /s = ±0.486 m/s,
    // that is ±4.86 units of 0.1 m/s about the time axis, at 1872 / 60 twips a unit.
    FormFixture f;
    const PictureBox* graphs = f.box("Picture1");
    f.chooseGraphs(false, true);
    f.window.Start_Click();
    for (int i = 0; i < 100; ++i) // 2 s, more than a period of 1.79 s
        f.tickAfter(0.02);
    const QImage image = shown(graphs);
    const QPoint origin = graphs->innerOrigin();
    int top = image.height();
    int bottom = -1;
    for (int y = origin.y() + BelowCaptions; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isGreen(image.pixel(x, y))) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    const double axis = origin.y() + 936 / 15.0;        // the time axis, v = 0
    const double peak = 4.865 * (1872 / 60.0) / 15.0;    // pixels from it
    const double halfPen = 1.5;                          // of the 3-pixel pen
    const QString seen = QString("green rows %1 to %2, axis at %3").arg(top).arg(bottom).arg(axis);
    QVERIFY2(std::abs((axis - top) - (peak + halfPen)) <= 1.5, qPrintable(seen));
    QVERIFY2(std::abs((bottom + 1 - axis) - (peak + halfPen)) <= 1.5, qPrintable(seen));
}

QTEST_MAIN(GraphPanelTest)
#include "test_graph_panel.moc"
