/*
 * Checks the panel that shows potential and kinetic energy as two bars and two millijoule labels:
 * the heights and texts at rest, during a run, and in the pixels painted. Each test builds its own
 * window on the fake clock, sets the scroll bars, ticks by hand where it needs a run, and then
 * reads the named shapes and labels or a grabbed picture. Shape3 with Label53 carries Ep, Shape5
 * with Label54 carries Ek.
 */
#include "forms/twips.h"
#include "tests/main_window/form_fixture.h"

#include <QAccessible>
#include <QTest>
#include <cmath>
#include <tuple>

class EnergyPanelTest : public QObject {
    Q_OBJECT
private slots:
    void startEnergy_data();
    void startEnergy();
    void barsTradeLengthDuringARun();
    void resistanceLeavesTheBars();
    void valueLabelsAreDescribed();
    void valueLabelsReadAsAScreenReaderDoes();
    void smallBarsShowColour_data();
    void smallBarsShowColour();
};

void EnergyPanelTest::startEnergy_data()
{
    QTest::addColumn<int>("phi0");
    QTest::addColumn<int>("lengthCm");
    // The amplitude A is L·sin φ0 in metres. For 10° and 80 cm it is 0.8 · 0.17365 = 0.13892, so
    // A²/2 is 0.009649 J: 84.913 twips, and 9.6 mJ shown as 10.
    QTest::addColumn<double>("height"); // twips, 8800 per joule of A²/2
    QTest::addColumn<QString>("value");  // whole millijoules

    QTest::newRow("smallest, at load: 10°, 80 cm") << 10 << 80 << 84.913 << "10";
    QTest::newRow("largest: 20°, 160 cm") << 20 << 160 << 1317.638 << "150";
    QTest::newRow("10°, 160 cm") << 10 << 160 << 339.651 << "39";
    QTest::newRow("20°, 80 cm") << 20 << 80 << 329.409 << "37";
}

void EnergyPanelTest::startEnergy()
{
    QFETCH(int, phi0);
    QFETCH(int, lengthCm);
    QFETCH(double, height);
    QFETCH(QString, value);

    FormFixture f;
    // The load row leaves the scroll bars alone, so it checks the energies the window works out by
    // itself when it is built.
    if (phi0 != 10 || lengthCm != 80)
        f.setParameters(phi0, lengthCm);

    const ShapeElement* ep = f.shape("Shape3");
    const ShapeElement* ek = f.shape("Shape5");
    QVERIFY2(std::abs(ep->Height() - height) < 0.01, qPrintable(QString::number(ep->Height())));
    QCOMPARE(f.label("Label53")->text(), value);
    QCOMPARE(ek->Height(), 0.0f);
    QCOMPARE(f.label("Label54")->text(), QStringLiteral("0"));

    // Both bars hang from the frame's top edge and never reach past its bottom.
    for (const ShapeElement* bar : {ep, ek}) {
        QCOMPARE(bar->Top(), 266.0f);
        QCOMPARE(bar->Width(), 205.0f);
        // The largest row comes closest: 266 + 1317.638 = 1583.638, about 12 twips short of the
        // limit.
        QVERIFY(bar->Top() + bar->Height() < 1596);
    }
    QCOMPARE(ep->Left(), 350.0f);
    QCOMPARE(ek->Left(), 775.0f);

    // On screen the red bar ends where its height says, the blue one shows nothing.
    const PictureBox* panel = f.box("Picture2");
    const QImage image = shown(panel);
    // Gives the last row of the column whose colour passes the test, or -1 when no row does; the
    // blue check below relies on that -1.
    auto lowestRow = [&](int column, auto test) {
        int lowest = -1;
        for (int y = 0; y < image.height(); ++y)
            if (test(image.pixel(column, y)))
                lowest = y;
        return lowest;
    };
    const int origin = panel->innerOrigin().y();
    // A hundred twips in from its left edge is near the middle of a bar 205 wide, clear of both
    // sides.
    const int redColumn = panel->innerOrigin().x() + forms::px(350 + 100);
    const int blueColumn = panel->innerOrigin().x() + forms::px(775 + 100);
    // The last row painted is one above the rounded bottom edge. At load 266 + 84.913 = 350.913
    // twips is 23.4 pixels, so row 22 is expected, give or take one for rounding.
    QVERIFY(std::abs(lowestRow(redColumn, isRed) - (origin + forms::px(266 + height) - 1)) <= 1);
    QCOMPARE(lowestRow(blueColumn, [](QRgb c) { return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60; }), -1);
}

void EnergyPanelTest::barsTradeLengthDuringARun()
{
    FormFixture f;
    f.window.Start_Click(); // b = 0: no decay
    const ShapeElement* ep = f.shape("Shape3");
    const ShapeElement* ek = f.shape("Shape5");
    bool sawKinetic = false;
    for (int i = 0; i < 12; ++i) {
        f.tickAfter(0.137);
        QVERIFY(std::abs(ep->Height() + ek->Height() - 84.913) < 0.01);
        const int sum = f.label("Label53")->text().toInt() + f.label("Label54")->text().toInt();
        // Each label rounds on its own, so the sum may miss by one: 4.4 and 5.249 mJ show as 4 and
        // 5, which makes 9.
        QVERIFY2(std::abs(sum - 10) <= 1, qPrintable(QString::number(sum)));
        // Without this flag a red bar that kept its full length would pass the sum checks too.
        sawKinetic = sawKinetic || ek->Height() > 40;
    }
    QVERIFY(sawKinetic);

    // A second click ends the run, and the bars must return to the energies of the start position.
    f.window.Start_Click();
    QVERIFY(std::abs(ep->Height() - 84.913) < 0.01);
    QCOMPARE(ek->Height(), 0.0f);
    QCOMPARE(f.label("Label53")->text(), QStringLiteral("10"));
    QCOMPARE(f.label("Label54")->text(), QStringLiteral("0"));
}

