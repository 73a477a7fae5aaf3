/*
 * Sets one pendulum problem, a string length drawn from 80 to 160 cm, and judges the period typed
 * for it. The constructor builds the widgets before it draws the length, because the draw writes
 * into Label5. The period is worked out from that label's text and kept as formatted text in
 * Solution. A typed number goes through the same formatting and is compared with Solution as a
 * string, so the format decides how close an answer must be. Verdicts and the solution are shown
 * through the platform's message service.
 */
#include "exercise/question.h"

#include "forms/layout_kit.h"
#include "forms/locale_numbers.h"
#include "swing_model/readout_format.h"
#include "swing_model/swing_laws.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <optional>

using forms::Bold;
using forms::Italic;
using forms::Underline;
using forms::place;
using forms::placeLabel;

namespace {

const QString CheckTitle = QStringLiteral("Проверка ответа");
const QString RightText = QStringLiteral("Правильный ответ!");
const QString WrongText = QStringLiteral("Неправильный ответ! Попробуйте еще раз или посмотрите решение!");

// Far more than any period needs; keeps a pasted page out of the box.
constexpr int AnswerMaxLength = 1024;

constexpr int ShortestLength = 80; // cm
constexpr int LengthCount = 81;    // 80 to 160 cm

// The typed answer as a number: blanks around it ignored, either "." or ","
// as the decimal mark, else whatever the user's locale reads as a number.
// Nothing for a text that is no finite number.
std::optional<double> answerValue(const QString& typed)
{
    const QString trimmed = typed.trimmed();
    // The order matters: a text both readers accept takes its value from this one, and the locale
    // sees only what this one refuses.
    if (const auto value = swing::readDecimalText(trimmed.toStdString()))
        return value;
    bool ok = false;
    const double value = QLocale().toDouble(trimmed, &ok);
    // QLocale can read words such as "inf" or "nan" as numbers, so ok alone is not enough.
    if (ok && std::isfinite(value))
        return value;
    return std::nullopt;
}

// L = Int(r × 81) + 80 for r in [0, 1). A value outside that range, which a
// sound generator never hands out, still lands on one of the 81 lengths.
int lengthFor(float r)
{
    // For r = 0.5 the product is 40.5, the bin 40 and the length 120 cm.
    const double bin = std::floor(static_cast<double>(r) * LengthCount);
    // Written as a negation because every ordered comparison with NaN is false: a test for bin < 0
    // would let NaN through to the cast below.
    if (!(bin >= 0))
        return ShortestLength; // also NaN
    // The limit is applied while the value is still a double, as casting one too large for int is
    // undefined. r = 1 gives bin 81, cut to 80, so 160 cm.
    return ShortestLength + static_cast<int>(std::min(bin, double(LengthCount - 1)));
}

} // namespace

Question::Question(platform::Platform platform, QWidget* parent) : QDialog(parent), platform_(platform)
{
    // Closing the window deletes it, so it must be created with new, and a plain pointer kept to
    // it dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    buildWindow();
    Form_Load();
}

