#include "forms/twips.h"
#include "tests/main_window/form_fixture.h"

#include <QTest>
#include <cmath>

namespace {

constexpr double Degree = 3.14159265358979 / 180;

QPointF first(const LineElement* line)
{
    return {line->X1(), line->Y1()};
}

QPointF second(const LineElement* line)
{
    return {line->X2(), line->Y2()};
}

double length(QPointF v)
{
    return std::hypot(v.x(), v.y());
}

double angleBetween(QPointF a, QPointF b)
{
    return std::acos((a.x() * b.x() + a.y() * b.y()) / (length(a) * length(b))) / Degree;
}

double cross(QPointF a, QPointF b)
{
    return a.x() * b.y() - a.y() * b.x();
}

} // namespace

class SceneTest : public QObject {
    Q_OBJECT
private slots:
    void restPosition_data();
    void restPosition();
    void staysInsideTheBox();
    void verticalStringHasSymmetricBarbs();
    void startLineStaysDuringARun();
    void tensionShaftIsPaintedOverTheString();
    void boxIsNamedForAssistiveTechnology();
    void gravityShaftIsOnePureRedColumn();
};

void SceneTest::restPosition_data()
{
    QTest::addColumn<int>("phi0");
    QTest::addColumn<int>("lengthCm");
    // Bob centre from the pivot: L·sin φ0 to the right, L·cos φ0 down.
    QTest::addColumn<double>("right");
    QTest::addColumn<double>("down");
    // Tension arrow tip: 400 twips from the bob towards the pivot.
    QTest::addColumn<QPointF>("tip");

    QTest::newRow("at load: 10°, 80 cm") << 10 << 80 << 138.919 << 787.846 << QPointF(1269.459, 753.923);
    QTest::newRow("20°, 160 cm") << 20 << 160 << 547.232 << 1503.508 << QPointF(1610.424, 1487.631);
    QTest::newRow("20°, 80 cm") << 20 << 80 << 273.616 << 751.754 << QPointF(1336.808, 735.877);
    QTest::newRow("10°, 160 cm") << 10 << 160 << 277.837 << 1575.692 << QPointF(1408.378, 1541.769);
}

void SceneTest::restPosition()
{
    QFETCH(int, phi0);
    QFETCH(int, lengthCm);
    QFETCH(double, right);
    QFETCH(double, down);
    QFETCH(QPointF, tip);

    FormFixture f;
    if (phi0 != 10 || lengthCm != 80)
        f.setParameters(phi0, lengthCm);
    const QPointF bob(1200 + right, 360 + down);
    constexpr double near = 0.01;

    // The string and the grey start line both run from the pivot to the bob.
    for (const char* name : {"LineActive", "Line8"}) {
        const LineElement* line = f.line(name);
        QCOMPARE(first(line), QPointF(1200, 360));
        QVERIFY2(length(second(line) - bob) < near, name);
    }

    const ShapeElement* ball = f.shape("Ball");
    QCOMPARE(ball->Width(), 200.0f);
    QCOMPARE(ball->Height(), 372.0f);
    QVERIFY(length(QPointF(ball->Left() + 100, ball->Top() + 186) - bob) < near);

    // Gravity: straight down 400 twips, barbs 150 long at 10° either side.
    const LineElement* shaft = f.line("Line2");
    QVERIFY(length(first(shaft) - bob) < near);
    const QPointF gravityTip(bob.x(), bob.y() + 400);
    QVERIFY(length(second(shaft) - gravityTip) < near);
    const QPointF leftBarb(gravityTip.x() - 26.047, gravityTip.y() - 147.721);
    const QPointF rightBarb(gravityTip.x() + 26.047, gravityTip.y() - 147.721);
    QCOMPARE(first(f.line("Line7")), second(shaft));
    QCOMPARE(first(f.line("Line6")), second(shaft));
    QVERIFY(length(second(f.line("Line7")) - leftBarb) < near);
    QVERIFY(length(second(f.line("Line6")) - rightBarb) < near);

    // Tension: from the bob along the string, head at the pivot's side.
    const LineElement* tension = f.line("Line3");
    QVERIFY(length(first(tension) - bob) < near);
    QVERIFY2(length(second(tension) - tip) < near,
             qPrintable(QString("tip %1, %2").arg(tension->X2()).arg(tension->Y2())));
    // Both barbs end exactly where the shaft ends, as it stores the tip.
    QCOMPARE(second(f.line("Line4")), second(tension));
    QCOMPARE(second(f.line("Line5")), second(tension));
    const QPointF towardsBob = first(tension) - second(tension);
    const QPointF barb4 = first(f.line("Line4")) - second(tension);
    const QPointF barb5 = first(f.line("Line5")) - second(tension);
    QVERIFY(std::abs(length(barb4) - 150) < near);
    QVERIFY(std::abs(length(barb5) - 150) < near);
    QVERIFY(std::abs(angleBetween(barb4, towardsBob) - 10) < 0.01);
    QVERIFY(std::abs(angleBetween(barb5, towardsBob) - 10) < 0.01);
    QVERIFY2(cross(towardsBob, barb4) * cross(towardsBob, barb5) < 0, "the barbs lie on opposite sides of the shaft");

    // "T" 100 right of and 100 above the tip; "mg" 20 right of the shaft, 36 above its tip.
    QVERIFY(std::abs(f.label("T")->Left() - (tip.x() + 100)) < near);
    QVERIFY(std::abs(f.label("T")->Top() - (tip.y() - 100)) < near);
    QVERIFY(std::abs(f.label("mg")->Left() - (bob.x() + 20)) < near);
    QVERIFY(std::abs(f.label("mg")->Top() - (gravityTip.y() - 36)) < near);
    // Labels stand on the pixel of their twip position inside the border.
    const PictureBox* scene = f.box("Majatnik");
    QCOMPARE(f.label("T")->pos(),
             scene->innerOrigin() + QPoint(forms::px(tip.x() + 100), forms::px(tip.y() - 100)));
}

