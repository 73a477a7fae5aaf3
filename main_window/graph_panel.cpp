/*
 * Draws the swing's angle and velocity over time as two curves in one picture box, with check
 * boxes to choose them. The constructor lays down axes, ticks and captions as elements, while the
 * curves are lines on the box's surface, so wiping them leaves the axes standing. Each call of
 * show carries the ticked curves on from the pens kept in pens_ and then updates the screen
 * reader's text. The check boxes exist only once addChoice has run, so show and setChoiceEnabled
 * must come after it.
 */
#include "main_window/graph_panel.h"

#include "forms/layout_kit.h"
#include "main_window/picture_box.h"
#include "main_window/single.h"
#include "platform/accessible_hints.h"

#include <cmath>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProxyStyle>
#include <QStyleOption>

using forms::Bold;
using forms::Italic;
using forms::place;
using forms::placeLabel;

namespace {

// What a screen reader hears of the panel before anything is drawn; during a
// run it hears also how far the curves are drawn.
const QString Described = QStringLiteral("φ(t) красным, v(t) зелёным; время от 0 до 17 с");

// The graph boxes take clicks anywhere in their rectangles and report those
// rectangles to screen readers; the style alone would shrink both to the
// indicator and caption.
class WholeRectCheckStyle final : public QProxyStyle {
public:
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override
    {
        if (element == SE_CheckBoxClickRect)
            return option->rect;
        // Indicator and caption keep the places the base style gives them; only the click area
        // grows.
        return QProxyStyle::subElementRect(element, option, widget);
    }
};

} // namespace

GraphPanel::GraphPanel(QWidget* client)
{
    Picture1 = new PictureBox(client, colourCode(0x80000009));
    Picture1->setAccessibleName(QStringLiteral("Графики"));
    // This text goes with the starting values of describedSecond_ and describedCurves_ (-1 and 0),
    // by which describeDrawn knows what was last said.
    Picture1->setAccessibleDescription(Described);
    // Its scale's numbers are part of the chart, not things of their own.
    platform::readAsOneFigure(Picture1);

    const QColor ink = colourCode(0x80000008);
    auto line = [this, &ink](const char* name, float x1, float y1, float x2, float y2) {
        (new LineElement(Picture1, QString::fromLatin1(name), ink))->setPoints(x1, y1, x2, y2);
    };
    line("Line9", 271, 100, 271, 1800);
    line("Line36", 271, 100, 320, 240);
    line("Line37", 271, 100, 222, 240);
    line("Line10", 204, 936, 5160, 936);
    line("Line30", 5000, 900, 5160, 930);
    line("Line31", 5160, 930, 5000, 960);
    line("Line33", 210, 324, 271, 324);
    line("Line32", 210, 644, 271, 644);
    line("Line34", 210, 1252, 271, 1252);
    line("Line35", 210, 1574, 271, 1574);

    // One tick per whole second, 271 twips apart from the vertical axis.
    const char* const tickNames[17] = {"Line11", "Line12", "Line13", "Line14", "Line15", "Line16",
                                       "Line17", "Line18", "Line19", "Line21", "Line22", "Line23",
                                       "Line24", "Line25", "Line27", "Line26", "Line28"};
    for (int k = 1; k <= 17; ++k) {
        // The vertical axis at 271 is t = 0, so second k lies k + 1 spacings from the left edge: k
        // = 1 gives 542, k = 17 gives 4878.
        const float x = 271.0f * (k + 1);
        line(tickNames[k - 1], x, 900, x, 990);
    }

    const QFont tickFont = forms::font(QStringLiteral("Arial"), 6, Bold);
    boxLabel(Picture1, QStringLiteral("Label10"), QStringLiteral("20"), 40, 250, tickFont);
    boxLabel(Picture1, QStringLiteral("Label9"), QStringLiteral("10"), 40, 570, tickFont);
    boxLabel(Picture1, QStringLiteral("Label8"), QStringLiteral("0"), 120, 860, tickFont);
    boxLabel(Picture1, QStringLiteral("Label11"), QStringLiteral("-10"), 10, 1170, tickFont);
    boxLabel(Picture1, QStringLiteral("Label12"), QStringLiteral("-20"), 10, 1500, tickFont);

    // Set by hand, a little left of each tick so that the number sits under it: 500 against the
    // tick at 542 for "1", 4820 against 4878 for "17".
    const float timeLefts[17] = {500,  790,  1060, 1330, 1600, 1870, 2150, 2410, 2690,
                                 2900, 3190, 3470, 3720, 4000, 4270, 4540, 4820};
    for (int k = 1; k <= 17; ++k)
        boxLabel(Picture1, QStringLiteral("Label%1").arg(12 + k), QString::number(k), timeLefts[k - 1], 1080,
                 tickFont);

    boxLabel(Picture1, QStringLiteral("Label31"), QStringLiteral("t, с"), 4980, 696,
             forms::font(QStringLiteral("Arial"), 7.8, Bold));
    boxLabel(Picture1, QStringLiteral("Label32"), forms::Phi + QStringLiteral(",°;"), 360, 0,
             forms::font(QStringLiteral("Arial"), 7.8, Bold))
        ->setColours(colourCode(0x000000FF), Picture1->background());
    boxLabel(Picture1, QStringLiteral("Label33"), QStringLiteral("v,·0.1м/с"), 720, 0,
             forms::font(QStringLiteral("Arial"), 7.8, Bold | Italic))
        ->setColours(colourCode(0x00008000), colourCode(0x00FFFFFF));
}

