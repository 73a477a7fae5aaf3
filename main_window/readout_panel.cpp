#include "main_window/readout_panel.h"

#include "forms/layout_kit.h"
#include "forms/locale_numbers.h"
#include "main_window/readout_style.h"
#include "main_window/still_group_box.h"
#include "main_window/value_box.h"

#include <QLineEdit>

using forms::Bold;
using forms::Italic;
using forms::placeLabel;

namespace {

constexpr int ReadoutAir = 2; // pixels

// Each readout keeps the picture of its own panel. That picture holds what
// lies beneath the box too and covers every pixel of it, so the group box
// behind is not painted again under a changed readout.
QLineEdit* readoutBox(QWidget* frame, const QString& name, double left, double top, const QString& accessible)
{
    QLineEdit* box = valueBox(new QLineEdit(frame), name, left, top, accessible);
    auto* style = new ReadoutStyle;
    style->setParent(box->window());
    box->setStyle(style);
    box->setAttribute(Qt::WA_OpaquePaintEvent);
    // A line edit keeps two pixels of air on either side inside its frame; the
    // widest readouts (a sign, two digits, the separator and two decimals)
    // need the whole inside of the box to show every character.
    box->setTextMargins(-ReadoutAir, 0, -ReadoutAir, 0);
    return box;
}

void showReadout(QLineEdit* box, double value, swing::ReadoutMode mode)
{
    const QString text = forms::localeReadout(value, mode);
    if (box->text() == text) // an unchanged readout costs no repaint
        return;
    box->setText(text);
    // The box shows the start of its text, as the system's own edit box does:
    // a sign must never scroll out of sight.
    box->setCursorPosition(0);
}

} // namespace

ReadoutPanel::ReadoutPanel(QWidget* client)
{
    // The readouts change on every tick; the frame behind them does not.
    Frame2 = new StillGroupBox(QStringLiteral("Мгновенные значения"), client);

    const QFont symbol = arial(9, Bold);
    const QFont unit = arial(9, Bold | Italic);
    placeLabel(Frame2, QStringLiteral("Label3"), QStringLiteral("t"), 120, 400, 60, 216, symbol);
    placeLabel(Frame2, QStringLiteral("Label39"), QStringLiteral("="), 280, 400, 108, 216, symbol);
    Text1 = readoutBox(Frame2, QStringLiteral("Text1"), 480, 360, QStringLiteral("t, с"));
    placeLabel(Frame2, QStringLiteral("Label43"), QStringLiteral("с"), 1044, 396, 96, 204, unit);

    placeLabel(Frame2, QStringLiteral("Label6"), QStringLiteral("v"), 1440, 400, 108, 216, symbol);
    placeLabel(Frame2, QStringLiteral("Label40"), QStringLiteral("="), 1620, 400, 108, 216, symbol);
    Text2 = readoutBox(Frame2, QStringLiteral("Text2"), 1800, 360, QStringLiteral("v, м/с"));
    placeLabel(Frame2, QStringLiteral("Label44"), QStringLiteral("м/с"), 2364, 396, 276, 204, unit);

    placeLabel(Frame2, QStringLiteral("Label4"), QStringLiteral("T"), 120, 730, 120, 216, symbol);
    placeLabel(Frame2, QStringLiteral("Label41"), QStringLiteral("="), 280, 750, 108, 216, symbol);
    Text3 = readoutBox(Frame2, QStringLiteral("Text3"), 480, 720, QStringLiteral("T, с"));
    placeLabel(Frame2, QStringLiteral("Label45"), QStringLiteral("с"), 1044, 756, 96, 204, unit);

    placeLabel(Frame2, QStringLiteral("Label5"), forms::Phi, 1440, 730, 144, 228, symbol);
    placeLabel(Frame2, QStringLiteral("Label42"), QStringLiteral("="), 1620, 750, 108, 216, symbol);
    Text4 = readoutBox(Frame2, QStringLiteral("Text4"), 1800, 720, QStringLiteral("φ, °"));
    placeLabel(Frame2, QStringLiteral("Label46"), QStringLiteral("°"), 2364, 756, 72, 228, arial(10.2, Bold | Italic));
}

QWidget* ReadoutPanel::periodBox() const
{
    return Text3;
}

void ReadoutPanel::show(const swing::Snapshot& now)
{
    ShowTime(now);
    ShowPeriod(now);
    ShowVelocity(now);
    ShowAngle(now);
}

void ReadoutPanel::clear()
{
    for (QLineEdit* readout : {Text1, Text2, Text3, Text4})
        readout->clear();
}

void ReadoutPanel::ShowTime(const swing::Snapshot& now)
{
    showReadout(Text1, now.ElapsedT, swing::ReadoutMode::Time);
}

void ReadoutPanel::ShowPeriod(const swing::Snapshot& now)
{
    showReadout(Text3, now.Period, swing::ReadoutMode::Plain);
}

void ReadoutPanel::ShowVelocity(const swing::Snapshot& now)
{
    showReadout(Text2, now.Velocity, swing::ReadoutMode::Signed);
}

void ReadoutPanel::ShowAngle(const swing::Snapshot& now)
{
    // The angle is passed on as it stands, so the snapshot must hold it in degrees to agree with
    // the ° caption.
    showReadout(Text4, now.Phi, swing::ReadoutMode::Signed);
}
