/*
 * Checks two conversions between doubles and decimal digits: wholeNumberDigits writes a whole
 * double out in full, and nearestDouble turns a digit string and a count of fraction digits into
 * the closest double, with a verdict on whether a double can hold it. The tables put rows with
 * known answers at zero, at ties and on either side of both range limits. The last test feeds
 * random doubles through both functions and compares the results with the standard library's.
 */
#include "swing_model/exact_decimal.h"

#include <QTest>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <version>
#if defined(__cpp_lib_to_chars)
#include <charconv>
#endif

using swing::DecimalFit;

namespace {

// Exact values worked out with integer arithmetic outside this program.
// (2^53 − 1) × 2^971, the largest double:
const char* const LargestDouble =
    "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171"
    "540458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508"
    "455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368";
// 2^1024 − 2^970, halfway between the largest double and 2^1024:
const char* const PastLargest =
    "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017977587207096"
    "330286416692887910946555547851940402630657488671505820681908902000708383676273854845817711531764475730"
    "270069855571366959622842914819860834936475292719074168444365510704342711559699508093042880177904174497792";
// One less than PastLargest, so only the last of the 309 digits shows that the value lies below
// the tie and rounds down to the largest double.
const char* const JustBelowPastLargest =
    "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017977587207096"
    "330286416692887910946555547851940402630657488671505820681908902000708383676273854845817711531764475730"
    "270069855571366959622842914819860834936475292719074168444365510704342711559699508093042880177904174497791";
// 2^−1075, half the smallest double, is 2.47032822920623272088284…e−324: its first digits.
const char* const HalfSmallestDigits = "247032822920623272088";

// Every bit of a double, in hexadecimal: QCOMPARE compares doubles only to
// about 12 digits, and a conversion must be exact.
QString bitsOf(double x)
{
    return QString::asprintf("%a", x);
}

} // namespace

// QTest runs each private slot as a test and finds its table by name, so nearest_data fills the
// rows for nearest. Rename the two together, or the QFETCH calls find no data.
class ExactDecimalTest : public QObject {
    Q_OBJECT
private slots:
    void wholeNumbers_data();
    void wholeNumbers();
    void nearest_data();
    void nearest();
    void outOfRange_data();
    void outOfRange();
    void agreesWithTheStandardLibrary();
};

void ExactDecimalTest::wholeNumbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("digits");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("one") << 1.0 << "1";
    QTest::newRow("2^53") << 9007199254740992.0 << "9007199254740992";
    QTest::newRow("2^64") << 18446744073709551616.0 << "18446744073709551616";
    QTest::newRow("1e20") << 1e20 << "100000000000000000000";
    // 1e23 lies exactly halfway between two doubles that are 2^24 apart. The tie goes to the even
    // one, 8388608 below, and the digits must show that stored value.
    QTest::newRow("1e23, held as the double below") << 1e23 << "99999999999999991611392";
    QTest::newRow("largest") << std::numeric_limits<double>::max() << QString::fromLatin1(LargestDouble);
}

void ExactDecimalTest::wholeNumbers()
{
    QFETCH(double, value);
    QFETCH(QString, digits);
    QCOMPARE(QString::fromStdString(swing::wholeNumberDigits(value)), digits);
}

void ExactDecimalTest::nearest_data()
{
    // A row stands for digits ÷ 10^fractionDigits, with no decimal mark in the string: "179" with
    // 2 is 1.79. Zeros in front add nothing to the value.
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("fractionDigits");
    QTest::addColumn<double>("value");
    const double smallest = std::numeric_limits<double>::denorm_min();
    QTest::newRow("zero") << "000" << 2 << 0.0;
    QTest::newRow("0.1") << "01" << 1 << 0.1;
    QTest::newRow("1.79") << "179" << 2 << 1.79;
    QTest::newRow("leading zeros") << "0000179" << 2 << 1.79;
    // From 2^53 on doubles are 2 apart, so 2^53 + 1 is a tie between 2^53 and 2^53 + 2. Counted in
    // steps of 2 these are 2^52 and 2^52 + 1, and the even count wins.
    QTest::newRow("2^53 + 1: tie to the even 2^53") << "9007199254740993" << 0 << 9007199254740992.0;
    QTest::newRow("2^53 + 3: tie to the even 2^53 + 4") << "9007199254740995" << 0 << 9007199254740996.0;
    // The final 1, 901 places after the point, lifts the value just off the tie. A conversion that
    // cut the digits short would see a tie and go down to 2^53.
    QTest::newRow("2^53 + 1 and a little: up")
        << "9007199254740993" + QString(900, '0') + "1" << 901 << 9007199254740994.0;
    QTest::newRow("a thousand digits of 1.5") << "15" + QString(998, '0') << 999 << 1.5;
    // 17 digits with 324 places after the point: 2.2250738585072014 × 10^16 ÷ 10^324 is about
    // 2.225 × 10^−308.
    QTest::newRow("smallest normal") << "22250738585072014" << 17 + 307 << std::numeric_limits<double>::min();
    QTest::newRow("smallest") << "49406564584124654" << 16 + 324 << smallest;
    // The constant cuts half the smallest double off after ...2088, where the true digits go on
    // with 28. Adding a 3 makes the value slightly larger than the half, so it rounds up to the
    // smallest double instead of down to zero.
    QTest::newRow("above half the smallest")
        << QString::fromLatin1(HalfSmallestDigits) + "3" << 323 + 22 << smallest;
    QTest::newRow("largest") << QString::fromLatin1(LargestDouble) << 0 << std::numeric_limits<double>::max();
    QTest::newRow("below halfway past the largest")
        << QString::fromLatin1(JustBelowPastLargest) << 0 << std::numeric_limits<double>::max();
}