void SceneTest::staysInsideTheBox()
{
    FormFixture f;
    f.setParameters(20, 160);
    const PictureBox* scene = f.box("Majatnik");
    // With the "mg" label's design width of 240 its right edge is about 405 twips inside the box.
    QVERIFY(std::abs(2412 - (f.label("mg")->Left() + 240) - 405) < 1);
    for (const char* name : {"mg", "T", "Label56", "Label57", "Label58", "Label59", "Label60"}) {
        const QRect inside = f.label(name)->geometry();
        QVERIFY2(scene->contentsRect().contains(inside), name);
    }
    const QRectF innerTwips(0, 0, 2412 - 60, 2772 - 60);
    for (const char* name : {"LineActive", "Line8", "Line2", "Line3", "Line4", "Line5", "Line6", "Line7", "Line1"}) {
        QVERIFY2(innerTwips.contains(first(f.line(name))) && innerTwips.contains(second(f.line(name))), name);
    }
}

void SceneTest::verticalStringHasSymmetricBarbs()
{
    FormFixture f;
    f.window.Start_Click();
    // A quarter period after the start (80 cm: T = 1.79428 s) the string hangs straight down.
    f.tickAfter(0.44857015);
    const LineElement* tension = f.line("Line3");
    QVERIFY(std::abs(tension->X1() - 1200) < 0.01);
    QVERIFY(std::abs(tension->X2() - 1200) < 0.01);
    const QPointF tip = second(tension);
    const QPointF barb4 = first(f.line("Line4")) - tip;
    const QPointF barb5 = first(f.line("Line5")) - tip;
    QVERIFY(std::abs(barb4.x() + barb5.x()) < 0.01);
    QVERIFY(std::abs(barb4.y() - barb5.y()) < 0.01);
    QVERIFY(std::abs(std::abs(barb4.x()) - 26.047) < 0.01);
    QVERIFY(barb4.y() > 0); // pointing back down towards the bob
}

