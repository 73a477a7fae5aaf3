#include "forms/twips.h"
#include "tests/main_window/form_fixture.h"

#include <QTest>
#include <cmath>

namespace {

std::vector<DrawnSegment> inColour(const PictureBox* box, const QColor& colour)
{
    std::vector<DrawnSegment> found;
    for (const DrawnSegment& segment : box->drawnSegments())
        if (segment.colour == colour)
            found.push_back(segment);
    return found;
}

const QColor Red(255, 0, 0);
const QColor Green(0, 128, 0);

// Rows of the plot area below the two captions at the top of the box.
constexpr int BelowCaptions = 16;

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

    f.tickAfter(0.05);
    QVERIFY(inColour(graphs, Red).empty());
    const auto green = inColour(graphs, Green);
    QCOMPARE(green.size(), size_t(1));
    QCOMPARE(green[0].x1, 0.0f);
    QCOMPARE(green[0].y1, 0.0f);
    QVERIFY(std::abs(green[0].x2 - 0.05f) < 1e-4);
    // 10°, 80 cm: v(0.05 s) = −0.0847 m/s, plotted as −10 × v.
    QVERIFY(std::abs(green[0].y2 - 0.8474) < 1e-3);
    QCOMPARE(green[0].width, 3);

    f.tickAfter(0.05);
    const auto& all = graphs->drawnSegments();
    QCOMPARE(all.size(), size_t(3));
    // Red first, then green over it; the red one joins the first two samples.
    QCOMPARE(all[1].colour, Red);
    QCOMPARE(all[2].colour, Green);
    QVERIFY(std::abs(all[1].x1 - 0.05f) < 1e-4);
    QVERIFY(std::abs(all[1].y1 - 80.2028) < 1e-3); // string angle, 90 − φ
    QVERIFY(std::abs(all[1].x2 - 0.10f) < 1e-4);
    QVERIFY(std::abs(all[1].y2 - 80.6545) < 1e-3);
    QCOMPARE(all[1].width, 3);
    QCOMPARE(all[2].x1, all[0].x2);
    QCOMPARE(all[2].y1, all[0].y2);
    QVERIFY(std::abs(all[2].y2 - 1.6689) < 1e-3);
}

void GraphPanelTest::firstTickAtTimeZero()
{
    FormFixture f;
    const PictureBox* graphs = f.box("Picture1");
    f.chooseGraphs(true, true);
    f.window.Start_Click();

    f.tickAfter(0); // t = 0 exactly: the φ pen keeps its 0 time
    QCOMPARE(f.window.state().PrevPhiT, 0.0);
    f.tickAfter(0.05);
    QVERIFY(inColour(graphs, Red).empty());
    f.tickAfter(0.05);
    const auto red = inColour(graphs, Red);
    QCOMPARE(red.size(), size_t(1));
    QVERIFY(std::abs(red[0].x1 - 0.05f) < 1e-4);
    QCOMPARE(inColour(graphs, Green).size(), size_t(3));
}

void GraphPanelTest::onlyTheVelocityCurve()
{
    FormFixture f;
    const PictureBox* graphs = f.box("Picture1");
    f.chooseGraphs(false, true);
    f.window.Start_Click();
    for (int i = 0; i < 6; ++i)
        f.tickAfter(0.1);
    QCOMPARE(inColour(graphs, Green).size(), size_t(6));
    QCOMPARE(graphs->drawnSegments().size(), size_t(6));
    QCOMPARE(f.window.state().PrevPhiT, 0.0);
    QCOMPARE(f.window.state().PrevPhiY, 0.0);
}

void GraphPanelTest::nothingWithNeitherBox()
{
    FormFixture f;
    const PictureBox* graphs = f.box("Picture1");
    const QImage blank = shown(graphs);
    f.window.Start_Click();
    for (int i = 0; i < 6; ++i)
        f.tickAfter(0.1);
    QVERIFY(graphs->drawnSegments().empty());
    QCOMPARE(shown(graphs), blank);
    const swing::SwingState& s = f.window.state();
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
    QCOMPARE(graphs->drawnSegments().size(), size_t(1));
    QCOMPARE(graphs->drawnSegments()[0].colour, Green);
    f.window.Start_Click();
    QVERIFY(graphs->drawnSegments().empty());
    QCOMPARE(shown(graphs), blank);

    // A longer run shows its curves until the stop, and the next run starts blank.
    f.window.Start_Click();
    for (int i = 0; i < 30; ++i)
        f.tickAfter(0.1);
    QVERIFY(shown(graphs) != blank);
    f.window.Start_Click();
    QCOMPARE(shown(graphs), blank);
    const swing::SwingState& s = f.window.state();
    QCOMPARE(s.PrevPhiT + s.PrevPhiY + s.PrevVelT + s.PrevVelY, 0.0);
    f.window.Start_Click();
    f.tickAfter(0.05);
    QCOMPARE(graphs->drawnSegments().size(), size_t(1));
    QCOMPARE(graphs->drawnSegments()[0].x1, 0.0f);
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
    QCOMPARE(graphs->drawnSegments().size(), size_t(3));
    f.tickAfter(0.03); // t = 17.02: draws, then stops
    QVERIFY(!f.window.state().Running);
    QVERIFY(graphs->drawnSegments().empty());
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