void EnergyPanelTest::resistanceLeavesTheBars()
{
    FormFixture f;
    const float before = f.shape("Shape3")->Height();
    // Position 15 means b = 1.5. The window takes damping over on Start, so moving this bar alone
    // must not touch the energies.
    f.find<QScrollBar>("HScroll3")->setValue(15);
    QCOMPARE(f.shape("Shape3")->Height(), before);
    QCOMPARE(f.label("Label53")->text(), QStringLiteral("10"));
}

void EnergyPanelTest::valueLabelsAreDescribed()
{
    FormFixture f;
    QCOMPARE(f.label("Label53")->accessibleDescription(), QStringLiteral("Ep, мДж"));
    QCOMPARE(f.label("Label54")->accessibleDescription(), QStringLiteral("Ek, мДж"));
    QCOMPARE(f.box("Picture2")->accessibleName(), QStringLiteral("Энергия"));
    QCOMPARE(f.label("Label55")->text(), QStringLiteral("мДж"));
}

// The box paints the values; the label widgets stay what a screen reader
// finds: static texts, shown, inside the panel, named by the value they show.
void EnergyPanelTest::valueLabelsReadAsAScreenReaderDoes()
{
    FormFixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    const PictureBox* panel = f.box("Picture2");
    // The accessible rectangles are in screen coordinates, so the panel's rectangle is mapped
    // there before the two are compared.
    const QRect panelOnScreen(panel->mapToGlobal(QPoint(0, 0)), panel->size());
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(f.label("Label53"));
    QVERIFY(face);
    // One interface is kept across both settings, so its name has to follow the label's text as it
    // changes.
    for (const auto& [phi0, lengthCm, value] : {std::tuple{20, 160, "150"}, std::tuple{20, 80, "37"}}) {
        f.setParameters(phi0, lengthCm);
        QCoreApplication::processEvents();
        QCOMPARE(face->role(), QAccessible::StaticText);
        QCOMPARE(face->text(QAccessible::Name), QString::fromLatin1(value));
        QCOMPARE(face->text(QAccessible::Description), QStringLiteral("Ep, мДж"));
        QVERIFY(!face->state().invisible);
        QVERIFY(!face->rect().isEmpty());
        QVERIFY(panelOnScreen.contains(face->rect()));
    }
}

void EnergyPanelTest::smallBarsShowColour_data()
{
    // φ0 = 10°, L = 80 cm; the energies worked out by hand from e^(−bt)·A²/4·(1 ± cos 2ωt).
    QTest::addColumn<int>("damping"); // tenths of kg/s, the scroll position
    QTest::addColumn<double>("t");    // s
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("rows"); // 8.8 twips a millijoule, 15 twips a row, rounded

    // Ep takes the plus sign. With b = 0.8 and t = 2.76 the decay is e^(−2.208) ≈ 0.110, and 4.825
    // mJ · 0.110 · (1 + 0.887) is about 1.00 mJ.
    QTest::newRow("Ep 1.001 mJ, 8.8 twips") << 8 << 2.76 << "Shape3" << "1" << 1;
    QTest::newRow("Ek 0.999 mJ, 8.8 twips") << 11 << 1.55 << "Shape5" << "1" << 1;
    QTest::newRow("Ep 2.000 mJ, 17.6 twips") << 6 << 1.58 << "Shape3" << "2" << 1;
    QTest::newRow("Ek 2.000 mJ, 17.6 twips") << 5 << 2.04 << "Shape5" << "2" << 1;
    // The height is rounded by itself: 26.4 / 15 = 1.76 gives 2 rows. Rounding the two edges
    // instead, 266 to 18 and 292.4 to 19, would leave only 1.
    QTest::newRow("Ep 3.003 mJ, 26.4 twips") << 11 << 0.73 << "Shape3" << "3" << 2;
    QTest::newRow("Ek 3.002 mJ, 26.4 twips") << 2 << 5.81 << "Shape5" << "3" << 2;
}

void EnergyPanelTest::smallBarsShowColour()
{
    QFETCH(int, damping);
    QFETCH(double, t);
    QFETCH(QString, bar);
    QFETCH(QString, value);
    QFETCH(int, rows);

    FormFixture f;
    // The damping must be set before Start, which is when the window reads it.
    f.find<QScrollBar>("HScroll3")->setValue(damping);
    f.window.Start_Click();
    f.tickAfter(t);
    const bool potential = bar == "Shape3";
    QCOMPARE(f.label(potential ? "Label53" : "Label54")->text(), value);

    // The bar's rows, counted down its middle: they start on the frame's top edge, not under it.
    const PictureBox* panel = f.box("Picture2");
    const QImage image = shown(panel);
    const int column = panel->innerOrigin().x() + forms::px((potential ? 350 : 775) + 100);
    auto barColour = [potential](QRgb c) {
        return potential ? qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60
                         : qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60;
    };
    // Collecting the row numbers, not just how many there are, makes a gap or a shifted start fail
    // as well.
    QList<int> coloured;
    for (int y = 0; y < image.height(); ++y)
        if (barColour(image.pixel(column, y)))
            coloured << y - panel->innerOrigin().y();
    QList<int> expected;
    for (int row = 0; row < rows; ++row)
        expected << forms::px(266) + row;
    QCOMPARE(coloured, expected);
}

QTEST_MAIN(EnergyPanelTest)
#include "test_energy_panel.moc"
