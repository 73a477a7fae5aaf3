#include "form_fixture.h"
#include "twips.h"

#include <QTest>
#include <cmath>

class EnergyPanelTest : public QObject {
    Q_OBJECT
private slots:
    void startEnergy_data();
    void startEnergy();
    void barsTradeLengthDuringARun();
    void resistanceLeavesTheBars();
    void valueLabelsAreDescribed();
};

void EnergyPanelTest::startEnergy_data()
{
    QTest::addColumn<int>("phi0");
    QTest::addColumn<int>("lengthCm");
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
        QVERIFY(bar->Top() + bar->Height() < 1596);
    }
    QCOMPARE(ep->Left(), 350.0f);
    QCOMPARE(ek->Left(), 775.0f);

    // On screen the red bar ends where its height says, the blue one shows nothing.
    const PictureBox* panel = f.box("Picture2");
    const QImage image = shown(panel);
    auto lowestRow = [&](int column, auto test) {
        int lowest = -1;
        for (int y = 0; y < image.height(); ++y)
            if (test(image.pixel(column, y)))
                lowest = y;
        return lowest;
    };
    const int origin = panel->innerOrigin().y();
    const int redColumn = panel->innerOrigin().x() + platform::px(350 + 100);
    const int blueColumn = panel->innerOrigin().x() + platform::px(775 + 100);
    QVERIFY(std::abs(lowestRow(redColumn, isRed) - (origin + platform::px(266 + height) - 1)) <= 1);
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
        QVERIFY2(std::abs(sum - 10) <= 1, qPrintable(QString::number(sum)));
        sawKinetic = sawKinetic || ek->Height() > 40;
    }
    QVERIFY(sawKinetic);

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

QTEST_MAIN(EnergyPanelTest)
#include "test_energy_panel.moc"
