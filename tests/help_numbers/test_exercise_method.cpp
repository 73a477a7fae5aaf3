// The exercise's worked method, as the help and the guide teach it, against the
// program's own judging: for every length the window can draw, a pupil's answer
// worked out by the method is typed into the real window and must be accepted,
// and the answers of the conventions the texts warn against are judged wrong
// exactly as often as the texts say. Every number the texts mark data-exercise
// must be what this pupil writes down.

#include "exercise/question.h"
#include "platform/testing/fake_platform.h"
#include "tests/help_numbers/quoted_marks.h"

#include <QHash>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

const QString Right = QStringLiteral("Правильный ответ!");
const QLocale Russian(QLocale::Russian, QLocale::Russia);

// A number kept to n significant digits, as a pupil writes it down (or a
// calculator of n digits shows it).
double kept(double x, int digits)
{
    return QString::number(x, 'g', digits).toDouble();
}

// The same, written as the pupil writes it: a decimal comma and the trailing zeros
// the digits call for ("0,376420").
QString written(double x, int digits)
{
    const int decimals = std::max(0, digits - 1 - int(std::floor(std::log10(std::abs(x)))));
    return Russian.toString(x, 'f', decimals);
}

// The pupil's last step: the answer to hundredths, halves up.
QString toHundredths(double x)
{
    return Russian.toString(std::floor(x * 100 + 0.5) / 100, 'f', 2);
}

// A way of working T = 2π√(L/g) out, L in metres; each returns the value before
// the final rounding.
using Method = std::function<double(int lengthCm)>;

// A ten-digit calculator: g = 9,81, π from its key, nothing rounded but what the
// display holds.
double calculator(int lengthCm)
{
    const double pi = kept(std::numbers::pi, 10);
    return kept(2 * pi * kept(std::sqrt(kept(lengthCm / 100.0 / 9.81, 10)), 10), 10);
}

// By hand with n significant digits at every step: L/g, its root, 2π, the product.
double byHand(int lengthCm, int digits)
{
    const double quotient = kept(lengthCm / 100.0 / 9.81, digits);
    const double root = kept(std::sqrt(quotient), digits);
    return kept(kept(2 * std::numbers::pi, digits) * root, digits);
}

// The window's judging of a typed answer for a length.
struct Exercise {
    platform::testing::FakePlatform fake;
    std::unique_ptr<Question> window;

    explicit Exercise(int lengthCm)
    {
        // The generator value in the middle of the length's bin: 81 bins of [0, 1).
        fake.random.values = {static_cast<float>((lengthCm - 80 + 0.5) / 81.0), 0.5f};
        window = std::make_unique<Question>(fake.platform());
    }
    bool accepts(const QString& answer)
    {
        window->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(answer);
        window->findChild<QPushButton*>(QStringLiteral("Proverka"))->click();
        return !fake.messages.shown.empty() && fake.messages.shown.back().text == Right;
    }
};

// The lengths for which a method's answer is judged wrong.
QList<int> rejected(const Method& method)
{
    QList<int> lengths;
    for (int cm = 80; cm <= 160; ++cm) {
        Exercise exercise(cm);
        if (exercise.window->drawnLength() != cm)
            qFatal("the window drew %d cm, not %d", exercise.window->drawnLength(), cm);
        if (!exercise.accepts(toHundredths(method(cm))))
            lengths << cm;
    }
    return lengths;
}

QString listed(const QList<int>& lengths)
{
    QStringList names;
    for (int cm : lengths)
        names << QString::number(cm);
    if (names.size() < 2)
        return names.join(QString());
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" и ") + names.last();
}

} // namespace

class ExerciseMethodTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void methodIsAccepted_data();
    void methodIsAccepted();
    void markedNumbersAreThePupils_data();
    void markedNumbersAreThePupils();

private:
    QHash<QString, QString> pupil;
};

