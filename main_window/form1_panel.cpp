// The parameter panel with its scroll bars, and the readout panel.
#include "main_window/form1.h"

#include "forms/layout_kit.h"
#include "forms/locale_numbers.h"
#include "forms/status_bar.h"
#include "main_window/readout_style.h"
#include "main_window/still_group_box.h"
#include "swing_model/swing_laws.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

using forms::Bold;
using forms::Italic;
using forms::place;
using forms::placeLabel;

namespace {

QFont arial(double points, int style)
{
    return forms::font(QStringLiteral("Arial"), points, style);
}

// The boxes are only ever written by the program: no focus, no typing, and
// their text stays black on white although they are disabled.
QLineEdit* valueBox(QLineEdit* box, const QString& name, double left, double top, const QString& accessible)
{
    place(box, name, left, top, 492, 288);
    box->setEnabled(false);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    QPalette legible = box->palette();
    legible.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    legible.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    box->setPalette(legible);
    box->setAccessibleName(accessible);
    return box;
}

// A scroll bar that steps with the keyboard when it has the focus, as a
// learner who tabs to it expects: arrows by one step, Page keys by a large one.
class ParameterScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        SliderAction action = SliderNoAction;
        switch (event->key()) {
        case Qt::Key_Left: case Qt::Key_Up: action = SliderSingleStepSub; break;
        case Qt::Key_Right: case Qt::Key_Down: action = SliderSingleStepAdd; break;
        case Qt::Key_PageUp: action = SliderPageStepSub; break;
        case Qt::Key_PageDown: action = SliderPageStepAdd; break;
        case Qt::Key_Home: action = SliderToMinimum; break;
        case Qt::Key_End: action = SliderToMaximum; break;
        default: QScrollBar::keyPressEvent(event); return;
        }
        triggerAction(action);
        event->accept();
    }
};

// Each readout keeps the picture of its own panel. That picture holds what
// lies beneath the box too and covers every pixel of it, so the group box
// behind is not painted again under a changed readout.
void useReadoutStyle(QWidget* box)
{
    auto* style = new ReadoutStyle;
    style->setParent(box->window());
    box->setStyle(style);
    box->setAttribute(Qt::WA_OpaquePaintEvent);
}

QScrollBar* parameterBar(QWidget* parent, const QString& name, const QString& accessible, int minimum,
                         int maximum)
{
    auto* bar = new ParameterScrollBar(Qt::Horizontal, parent);
    place(bar, name, 1560, 0, 1212, 252);
    bar->setRange(minimum, maximum);
    bar->setValue(minimum);
    bar->setTracking(false); // a dragged thumb counts once, when it is released
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->setAccessibleName(accessible);
    return bar;
}

} // namespace

void Form1::buildParameterPanel()
{
    Frame1 = new QGroupBox(QStringLiteral("Параметры маятника"), centralWidget());
    place(Frame1, QStringLiteral("Frame1"), 2640, 720, 2892, 1572);

    // Each row: its symbol (φ0 with a subscript), "=", the value box, the unit
    // and the scroll bar, built in this order, left to right.
    const struct {
        const char* symbolName;
        QString symbol;
        double symbolTop, symbolWidth, symbolHeight;
        const char* equalsName;
        double equalsTop;
        const char* boxName;
        QLineEdit* Form1::*box;
        QString boxAccessible;
        double top; // of the box and the bar
        const char* unitName;
        QString unit;
        double unitTop, unitWidth, unitHeight, unitPoints;
        const char* barName;
        QScrollBar* Form1::*bar;
        QString barAccessible;
        int minimum, maximum;
        void (Form1::*changed)();
    } rows[] = {
        {"Label1", forms::Phi, 340, 156, 252, "Label36", 400, "Ugol", &Form1::Ugol, QStringLiteral("φ0, °"), 360,
         "Label47", QStringLiteral("°"), 396, 72, 228, 10.2, "HScroll1", &Form1::HScroll1, QStringLiteral("φ0"), 10,
         20, &Form1::HScroll1_Change},
        {"Label2", QStringLiteral("L"), 744, 120, 228, "Label37", 750, "Dlina", &Form1::Dlina,
         QStringLiteral("L, см"), 720, "Label48", QStringLiteral("см"), 756, 228, 204, 9, "HScroll2", &Form1::HScroll2,
         QStringLiteral("L"), 80, 160, &Form1::HScroll2_Change},
        {"Label7", QStringLiteral("b"), 1116, 120, 228, "Label38", 1120, "Text5", &Form1::Text5,
         QStringLiteral("b, кг/с"), 1080, "Label49", QStringLiteral("кг/с"), 1116, 324, 204, 9, "HScroll3",
         &Form1::HScroll3, QStringLiteral("b"), 0, 20, &Form1::HScroll3_Change},
    };
    const QFont sign = arial(10.2, Bold);
    for (const auto& row : rows) {
        placeLabel(Frame1, QString::fromLatin1(row.symbolName), row.symbol, 120, row.symbolTop, row.symbolWidth,
                   row.symbolHeight, sign);
        if (row.box == &Form1::Ugol)
            placeLabel(Frame1, QStringLiteral("Label35"), QStringLiteral("0"), 250, 520, 60, 132,
                       forms::font(QStringLiteral("Arial Black"), 4.8, forms::Black));
        placeLabel(Frame1, QString::fromLatin1(row.equalsName), QStringLiteral("="), 360, row.equalsTop, 120, 228,
                   sign);
        this->*row.box = valueBox(new QLineEdit(Frame1), QString::fromLatin1(row.boxName), 600, row.top,
                                  row.boxAccessible);
        placeLabel(Frame1, QString::fromLatin1(row.unitName), row.unit, 1164, row.unitTop, row.unitWidth,
                   row.unitHeight, arial(row.unitPoints, Bold | Italic));
        QScrollBar* bar = parameterBar(Frame1, QString::fromLatin1(row.barName), row.barAccessible, row.minimum,
                                       row.maximum);
        bar->move(bar->x(), forms::px(row.top));
        this->*row.bar = bar;
        connect(bar, &QScrollBar::valueChanged, this, row.changed);
    }
}

