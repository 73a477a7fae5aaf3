/*
 * Builds the picture of a bob on a string once and afterwards only moves parts of it. The
 * constructor creates the elements in the picture box, and their order of creation is their
 * stacking order; those that follow the bob are kept in members. From one Bob, show() derives the
 * string, disc, arrows and labels, and showAtRest() lays the start line as well. Coordinates
 * derived from the bob are worked out in double and narrowed by single() when handed to an
 * element.
 */
#include "main_window/scene.h"

#include "forms/layout_kit.h"
#include "main_window/picture_box.h"
#include "main_window/single.h"
#include "swing_model/swing_laws.h"

#include <cmath>

using forms::Bold;

namespace {

const QColor LightGrey = colourCode(0x00C0C0C0);
const QColor Red = colourCode(0x000000FF);

} // namespace

Scene::Scene(QWidget* client)
{
    HeadRad = swing::radians(HeadDeg);

    Majatnik = new PictureBox(client, colourCode(0x8000000E));
    Majatnik->setAccessibleName(QStringLiteral("Маятник"));
    Majatnik->setAccessibleDescription(QStringLiteral("Нить, груз и силы mg и T"));

    // Built from the bottom of the stack up: each element is painted over the ones before it.
    auto* ceiling = new ShapeElement(Majatnik, QStringLiteral("Shape1"), ShapeKind::Rectangle);
    ceiling->setBounds(840, 120, 732, 132);
    ceiling->setFill(LightGrey);

    auto* vertical = new LineElement(Majatnik, QStringLiteral("Line1"), LightGrey);
    vertical->setPoints(1200, 360, 1200, 2160);

    // Spans 240 to 372 down the scene, so it overlaps the ceiling, which ends at 252, and covers
    // the top of the reference line, which starts at 360.
    auto* mount = new ShapeElement(Majatnik, QStringLiteral("Shape4"), ShapeKind::Rectangle);
    mount->setBounds(1080, 240, 252, 132);
    mount->setFill(LightGrey);
    mount->setOutline(colourCode(0x00000000));

    Line6 = new LineElement(Majatnik, QStringLiteral("Line6"), Red, Smoothing::Smooth);
    Line7 = new LineElement(Majatnik, QStringLiteral("Line7"), Red, Smoothing::Smooth);

    const QFont force = forms::font(QStringLiteral("Arial"), 7.8, Bold);
    mg = boxLabel(Majatnik, QStringLiteral("mg"), QStringLiteral("mg"), 0, 0, force);
    T = boxLabel(Majatnik, QStringLiteral("T"), QStringLiteral("T"), 0, 0, force);
    T->setColours(colourCode(0x80000008), colourCode(0x00FFFFFF));

    // Drawn like the string, so that the string at rest covers it exactly.
    Line8 = new LineElement(Majatnik, QStringLiteral("Line8"), LightGrey, Smoothing::Smooth);

    boxLabel(Majatnik, QStringLiteral("Label56"), QStringLiteral("F"), 1680, 120, force);
    boxLabel(Majatnik, QStringLiteral("Label57"), QStringLiteral("тр"), 1760, 200,
             forms::font(QStringLiteral("Arial"), 6, Bold));
    boxLabel(Majatnik, QStringLiteral("Label58"), QStringLiteral("= -bv"), 1920, 120, force);
    boxLabel(Majatnik, QStringLiteral("Label59"), forms::Phi, 960, 500,
             forms::font(QStringLiteral("Arial"), 9, Bold));
    boxLabel(Majatnik, QStringLiteral("Label60"), QStringLiteral("0"), 1080, 660,
             forms::font(QStringLiteral("Arial Black"), 4.2, forms::Black));

    // Must come after Line8 to cover it at rest, and before Ball so that the disc hides the
    // string's end.
    LineActive = new LineElement(Majatnik, QStringLiteral("LineActive"), colourCode(0x80000008), Smoothing::Smooth);

    Ball = new ShapeElement(Majatnik, QStringLiteral("Ball"), ShapeKind::Circle, Smoothing::Smooth);
    Ball->setBounds(0, 0, 200, 372);
    Ball->setFill(colourCode(0x00C00000));

    // Created after Ball, because both shafts start at the bob's centre and their first 100 units
    // would otherwise lie under the disc.
    Line3 = new LineElement(Majatnik, QStringLiteral("Line3"), Red, Smoothing::Smooth);
    Line2 = new LineElement(Majatnik, QStringLiteral("Line2"), Red, Smoothing::Smooth);
    Line4 = new LineElement(Majatnik, QStringLiteral("Line4"), Red, Smoothing::Smooth);
    Line5 = new LineElement(Majatnik, QStringLiteral("Line5"), Red, Smoothing::Smooth);
}