void ExerciseMethodTest::initTestCase()
{
    QLocale::setDefault(Russian);

    // The conventions the texts warn against, and how often each fails.
    const QList<int> withG98 = rejected([](int cm) {
        return 2 * std::numbers::pi * std::sqrt(cm / 100.0 / 9.8);
    });
    const QList<int> withPi314 = rejected([](int cm) { return 2 * 3.14 * std::sqrt(cm / 100.0 / 9.81); });
    const QList<int> fourDigits = rejected([](int cm) { return 6.283 * kept(std::sqrt(cm / 100.0 / 9.81), 4); });
    // Both textbook values at once: their errors nearly cancel, √(9,81/9,8)·3,14/π ≈ 1,000003.
    const QList<int> withBoth = rejected([](int cm) { return 2 * 3.14 * std::sqrt(cm / 100.0 / 9.8); });
    const QList<int> withG10 = rejected([](int cm) { return 2 * std::numbers::pi * std::sqrt(cm / 100.0 / 10); });
    pupil.insert(QStringLiteral("wrong_with_g_9_8_and_pi_3_14"), QString::number(withBoth.size()));
    pupil.insert(QStringLiteral("wrong_with_g_10"), QString::number(withG10.size()));
    pupil.insert(QStringLiteral("wrong_with_g_9_8"), QString::number(withG98.size()));
    pupil.insert(QStringLiteral("wrong_with_pi_3_14"), QString::number(withPi314.size()));
    pupil.insert(QStringLiteral("wrong_with_four_digits"), listed(fourDigits));
    // The sheets' stand-in for a calculator without a π key.
    const QList<int> withPi31416 = rejected([](int cm) { return 2 * 3.1416 * std::sqrt(cm / 100.0 / 9.81); });
    pupil.insert(QStringLiteral("wrong_with_pi_3_1416"), QString::number(withPi31416.size()));
    // The key's table: the answer a pupil of the method writes for each length.
    for (int cm = 80; cm <= 160; ++cm)
        pupil.insert(QStringLiteral("answer_%1").arg(cm), toHundredths(calculator(cm)));

    // The worked example at 139 cm, six digits, and the four-digit root beside it.
    const double quotient = kept(1.39 / 9.81, 6);
    const double root = kept(std::sqrt(quotient), 6);
    pupil.insert(QStringLiteral("two_pi"), written(kept(2 * std::numbers::pi, 6), 6));
    pupil.insert(QStringLiteral("example_quotient"), written(quotient, 6));
    pupil.insert(QStringLiteral("example_root"), written(root, 6));
    pupil.insert(QStringLiteral("example_period"), written(byHand(139, 6), 6));
    pupil.insert(QStringLiteral("example_answer"), toHundredths(byHand(139, 6)));
    const double shortRoot = kept(std::sqrt(1.39 / 9.81), 4);
    pupil.insert(QStringLiteral("four_digit_root"), written(shortRoot, 4));
    pupil.insert(QStringLiteral("four_digit_period"), written(kept(6.283 * shortRoot, 5), 5));
    pupil.insert(QStringLiteral("four_digit_answer"), toHundredths(6.283 * shortRoot));
    // Five digits fall short at 94 cm.
    pupil.insert(QStringLiteral("five_digits_period_94"), written(byHand(94, 5), 5));
    pupil.insert(QStringLiteral("five_digits_answer_94"), toHundredths(byHand(94, 5)));
    pupil.insert(QStringLiteral("answer_94"), toHundredths(calculator(94)));

    // What the window itself says of the example's answers.
    QVERIFY(Exercise(139).accepts(pupil.value(QStringLiteral("example_answer"))));
    QVERIFY(!Exercise(139).accepts(pupil.value(QStringLiteral("four_digit_answer"))));
    QVERIFY(!Exercise(94).accepts(pupil.value(QStringLiteral("five_digits_answer_94"))));
    QVERIFY(Exercise(94).accepts(pupil.value(QStringLiteral("answer_94"))));

    // The help's example of what the window takes at 100 cm: the answer to
    // hundredths, with a comma or a point, and not its neighbours nor 2.
    const QString answer100 = pupil.value(QStringLiteral("answer_100"));
    QString pointed = answer100;
    pointed.replace(QLatin1Char(','), QLatin1Char('.'));
    QVERIFY(Exercise(100).accepts(answer100));
    QVERIFY(Exercise(100).accepts(pointed));
    for (const char* wrong : {"2,02", "2,00", "2"})
        QVERIFY2(!Exercise(100).accepts(QString::fromLatin1(wrong)), wrong);
    pupil.insert(QStringLiteral("answer_100_pointed"), pointed);
    pupil.insert(QStringLiteral("rejected_above_100"), QStringLiteral("2,02"));
    pupil.insert(QStringLiteral("rejected_whole_100"), QStringLiteral("2"));
}

void ExerciseMethodTest::methodIsAccepted_data()
{
    QTest::addColumn<int>("digits"); // 0 for the calculator
    QTest::newRow("a ten-digit calculator") << 0;
    QTest::newRow("by hand, six digits") << 6;
}

// The texts' method is accepted at every length from 80 to 160 cm.
void ExerciseMethodTest::methodIsAccepted()
{
    QFETCH(int, digits);
    const QList<int> wrong = rejected([digits](int cm) { return digits == 0 ? calculator(cm) : byHand(cm, digits); });
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("judged wrong at ") + listed(wrong)));
}

void ExerciseMethodTest::markedNumbersAreThePupils_data()
{
    quoted::addMarkRows(QStringLiteral("data-exercise"), 100);
}

void ExerciseMethodTest::markedNumbersAreThePupils()
{
    QFETCH(QString, key);
    QFETCH(QString, quoted);
    QVERIFY2(pupil.contains(key), qPrintable(QStringLiteral("the method has no %1").arg(key)));
    QCOMPARE(quoted, pupil.value(key));
}

QTEST_MAIN(ExerciseMethodTest)
#include "test_exercise_method.moc"