void Form1::buildReadoutPanel()
{
    // The readouts change on every tick; the frame behind them does not.
    Frame2 = new StillGroupBox(QStringLiteral("Мгновенные значения"), centralWidget());
    place(Frame2, QStringLiteral("Frame2"), 2640, 2400, 2892, 1092);

    const QFont symbol = arial(9, Bold);
    const QFont unit = arial(9, Bold | Italic);
    placeLabel(Frame2, QStringLiteral("Label3"), QStringLiteral("t"), 120, 400, 60, 216, symbol);
    placeLabel(Frame2, QStringLiteral("Label39"), QStringLiteral("="), 280, 400, 108, 216, symbol);
    Text1 = valueBox(new QLineEdit(Frame2), QStringLiteral("Text1"), 480, 360, QStringLiteral("t, с"));
    useReadoutStyle(Text1);
    placeLabel(Frame2, QStringLiteral("Label43"), QStringLiteral("с"), 1044, 396, 96, 204, unit);

    placeLabel(Frame2, QStringLiteral("Label6"), QStringLiteral("v"), 1440, 400, 108, 216, symbol);
    placeLabel(Frame2, QStringLiteral("Label40"), QStringLiteral("="), 1620, 400, 108, 216, symbol);
    Text2 = valueBox(new QLineEdit(Frame2), QStringLiteral("Text2"), 1800, 360, QStringLiteral("v, м/с"));
    useReadoutStyle(Text2);
    placeLabel(Frame2, QStringLiteral("Label44"), QStringLiteral("м/с"), 2364, 396, 276, 204, unit);

    placeLabel(Frame2, QStringLiteral("Label4"), QStringLiteral("T"), 120, 730, 120, 216, symbol);
    placeLabel(Frame2, QStringLiteral("Label41"), QStringLiteral("="), 280, 750, 108, 216, symbol);
    Text3 = valueBox(new QLineEdit(Frame2), QStringLiteral("Text3"), 480, 720, QStringLiteral("T, с"));
    useReadoutStyle(Text3);
    placeLabel(Frame2, QStringLiteral("Label45"), QStringLiteral("с"), 1044, 756, 96, 204, unit);

    placeLabel(Frame2, QStringLiteral("Label5"), forms::Phi, 1440, 730, 144, 228, symbol);
    placeLabel(Frame2, QStringLiteral("Label42"), QStringLiteral("="), 1620, 750, 108, 216, symbol);
    Text4 = valueBox(new QLineEdit(Frame2), QStringLiteral("Text4"), 1800, 720, QStringLiteral("φ, °"));
    useReadoutStyle(Text4);
    placeLabel(Frame2, QStringLiteral("Label46"), QStringLiteral("°"), 2364, 756, 72, 228, arial(10.2, Bold | Italic));
}

void Form1::HScroll1_Change()
{
    takeShapeParameter(QStringLiteral("Изменение начального отклонения маятника"), Ugol, HScroll1);
}

void Form1::HScroll2_Change()
{
    takeShapeParameter(QStringLiteral("Изменение длины нити маятника"), Dlina, HScroll2);
}

// φ0 and L both change the rest position, the period and the start energy;
// the parameters are read back from the boxes, the single source for all.
void Form1::takeShapeParameter(const QString& status, QLineEdit* box, const QScrollBar* bar)
{
    setStatus(status);
    box->setText(QString::number(bar->value()));
    swing::computeLength(s_, boxNumber(Dlina));
    swing::restFromDeflectionBox(s_, boxNumber(Ugol));
    fullSceneRedraw();
    s_.Phi0 = boxNumber(Ugol);
    takeLength();
    ShowPotential();
    ShowKinetic();
}

void Form1::HScroll3_Change()
{
    setStatus(QStringLiteral("Изменение коэффициента сопротивления"));
    Text5->setText(forms::localeShortest(HScroll3->value() / 10.0));
}

void Form1::ResetScene()
{
    Ugol->setText(forms::localeShortest(s_.Phi0));
    Dlina->setText(forms::localeShortest(s_.LengthMM / 10));
    swing::restFromRecord(s_);
    fullSceneRedraw();
}

void Form1::ShowTime()
{
    swing::computeElapsed(s_, runClock_.now());
    showReadout(Text1, s_.ElapsedT, swing::ReadoutMode::Time);
}

void Form1::ShowPeriod()
{
    swing::computePeriod(s_);
    showReadout(Text3, s_.Period, swing::ReadoutMode::Plain);
}

void Form1::ShowVelocity()
{
    swing::computeOmega(s_);
    swing::computeOmegaX(s_);
    swing::computeVelocity(s_);
    showReadout(Text2, s_.Velocity, swing::ReadoutMode::Signed);
}

void Form1::ShowAngle()
{
    swing::computeAlpha(s_);
    showReadout(Text4, 90 - s_.Alpha, swing::ReadoutMode::Signed);
    swing::computeAlphaRad(s_);
    swing::computeBob(s_);
}