void Question::buildWindow()
{
    setObjectName(QStringLiteral("Question"));
    setWindowTitle(QStringLiteral("Задача"));
    QIcon icon;
    icon.addFile(QStringLiteral(":/images/question16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/images/question.png"), QSize(32, 32));
    setWindowIcon(icon);
    // CustomizeWindowHint drops the default title bar hints, so just those listed are asked for; a
    // maximize button is not among them, in keeping with the fixed size.
    setWindowFlags(platform_.windows.secondaryWindowType() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(forms::formFont());
    // The same button face as the main window.
    forms::useButtonFace(this);
    setFixedSize(forms::twipSize(5424, 3012));
    move(forms::twipPoint(1932, 2004));

    const QFont plain = forms::formFont();
    const QFont heading = forms::font(QStringLiteral("Arial"), 9, Bold | Underline);
    const QFont symbol = forms::font(QStringLiteral("MS Sans Serif"), 7.8, Bold);

    placeLabel(this, QStringLiteral("Label1"), QStringLiteral("Условие:"), 2280, 120, 804, 216, heading);
    // One sentence runs on through Label3, Label10, Label11, Label4, Label5 and Label8, split so
    // that the symbols can have their own font. This part breaks off inside a word that Label3
    // completes.
    placeLabel(this, QStringLiteral("Label2"), QStringLiteral("Определите период гармонических колебаний математи-"),
               240, 480, 4824, 192, plain);
    placeLabel(this, QStringLiteral("Label3"), QStringLiteral("ческого маятника"), 240, 684, 1500, 192, plain);
    placeLabel(this, QStringLiteral("Label10"), QStringLiteral("T"), 1840, 684, 132, 192, symbol);
    placeLabel(this, QStringLiteral("Label11"), QStringLiteral("длиной"), 2040, 684, 612, 192, plain);
    placeLabel(this, QStringLiteral("Label4"), QStringLiteral("L ="), 2760, 684, 252, 192, symbol);
    Label5 = placeLabel(this, QStringLiteral("Label5"), QString(), 3120, 684, 60, 192, symbol);
    Label5->setAccessibleDescription(QStringLiteral("L, см"));
    placeLabel(this, QStringLiteral("Label8"), QStringLiteral("см"), 3480, 684, 192, 192,
               forms::font(QStringLiteral("Arial"), 7.8, Bold));
    placeLabel(this, QStringLiteral("Label6"), QStringLiteral("Сравните полученное значение со значением, полученным"),
               240, 876, 4848, 192, plain);
    placeLabel(this, QStringLiteral("Label7"), QStringLiteral("в компьютерном эксперименте."), 240, 1070, 2640, 192,
               plain);
    placeLabel(this, QStringLiteral("Label9"), QStringLiteral("Ответ:"), 2400, 1440, 552, 216, heading);
    placeLabel(this, QStringLiteral("Label12"), QStringLiteral("T = "), 1200, 1824, 360, 228,
               forms::font(QStringLiteral("Arial"), 10.2, Bold));

    Text1 = new QLineEdit(this);
    place(Text1, QStringLiteral("Text1"), 1680, 1800, 2052, 288);
    Text1->setMaxLength(AnswerMaxLength);
    Text1->setAccessibleName(QStringLiteral("T, с"));

    placeLabel(this, QStringLiteral("Label13"), QStringLiteral("с"), 3840, 1824, 96, 204,
               forms::font(QStringLiteral("Arial"), 9, Bold | Italic));

    Proverka = new QPushButton(QStringLiteral("Проверить"), this);
    place(Proverka, QStringLiteral("Proverka"), 1320, 2520, 1332, 372);
    End = new QPushButton(QStringLiteral("Закрыть"), this);
    place(End, QStringLiteral("End"), 2760, 2520, 1212, 372);
    Answer = new QPushButton(QStringLiteral("Решение"), this);
    place(Answer, QStringLiteral("Answer"), 4080, 2520, 1212, 372);

    // A focused button takes Enter itself; Enter anywhere else presses the default button.
    for (QPushButton* button : {Proverka, End, Answer})
        button->setAutoDefault(true);
    Proverka->setDefault(true);

    connect(Proverka, &QPushButton::clicked, this, &Question::Proverka_Click);
    connect(End, &QPushButton::clicked, this, &Question::End_Click);
    connect(Answer, &QPushButton::clicked, this, &Question::Answer_Click);

    // Each call places its second widget right after its first, so the chain has to be built from
    // front to back.
    setTabOrder(Text1, Proverka);
    setTabOrder(Proverka, End);
    setTabOrder(End, Answer);
    Text1->setFocus();
}

void Question::Form_Load()
{
    platform_.random.seed(static_cast<float>(platform_.clock.secondsSinceMidnight()));
    Label5->setText(QString::number(lengthFor(platform_.random.next())));
    // The label was laid out empty, so it is resized to fit the digits.
    Label5->adjustSize();

    // The problem's length is the one the learner reads.
    const double length = Label5->text().toDouble(); // cm
    // T = 2π√(L/g), the factor 0.01 turning centimetres into metres. With g near 9.8, 100 cm gives
    // about 2.01 s.
    Period = (2 * swing::Pi) * std::sqrt(length * 0.01 / swing::Gravity);
    Solution = forms::localeReadout(Period, swing::ReadoutMode::Plain);
}

int Question::drawnLength() const
{
    return Label5->text().toInt();
}

void Question::Proverka_Click()
{
    const QString typed = Text1->text();
    const auto value = answerValue(typed);
    // A text that is no number is compared as typed. Were the format to keep two decimals, 2.007
    // and 2.01 would both become 2.01 and count as equal.
    const QString reply = value ? forms::localeReadout(*value, swing::ReadoutMode::Plain) : typed;
    if (reply == Solution)
        platform_.messages.show(this, RightText, CheckTitle, platform::ExclamationIcon);
    else
        platform_.messages.show(this, WrongText, CheckTitle, platform::StopIcon);
}

void Question::End_Click()
{
    close();
}

void Question::Answer_Click()
{
    platform_.messages.show(this, QStringLiteral("Период T = ") + Solution + QStringLiteral(" с"),
                            QStringLiteral("Решение"), platform::InformationIcon);
}