void ExactDecimalTest::nearest()
{
    QFETCH(QString, digits);
    QFETCH(int, fractionDigits);
    QFETCH(double, value);
    const auto result = swing::nearestDouble(digits.toStdString(), std::size_t(fractionDigits));
    // The verdict comes first: QCOMPARE leaves the function when it fails, so the value is looked
    // at only for a number that was held.
    QCOMPARE(int(result.fit), int(DecimalFit::Held));
    QCOMPARE(bitsOf(result.value), bitsOf(value));
}

void ExactDecimalTest::outOfRange_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("fractionDigits");
    QTest::addColumn<int>("fit");
    const int tooLarge = int(DecimalFit::TooLarge);
    const int tooSmall = int(DecimalFit::TooSmall);
    // The largest double has an odd significand, all 53 bits being set, so the tie goes up to
    // 2^1024, which no finite double can hold.
    QTest::newRow("halfway past the largest: to the even 2^1024") << QString::fromLatin1(PastLargest) << 0 << tooLarge;
    QTest::newRow("10^309") << "1" + QString(309, '0') << 0 << tooLarge;
    QTest::newRow("a thousand nines") << QString(1000, '9') << 0 << tooLarge;
    // Without the extra 3 the cut-off digits stay just under the half, and the nearest double
    // would be zero. That is reported as TooSmall, while a string of zeros in nearest_data counts
    // as Held.
    QTest::newRow("below half the smallest") << QString::fromLatin1(HalfSmallestDigits) << 323 + 21 << tooSmall;
    QTest::newRow("10^-400") << "1" << 400 << tooSmall;
}

void ExactDecimalTest::outOfRange()
{
    QFETCH(QString, digits);
    QFETCH(int, fractionDigits);
    QFETCH(int, fit);
    QCOMPARE(int(swing::nearestDouble(digits.toStdString(), std::size_t(fractionDigits)).fit), fit);
}

// Where the C++ library has them, its own conversions, written independently,
// must agree on many doubles across the whole range.
void ExactDecimalTest::agreesWithTheStandardLibrary()
{
#if defined(__cpp_lib_to_chars)
    // The fixed seed gives the same sequence on every run, so a failing double turns up again.
    std::mt19937_64 bits(20261223);
    for (int i = 0; i < 10000; ++i) {
        double x = 0;
        do {
            // Random bit patterns spread the doubles over all exponents, which random values from
            // a range would not. The mask clears the sign bit, since the digit strings carry no
            // sign, and the loop draws again on infinity or NaN.
            const std::uint64_t pattern = bits() & 0x7fffffffffffffffULL;
            std::memcpy(&x, &pattern, sizeof x);
        } while (!std::isfinite(x));

        // Fixed notation, as a learner would type it: the shortest text, then 20 digits.
        for (const int precision : {-1, 20}) {
            // Large enough for both notations: the largest double takes 309 digits, and with 20
            // decimals 330 characters.
            char buffer[1200];
            const auto written = precision < 0
                ? std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed)
                : std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, precision);
            std::string text(buffer, written.ptr);
            double expected = 0;
            const auto read = std::from_chars(text.data(), text.data() + text.size(), expected);
            const auto mark = text.find('.');
            std::size_t fractionDigits = 0;
            if (mark != std::string::npos) {
                // "12.5" has 4 characters and its mark at 2, so 4 − 2 − 1 = 1 fraction digit, and
                // the text becomes "125". Count before erasing, as the erase shortens the text.
                // Without a mark the count stays 0.
                fractionDigits = text.size() - mark - 1;
                text.erase(mark, 1);
            }
            const auto result = swing::nearestDouble(text, fractionDigits);
            // Each text was printed from a finite double, so it cannot pass the upper limit. A
            // range error can only come from the small end.
            if (read.ec == std::errc::result_out_of_range) {
                QCOMPARE(int(result.fit), int(DecimalFit::TooSmall));
            } else {
                // A text of zeros belongs here too: with 20 decimals 1e-30 prints as zeros alone,
                // and both readers must give 0.
                QCOMPARE(int(result.fit), int(DecimalFit::Held));
                QCOMPARE(bitsOf(result.value), bitsOf(expected));
            }
        }

        // wholeNumberDigits is checked on whole values, so the fraction is dropped first. For x
        // below 1 this leaves 0, and above 2^52 it changes nothing.
        const double whole = std::floor(x);
        char buffer[400];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, whole, std::chars_format::fixed, 0);
        QCOMPARE(swing::wholeNumberDigits(whole), std::string(buffer, written.ptr));
    }
#else
    // Reported as skipped rather than passed, so the test log shows that no comparison took place.
    QSKIP("this C++ library has no std::to_chars for double to compare with");
#endif
}

QTEST_APPLESS_MAIN(ExactDecimalTest)
#include "test_exact_decimal.moc"
