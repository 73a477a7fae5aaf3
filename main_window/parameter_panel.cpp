/*
 * Builds the three rows that set the pendulum's starting angle, thread length and resistance, and
 * passes their changes on. A bar's movement reaches its change handler, which writes the value
 * into the box and then emits a signal. Nothing is kept besides the box texts: read turns them
 * back into numbers, and show overwrites two of them from a given set. Text with a fraction must
 * therefore be written in the form that forms::localeNumber reads.
 */
#include "main_window/parameter_panel.h"

#include "forms/layout_kit.h"
#include "forms/locale_numbers.h"
#include "main_window/value_box.h"
#include "platform/accessible_hints.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

using forms::Bold;
using forms::Italic;
using forms::place;
using forms::placeLabel;

namespace {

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
        // Other keys go to the base class, which decides whether to accept them.
        default: QScrollBar::keyPressEvent(event); return;
        }
        // Moves the value at once even though tracking is off, and valueChanged follows only if
        // the value really changed. PageDown on the L bar at 80 gives 120, its page step being 40.
        triggerAction(action);
        // Accepted even at the end of the range, so that the key does not go on to the parent
        // widget.
        event->accept();
    }
};

QScrollBar* parameterBar(QWidget* parent, const QString& name, const QString& accessible, int minimum,
                         int maximum)
{
    auto* bar = new ParameterScrollBar(Qt::Horizontal, parent);
    // The top of 0 is provisional: the constructor moves the bar to its row.
    place(bar, name, 1560, 0, 1212, 252);
    bar->setRange(minimum, maximum);
    bar->setValue(minimum);
    bar->setTracking(false); // a dragged thumb counts once, when it is released
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->setAccessibleName(accessible);
    return bar;
}

} // namespace

ParameterPanel::ParameterPanel(QWidget* client)
{
    Frame1 = new QGroupBox(QStringLiteral("Параметры маятника"), client);

    // Each row: its symbol (φ0 with a subscript), "=", the value box, the unit
    // and the scroll bar, built in this order, left to right. The box starts
    // at the bar's minimum.
    const struct {
        const char* symbolName;
        QString symbol;
        double symbolTop, symbolWidth, symbolHeight;
        const char* equalsName;
        double equalsTop;
        const char* boxName;
        QLineEdit* ParameterPanel::*box;
        QString boxAccessible;
        double top; // of the box and the bar
        const char* unitName;
        QString unit;
        double unitTop, unitWidth, unitHeight, unitPoints;
        const char* barName;
        QScrollBar* ParameterPanel::*bar;
        QString barAccessible;
        int minimum, maximum, largeChange;
        // Has to agree with what the row's handler writes: HScroll3_Change divides by 10, hence
        // 0.1 for b, while the other two copy the value as it is.
        double boxPerStep; // the box's units in one step of the bar
        void (ParameterPanel::*changed)();
    } rows[] = {
        {"Label1", forms::Phi, 340, 156, 252, "Label36", 400, "Ugol", &ParameterPanel::Ugol,
         QStringLiteral("φ0, °"), 360, "Label47", QStringLiteral("°"), 396, 72, 228, 10.2, "HScroll1",
         &ParameterPanel::HScroll1, QStringLiteral("φ0"), 10, 20, 5, 1, &ParameterPanel::HScroll1_Change},
        {"Label2", QStringLiteral("L"), 744, 120, 228, "Label37", 750, "Dlina", &ParameterPanel::Dlina,
         QStringLiteral("L, см"), 720, "Label48", QStringLiteral("см"), 756, 228, 204, 9, "HScroll2",
         &ParameterPanel::HScroll2, QStringLiteral("L"), 80, 160, 40, 1, &ParameterPanel::HScroll2_Change},
        {"Label7", QStringLiteral("b"), 1116, 120, 228, "Label38", 1120, "Text5", &ParameterPanel::Text5,
         QStringLiteral("b, кг/с"), 1080, "Label49", QStringLiteral("кг/с"), 1116, 324, 204, 9, "HScroll3",
         &ParameterPanel::HScroll3, QStringLiteral("b"), 0, 20, 10, 0.1, &ParameterPanel::HScroll3_Change},
    };
    const QFont sign = arial(10.2, Bold);
    for (const auto& row : rows) {
        placeLabel(Frame1, QString::fromLatin1(row.symbolName), row.symbol, 120, row.symbolTop, row.symbolWidth,
                   row.symbolHeight, sign);
        // Only the φ0 row has a subscript. It is made here, between the symbol and "=", to keep
        // the building order.
        if (row.box == &ParameterPanel::Ugol)
            placeLabel(Frame1, QStringLiteral("Label35"), QStringLiteral("0"), 250, 520, 60, 132,
                       forms::font(QStringLiteral("Arial Black"), 4.8, forms::Black));
        placeLabel(Frame1, QString::fromLatin1(row.equalsName), QStringLiteral("="), 360, row.equalsTop, 120, 228,
                   sign);
        QLineEdit* box = valueBox(new QLineEdit(Frame1), QString::fromLatin1(row.boxName), 600, row.top,
                                  row.boxAccessible);
        // The bar's whole number goes in unscaled. That suits b only because its minimum is 0; any
        // other would first have to be multiplied by boxPerStep.
        box->setText(QString::number(row.minimum));
        this->*row.box = box;
        placeLabel(Frame1, QString::fromLatin1(row.unitName), row.unit, 1164, row.unitTop, row.unitWidth,
                   row.unitHeight, arial(row.unitPoints, Bold | Italic));
        QScrollBar* bar = parameterBar(Frame1, QString::fromLatin1(row.barName), row.barAccessible, row.minimum,
                                       row.maximum);
        bar->move(bar->x(), forms::px(row.top));
        // Counted in steps of the bar, so b's 10 means a jump of 1 kg/s.
        bar->setPageStep(row.largeChange);
        bar->setSingleStep(1);
        // A screen reader hears the bar's value as its box shows it.
        platform::showValueIn(bar, box, row.boxPerStep);
        this->*row.bar = bar;
        // Connected last, after range, value and box are set, so that building the row emits no
        // change signal. The handlers take no argument and read the bar themselves.
        connect(bar, &QScrollBar::valueChanged, this, row.changed);
    }
}