void GraphPanel::addChoice(QWidget* client)
{
    Frame3 = new QGroupBox(QStringLiteral("Графики"), client);

    gr1 = new QCheckBox(forms::Phi, Frame3);
    place(gr1, QStringLiteral("gr1"), 240, 240, 492, 372);
    gr1->setFont(forms::font(QStringLiteral("Arial"), 10.2, forms::Bold));
    // The box's own text is φ alone, with "(t)" in a separate label, so the whole name has to be
    // given here.
    gr1->setAccessibleName(QStringLiteral("φ(t)"));

    Label34 = placeLabel(Frame3, QStringLiteral("Label34"), QStringLiteral("(t)"), 720, 330, 0, 0,
                         forms::font(QStringLiteral("Arial"), 10.2, forms::Bold));
    Label34->setBuddy(gr1);

    gr2 = new QCheckBox(QStringLiteral("v (t)"), Frame3);
    place(gr2, QStringLiteral("gr2"), 240, 840, 732, 252);
    gr2->setFont(forms::font(QStringLiteral("Arial"), 10.2, forms::Bold));

    // A widget does not take ownership of a style set on it, so Frame3 is made the parent of the
    // one both boxes share. Being added last, it is also deleted after them.
    auto* wholeRect = new WholeRectCheckStyle;
    wholeRect->setParent(Frame3);
    gr1->setStyle(wholeRect);
    gr2->setStyle(wholeRect);
}

// A curve whose box is not ticked is neither drawn nor has its pen moved. With both boxes clear
// the description stays as it was, too.
void GraphPanel::show(const swing::Snapshot& now)
{
    const bool phi = gr1->isChecked(), velocity = gr2->isChecked();
    if (phi)
        PlotPhi(now);
    if (velocity)
        PlotVelocity(now);
    if (phi || velocity)
        describeDrawn(now.ElapsedT, phi, velocity);
}

void GraphPanel::describeDrawn(double t, bool phi, bool velocity)
{
    // Told in whole seconds: often enough to know where the run is, seldom
    // enough not to talk over it.
    const int second = phi || velocity ? int(std::floor(t)) : -1;
    // One bit for each curve: 1 for φ, 2 for v, 3 for both.
    const int curves = int(phi) | int(velocity) << 1;
    // Ticks come far more often than the text changes: from t = 3.0 up to 4.0 the second stays 3,
    // and only the first of those calls gets past here.
    if (second == describedSecond_ && curves == describedCurves_)
        return;
    describedSecond_ = second;
    describedCurves_ = curves;
    // Only a call with no curves, as from clear, gives -1; the text then returns to the one set by
    // the constructor.
    if (second < 0) {
        Picture1->setAccessibleDescription(Described);
        return;
    }
    const QString drawn = phi && velocity ? QStringLiteral("φ(t), v(t)") : phi ? QStringLiteral("φ(t)") : QStringLiteral("v(t)");
    Picture1->setAccessibleDescription(Described + QStringLiteral("; нарисовано до %1 с: %2").arg(second).arg(drawn));
}

void GraphPanel::setChoiceEnabled(bool enabled)
{
    // Label34 is part of gr1's caption, so it is greyed along with the box.
    for (QWidget* control : std::initializer_list<QWidget*>{gr1, gr2, Label34})
        control->setEnabled(enabled);
}

void GraphPanel::clear()
{
    // Without fresh pens the first v segment of the next run would start at the last point of the
    // old one and cross the whole chart.
    pens_ = Pens{};
    ClearGraphs();
    describeDrawn(0, false, false);
}

void GraphPanel::PlotPhi(const swing::Snapshot& now)
{
    Picture1->setScale(-1, 60, 20, 60);
    Picture1->setDrawWidth(3);
    // A pen at 0 has no previous point yet: the curve starts at its first sample.
    if (pens_.PrevPhiT != 0 && pens_.PrevPhiY != 0)
        Picture1->drawLine(single(pens_.PrevPhiT), single(pens_.PrevPhiY), single(now.ElapsedT), single(now.Alpha),
                           PaletteLightRed);
    // Stored even when no line was drawn, so that the first sample becomes the start of the next
    // segment.
    pens_.PrevPhiT = now.ElapsedT;
    pens_.PrevPhiY = now.Alpha;
}

void GraphPanel::PlotVelocity(const swing::Snapshot& now)
{
    // Set on every call, because both curves share one surface and PlotPhi leaves its own scale
    // there. Here -30 is the top edge and 30 the bottom, so v = 0 lies halfway down and v = 1.5
    // m/s, plotted as -15, lies above it. Starting x at -1 puts t = 0 one second in from the left
    // edge, like the axis.
    Picture1->setScale(-1, -30, 20, 60);
    Picture1->setDrawWidth(3);
    // The v curve starts at the origin, where v = 0 at t = 0.
    const double plotted = -10 * now.Velocity;
    Picture1->drawLine(single(pens_.PrevVelT), single(pens_.PrevVelY), single(now.ElapsedT), single(plotted),
                       PaletteGreen);
    pens_.PrevVelT = now.ElapsedT;
    // The scaled value is kept, not the velocity, since the next segment starts from it in the
    // same scale.
    pens_.PrevVelY = plotted;
}

void GraphPanel::ClearGraphs()
{
    Picture1->clearDrawing();
}
