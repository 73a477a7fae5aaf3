/*
 * Draws the potential and kinetic energy of a snapshot as two bars on a shared grid, with the
 * rounded millijoule value under each. The constructor builds the fixed drawing and keeps pointers
 * to the two bars and two value labels; show() then changes only those four. Both energies pass
 * through showEnergy, so they share one scale and one rounding. No energy is stored between calls.
 */
#include "main_window/energy_panel.h"

#include "forms/layout_kit.h"
#include "main_window/nearest_int16.h"
#include "main_window/picture_box.h"

using forms::Bold;

namespace {

// Bar length per joule of energy.
constexpr double TwipsPerJoule = 8800;

// A bar shows whenever its value reads above 0, if only by one row, and not
// at all while it reads 0: the learner compares the two.
void showEnergy(ShapeElement* bar, LabelElement* value, double joules)
{
    // This one rounded number decides both the caption and whether the bar shows, so the two
    // cannot disagree: 0.0004 J reads 0 and hides a bar 3.52 twips long.
    const int millijoules = nearestInt16(1000 * joules);
    // Only the height changes, so the bar grows downwards from its fixed top: 0.05 J gives 440
    // twips, about 3.3 grid bands.
    bar->setHeight(static_cast<float>(TwipsPerJoule * joules));
    bar->setShown(millijoules != 0);
    value->setCaption(QString::number(millijoules));
}

} // namespace

EnergyPanel::EnergyPanel(QWidget* client)
{
    Picture2 = new PictureBox(client, colourCode(0x80000009));
    Picture2->setAccessibleName(QStringLiteral("Энергия"));
    Picture2->setAccessibleDescription(QStringLiteral("Потенциальная и кинетическая энергия маятника"));

    const QColor grey = colourCode(0x80000003);
    // The bars hang from the frame's top edge: the frame lies under them, so
    // that a bar of one row still shows. They lie under the grid, so the bands
    // can be counted along them.
    auto* frame = new ShapeElement(Picture2, QStringLiteral("Shape2"), ShapeKind::Rectangle);
    frame->setBounds(240, 266, 850, 1330);
    frame->setTransparent();
    frame->setOutline(grey);

    auto bar = [this](const QString& name, float left, std::uint32_t colour) {
        auto* shape = new ShapeElement(Picture2, name, ShapeKind::Rectangle);
        // The top of 266 must match the frame's. The height of 1212 lasts only until the first
        // show() replaces it.
        shape->setBounds(left, 266, 205, 1212);
        shape->setFill(colourCode(colour));
        shape->setOutline(colourCode(colour));
        return shape;
    };
    Shape3 = bar(QStringLiteral("Shape3"), 350, 0x000000FF);
    Shape5 = bar(QStringLiteral("Shape5"), 775, 0x00FF0000);

    // Nine lines from 399 to 1463 cut the frame's 1330 twips into ten bands of 133, each worth
    // about 15 mJ at TwipsPerJoule.
    for (int i = 0; i < 9; ++i) {
        const float y = 399 + 133.0f * i;
        (new LineElement(Picture2, QStringLiteral("Line%1").arg(38 + i), grey))->setPoints(240, y, 1090, y);
    }
    (new LineElement(Picture2, QStringLiteral("Line29"), grey))->setPoints(666, 266, 666, 1596);

    const QFont heading = forms::font(QStringLiteral("Arial"), 10.2, Bold);
    const QFont subscript = forms::font(QStringLiteral("Arial Black"), 6, forms::Black);
    boxLabel(Picture2, QStringLiteral("Label30"), QStringLiteral("E"), 360, 20, heading);
    boxLabel(Picture2, QStringLiteral("Label50"), QStringLiteral("p"), 480, 80, subscript);
    boxLabel(Picture2, QStringLiteral("Label51"), QStringLiteral("E"), 780, 20, heading);
    boxLabel(Picture2, QStringLiteral("Label52"), QStringLiteral("k"), 920, 80, subscript);

    // One unit label serves both values: it fills the gap between Label53, ending at 540, and
    // Label54, starting at 792.
    auto* unit = new LabelElement(Picture2, QStringLiteral("Label55"), QStringLiteral("мДж"),
                                  forms::font(QStringLiteral("Arial"), 6, Bold));
    unit->setFixedBounds(540, 1740, 250, 144);
    unit->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);

    Label53 = new LabelElement(Picture2, QStringLiteral("Label53"), QString(), forms::formFont());
    Label53->setFixedBounds(240, 1680, 300, 200);
    Label53->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label53->setAccessibleDescription(QStringLiteral("Ep, мДж"));

    Label54 = new LabelElement(Picture2, QStringLiteral("Label54"), QString(), forms::formFont());
    Label54->setFixedBounds(792, 1680, 300, 200);
    Label54->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label54->setAccessibleDescription(QStringLiteral("Ek, мДж"));
}

// Both bars are drawn from the same snapshot, so they always describe one moment.
void EnergyPanel::show(const swing::Snapshot& now)
{
    ShowPotential(now);
    ShowKinetic(now);
}

void EnergyPanel::ShowPotential(const swing::Snapshot& now)
{
    showEnergy(Shape3, Label53, now.EPot);
}

void EnergyPanel::ShowKinetic(const swing::Snapshot& now)
{
    showEnergy(Shape5, Label54, now.EKin);
}