swing::Parameters ParameterPanel::read() const
{
    return swing::parameters(forms::localeNumber(Ugol->text()), forms::localeNumber(Dlina->text()),
                             forms::localeNumber(Text5->text()));
}

// Writes the texts only; the bars keep their positions and b's box is left alone. The length is
// held in millimetres but shown in centimetres: 800 becomes 80.
void ParameterPanel::show(const swing::Parameters& p)
{
    Ugol->setText(forms::localeShortest(p.Phi0));
    Dlina->setText(forms::localeShortest(p.LengthMM / 10));
}

void ParameterPanel::setEnabled(bool enabled)
{
    // Only the bars are disabled; read and show go on working with the boxes meanwhile.
    for (QWidget* bar : std::initializer_list<QWidget*>{HScroll1, HScroll2, HScroll3})
        bar->setEnabled(enabled);
}

void ParameterPanel::HScroll1_Change()
{
    takeShapeParameter(QStringLiteral("Изменение начального отклонения маятника"), Ugol, HScroll1);
}

void ParameterPanel::HScroll2_Change()
{
    takeShapeParameter(QStringLiteral("Изменение длины нити маятника"), Dlina, HScroll2);
}

void ParameterPanel::takeShapeParameter(const QString& status, QLineEdit* box, const QScrollBar* bar)
{
    // The text must be in place before the signal goes out, because the window reads the boxes
    // back after a change and would otherwise get the old value. A whole number has no decimal
    // separator, so plain QString::number is enough.
    box->setText(QString::number(bar->value()));
    emit shapeChanged(status);
}

void ParameterPanel::HScroll3_Change()
{
    // The bar counts tenths: 7 gives 0.7, and its end at 20 gives 2. Dividing by 10.0 keeps the
    // fraction that whole-number division would drop, and localeShortest writes it in the form
    // read expects.
    Text5->setText(forms::localeShortest(HScroll3->value() / 10.0));
    emit resistanceChanged(QStringLiteral("Изменение коэффициента сопротивления"));
}