void Scene::show(const swing::Bob& bob)
{
    DrawString(bob);
    DrawBall(bob);
    DrawGravity(bob);
    DrawTension(bob);
    PlaceTLabel(bob);
    PlaceMgLabel(bob);
}

void Scene::showAtRest(const swing::Bob& bob)
{
    show(bob);
    DrawStartLine(bob);
}

void Scene::DrawString(const swing::Bob& bob)
{
    LineActive->setPoints(single(swing::PivotX), single(swing::PivotY), single(bob.X), single(bob.Y));
}

void Scene::DrawBall(const swing::Bob& bob)
{
    // The 200 × 372 box centres its 200-twip disc on the bob.
    Ball->setPosition(single(bob.X - 100), single(bob.Y - 186));
}

// The barbs run from the tip back towards the bob, HeadRad to either side of the shaft. For a bob
// at (1200, 2160) the tip is (1200, 2560) and the barbs end near (1173.95, 2412.28) and (1226.05,
// 2412.28).
void Scene::DrawGravity(const swing::Bob& bob)
{
    const double h = HeadRad;
    const double tipY = bob.Y + ArrowLen;
    Line2->setPoints(single(bob.X), single(bob.Y), single(bob.X), single(tipY));
    Line7->setPoints(single(bob.X), single(tipY), single(bob.X - HeadLen * std::sin(h)),
                     single(bob.Y + ArrowLen - HeadLen * std::cos(h)));
    Line6->setPoints(single(bob.X), single(tipY), single(bob.X + HeadLen * std::sin(h)),
                     single(bob.Y + ArrowLen - HeadLen * std::cos(h)));
}

// The shaft runs against the direction AlphaRad, measured from the X axis: at 90 degrees a bob at
// (1200, 2160) has its tip at (1200, 1760), and the barbs end about 148 units back towards the
// bob, 26 to either side.
void Scene::DrawTension(const swing::Bob& bob)
{
    const double a = bob.AlphaRad;
    const double h = HeadRad;
    Line3->setPoints(single(bob.X), single(bob.Y), single(bob.X - ArrowLen * std::cos(a)),
                     single(bob.Y - ArrowLen * std::sin(a)));
    // The tip as the shaft stores it, so that all three lines meet in one point.
    const double tx = Line3->X2();
    const double ty = Line3->Y2();
    Line4->setPoints(single(tx + HeadLen * std::cos(a - h)), single(ty + HeadLen * std::sin(a - h)),
                     single(tx), single(ty));
    Line5->setPoints(single(tx + HeadLen * std::cos(a + h)), single(ty + HeadLen * std::sin(a + h)),
                     single(tx), single(ty));
}

// Works out the tip again from the bob instead of reading Line3, so it does not depend on
// DrawTension having run.
void Scene::PlaceTLabel(const swing::Bob& bob)
{
    const double a = bob.AlphaRad;
    T->setPosition(single(bob.X - ArrowLen * std::cos(a) + 100), single(bob.Y - ArrowLen * std::sin(a) - 100));
}

// Starts from the corner of the disc's box; the net offset from the bob is (20, 364), which is 36
// units short of the arrow's tip.
void Scene::PlaceMgLabel(const swing::Bob& bob)
{
    mg->setPosition(single((bob.X - 100) + 120), single((bob.Y - 186) + 550));
}

// Reached only through showAtRest(), so the line keeps the last rest position while show() moves
// the string away.
void Scene::DrawStartLine(const swing::Bob& bob)
{
    Line8->setPoints(single(swing::PivotX), single(swing::PivotY), single(bob.X), single(bob.Y));
}