void SceneTest::startLineStaysDuringARun()
{
    FormFixture f;
    f.setParameters(20, 80);
    const LineElement* start = f.line("Line8");
    const LineElement* string = f.line("LineActive");
    const QPointF startEnd = second(start);

    f.window.Start_Click();
    for (int i = 0; i < 5; ++i)
        f.tickAfter(0.3);
    QCOMPARE(second(start), startEnd);
    QCOMPARE(first(start), QPointF(1200, 360));
    QVERIFY(length(second(string) - startEnd) > 100);
    // The fixed items never move.
    QCOMPARE(first(f.line("Line1")), QPointF(1200, 360));
    QCOMPARE(second(f.line("Line1")), QPointF(1200, 2160));
    QCOMPARE(f.shape("Shape4")->Left(), 1080.0f);
    QCOMPARE(f.label("Label59")->Left(), 960.0f);

    // Paused, the scene freezes.
    f.window.Pause_Click();
    const QPointF frozen = second(string);
    f.tickAfter(0.5);
    QCOMPARE(second(string), frozen);
    f.window.Pause_Click();

    // Stopped, the moving elements return onto the start line.
    f.window.Start_Click();
    QCOMPARE(second(string), startEnd);
    QCOMPARE(second(start), startEnd);
    QCOMPARE(first(f.line("Line3")), startEnd);
}

void SceneTest::tensionShaftIsPaintedOverTheString()
{
    FormFixture f;
    const PictureBox* scene = f.box("Majatnik");
    const QImage image = shown(scene);
    const QPointF bob(1200 + 138.919, 360 + 787.846);
    const QPointF up(-std::sin(10 * Degree), -std::cos(10 * Degree)); // from the bob towards the pivot

    // The strongest colour near a twip point, as antialiasing spreads a line over two pixels.
    auto colourNear = [&](QPointF twips, auto test) {
        const QPoint centre = scene->innerOrigin() + QPoint(int(twips.x() / 15), int(twips.y() / 15));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (test(image.pixel(centre + QPoint(dx, dy))))
                    return true;
        return false;
    };
    auto dark = [](QRgb c) { return qRed(c) < 110 && qGreen(c) < 110 && qBlue(c) < 110; };

    QVERIFY2(colourNear(bob + 300 * up, isRed), "the red shaft lies over the last 400 twips of the string");
    QVERIFY2(colourNear(bob + 600 * up, dark), "the string is dark further up");
    QVERIFY2(!colourNear(bob + 600 * up, isRed), "no red beyond the arrow tip");
    QVERIFY2(colourNear(bob + QPointF(-60, 0), isBlue), "the bob is a dark blue disc");
    QVERIFY2(colourNear(QPointF(1500, 180), [](QRgb c) { return qGray(c) > 150 && qGray(c) < 230; }),
             "the ceiling bar is light grey");
}

void SceneTest::boxIsNamedForAssistiveTechnology()
{
    FormFixture f;
    QCOMPARE(f.box("Majatnik")->accessibleName(), QStringLiteral("Маятник"));
    QCOMPARE(f.label("T")->text(), QStringLiteral("T"));
    QCOMPARE(f.label("mg")->text(), QStringLiteral("mg"));
}

void SceneTest::gravityShaftIsOnePureRedColumn()
{
    // The shaft is always vertical: wherever the bob stands, between whole
    // pixels or not, it is one column of pure red, never two pale ones.
    FormFixture f;
    const PictureBox* scene = f.box("Majatnik");
    f.window.Start_Click();
    int checked = 0;
    for (int tick = 0; tick < 40; ++tick) {
        const swing::Bob& s = f.window.snapshot().bob;
        if (std::abs(s.X - 1200) > 75) { // clear of the grey vertical line
            const QImage image = shown(scene);
            const QPoint origin = scene->innerOrigin();
            // A row between the bob's disc and the arrow head, where only the shaft passes.
            const int y = origin.y() + forms::px(s.Y + 180);
            const int column = origin.x() + forms::px(s.X);
            QList<int> inked;
            for (int x = column - 2; x <= column + 2; ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    inked << x;
            QCOMPARE(inked, QList<int>{column});
            QCOMPARE(image.pixel(column, y), qRgb(255, 0, 0));
            ++checked;
        }
        f.tickAfter(0.037);
    }
    QVERIFY(checked > 15);
}

QTEST_MAIN(SceneTest)
#include "test_scene.moc"
