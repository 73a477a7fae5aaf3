/*
 * Checks the text side of the model in both directions. FormatReadout turns a double into a
 * readout with at most two decimals in one of three modes, and readDecimalText turns typed text
 * back into a number or refuses it. The tables cover ordinary values under both decimal marks,
 * then rounding, signs and magnitudes where simple arithmetic on doubles breaks down. Infinity and
 * NaN must give empty text.
 */
#include "swing_model/readout_format.h"

#include <QTest>
#include <cmath>
#include <limits>

using swing::FormatReadout;
using swing::ReadoutMode;

namespace {

// Every digit of the doubles nearest 2e306 and 1.7e308, worked out with exact
// integer arithmetic outside this program.
const char* const Near2e306 =
    "200000000000000003443212919347290965766217565002647796465778403578476134248915009597584090"
    "375091918913721227772339658212062209845106589704139387761142288130024525702933885692071398"
    "524993605665910137844835056869346012143217765842851087938926023958909301102483123596428652"
    "5341725837632725724238309498254524416";
// The double nearest 1.7e308 lies slightly below it, hence the leading 1699... instead of 17 and
// zeros.
const char* const Near1_7e308 =
    "169999999999999993883079578865998174333346074304075874502773119193537729178160565864330091"
    "787584707988572262467983188919169916105593357174268369962062473635296474636515660464935663"
    "040684957844303524367815028553272712298986386310828644513212353921123253311675499856875650"
    "512437415429217994623324794855339589632";

} // namespace

// Five tests, each with its own table: three for writing a readout and two for reading text. They
// share no state, so they can run singly or in any order.
class ReadoutFormatTest : public QObject {
    Q_OBJECT
private slots:
    void modes_data();
    void modes();
    void edges_data();
    void edges();
    void noNumberHasNoReadout_data();
    void noNumberHasNoReadout();
    void readsDecimalText_data();
    void readsDecimalText();
    void rejectsText_data();
    void rejectsText();
};

// The table of readouts, written with a point; "-" where a mode never sees the value.
void ReadoutFormatTest::modes_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("time");
    // The trailing underscore is there because signed is a C++ keyword.
    QTest::addColumn<QString>("signed_");

    // The mark stays even with no decimals after it. Plain also drops the zero in front of it, so
    // 0 is the mark alone, while Time and Signed keep the zero.
    QTest::newRow("0") << 0.0 << "." << "0." << "0.";
    QTest::newRow("0.5") << 0.5 << ".5" << "0.5" << "0.5";
    QTest::newRow("0.25") << 0.25 << ".25" << "0.25" << "0.25";
    QTest::newRow("0.38") << 0.38 << ".38" << "0.38" << "0.38";
    // 0.125 is held exactly, so this is a true tie between 0.12 and 0.13. It must round away from
    // zero and not to the even digit.
    QTest::newRow("one eighth") << 0.125 << ".13" << "0.13" << "0.13";
    QTest::newRow("1") << 1.0 << "1." << "1." << "1.";
    QTest::newRow("1.5") << 1.5 << "1.5" << "1.5" << "1.5";
    QTest::newRow("1.79") << 1.79 << "1.79" << "1.79" << "1.79";
    QTest::newRow("2") << 2.0 << "2." << "2." << "2.";
    QTest::newRow("9.95") << 9.95 << "9.95" << "9.95" << "9.95";
    QTest::newRow("12.3") << 12.3 << "12.3" << "12.3" << "12.3";
    QTest::newRow("123") << 123.0 << "123." << "123." << "123.";
    // The "-" under time is not an expected text but tells modes to skip that comparison.
    QTest::newRow("-0.05") << -0.05 << "-.05" << "-" << "-0.05";
    QTest::newRow("-0.38") << -0.38 << "-.38" << "-" << "-0.38";
    QTest::newRow("-1") << -1.0 << "-1." << "-" << "-1.";
    QTest::newRow("-1.43") << -1.43 << "-1.43" << "-" << "-1.43";
    QTest::newRow("-2") << -2.0 << "-2." << "-" << "-2.";
}

void ReadoutFormatTest::modes()
{
    QFETCH(double, value);
    QFETCH(QString, plain);
    QFETCH(QString, time);
    QFETCH(QString, signed_);

    // Every row holds under both decimal marks, the comma being the Russian one.
    for (const char* mark : {".", ","}) {
        // The lambda takes its text by value because replace changes the string in place, and the
        // row's own text is needed again for the second mark.
        auto expected = [mark](QString text) { return text.replace('.', QString::fromLatin1(mark)); };
        QCOMPARE(QString::fromStdString(FormatReadout(value, ReadoutMode::Plain, mark)), expected(plain));
        if (time != "-")
            QCOMPARE(QString::fromStdString(FormatReadout(value, ReadoutMode::Time, mark)), expected(time));
        QCOMPARE(QString::fromStdString(FormatReadout(value, ReadoutMode::Signed, mark)), expected(signed_));
    }
}

void ReadoutFormatTest::edges_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");

    // The table carries the mode as an int, and edges casts it back to ReadoutMode.
    const int plain = int(ReadoutMode::Plain), time = int(ReadoutMode::Time), sign = int(ReadoutMode::Signed);
    // Rounding has to come before the split into whole part and decimals: 9.996 is 999.6
    // hundredths, which round to 1000, so the whole part becomes 10 and no decimals remain.
    QTest::newRow("carry to ten") << 9.996 << plain << "10,";
    QTest::newRow("carry to ten, time") << 9.999 << time << "10,";
    QTest::newRow("below half a hundredth") << 0.004 << plain << ",";
    QTest::newRow("below half a hundredth, signed") << 0.004 << sign << "0,";
    // The sign follows the value and not the rounded digits: −0.004 rounds to zero and still shows
    // its minus.
    QTest::newRow("small negative") << -0.004 << plain << "-,";
    QTest::newRow("small negative, signed") << -0.004 << sign << "-0,";
    // Negative zero is not below zero, so it shows no minus. A test of the sign bit alone would
    // add one.
    QTest::newRow("negative zero") << -0.0 << sign << "0,";
    QTest::newRow("negative zero, plain") << -0.0 << plain << ",";
    // Whether a zero stands before the mark depends on the rounded value: 0.999 becomes 1, not 0
    // with a hundred hundredths.
    QTest::newRow("just below 1 rounds to 1") << 0.999 << sign << "1,";
    QTest::newRow("just above -1 rounds to -1") << -0.997 << sign << "-1,";
    QTest::newRow("just below 1, time") << 0.996 << time << "1,";
    QTest::newRow("trailing zero dropped") << 1.899999 << plain << "1,9";
    QTest::newRow("large") << 1.0e20 << plain << "100000000000000000000,";
    // 1.9963 is 199.63 hundredths, rounded to 200, and both trailing zeros are dropped.
    QTest::newRow("period at 99 cm") << 1.9963 << plain << "2,";

    // Past 1e12 the hundredths no longer survive |x| × 100, and past about
    // 1.8e306 the product overflows: each digit still comes out right.
    QTest::newRow("carry above 1e12") << 1000000000000.996 << plain << "1000000000001,";
    // Doubles of this size are 1/8 apart, so .125 is exact and a tie. Multiplied by 100 the value
    // passes 2^55, where doubles are 8 apart, and the hundredths would be lost.
    QTest::newRow("eighth above 2^49") << 562949953421312.125 << plain << "562949953421312,13";
    // The same tie on the negative side: .875 goes away from zero to ,88.
    QTest::newRow("seven eighths below 2^50") << -999999999999999.875 << sign << "-999999999999999,88";
    // The last double with a fraction: from 2^52 on, all doubles are whole numbers.
    QTest::newRow("half below 2^52") << 4503599627370495.5 << time << "4503599627370495,5";
    // 2e306 × 100 is above the largest double, about 1.798e308, so the product would be infinite
    // although the value itself is finite.
    QTest::newRow("2e306") << 2e306 << plain << QString::fromLatin1(Near2e306) + ",";
    QTest::newRow("1.7e308") << 1.7e308 << plain << QString::fromLatin1(Near1_7e308) + ",";
    QTest::newRow("-1.7e308, signed") << -1.7e308 << sign << "-" + QString::fromLatin1(Near1_7e308) + ",";
    QTest::newRow("1.7e308, time") << 1.7e308 << time << QString::fromLatin1(Near1_7e308) + ",";
}

void ReadoutFormatTest::edges()
{
    QFETCH(double, value);
    QFETCH(int, mode);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(FormatReadout(value, ReadoutMode(mode), ",")), text);
}

void ReadoutFormatTest::noNumberHasNoReadout_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("inf") << std::numeric_limits<double>::infinity();
    QTest::newRow("-inf") << -std::numeric_limits<double>::infinity();
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
    // A sign bit on NaN must not bring out a lone minus.
    QTest::newRow("-NaN") << -std::numeric_limits<double>::quiet_NaN();
}

void ReadoutFormatTest::noNumberHasNoReadout()
{
    QFETCH(double, value);
    // A null QString equals an empty one, so this asks for text with no characters, in each mode.
    for (ReadoutMode mode : {ReadoutMode::Plain, ReadoutMode::Time, ReadoutMode::Signed})
        QCOMPARE(QString::fromStdString(FormatReadout(value, mode, ",")), QString());
    QCOMPARE(QString::fromStdString(swing::twoDecimalText(value, ",")), QString());
}

void ReadoutFormatTest::readsDecimalText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("point") << "2.01" << 2.01;
    QTest::newRow("comma") << "2,01" << 2.01;
    QTest::newRow("blanks around") << "  1,9 \t" << 1.9;
    QTest::newRow("whole") << "2" << 2.0;
    // Readouts of whole numbers end in the mark, so text like "2," has to read back as 2.
    QTest::newRow("trailing mark") << "2," << 2.0;
    QTest::newRow("leading mark") << ".5" << 0.5;
    QTest::newRow("plus sign") << "+2.5" << 2.5;
    QTest::newRow("minus sign") << "-1,43" << -1.43;
    QTest::newRow("many digits") << "1.9963000000000000001" << 1.9963;
    // Too small is not an error here: the value becomes 0, whereas a number too large for a double
    // is refused in rejectsText_data.
    QTest::newRow("too small to hold") << "0," + QString(400, '0') + "1" << 0.0;
    // 4e-321 is below the smallest normal double but can still be held, so it must not turn into
    // 0.
    QTest::newRow("just above the smallest double") << "0." + QString(320, '0') + "4" << 4e-321;
    // 309 digits can still fit, so the length of the text alone cannot decide that a number is too
    // large.
    QTest::newRow("309 digits") << "1" + QString(308, '0') << 1e308;
}

void ReadoutFormatTest::readsDecimalText()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    const auto read = swing::readDecimalText(text.toStdString());
    // QVERIFY returns on failure, so the dereference below is reached only when there is a value.
    QVERIFY(read.has_value());
    QCOMPARE(*read, value);
}

void ReadoutFormatTest::rejectsText_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("word") << "два";
    QTest::newRow("two marks") << "2.0.1";
    QTest::newRow("mixed marks") << "2,0.1";
    // A readout of zero in Plain mode looks like this, but as input it has no digit and gives no
    // number.
    QTest::newRow("mark alone") << ",";
    QTest::newRow("sign alone") << "-";
    // Blanks at the ends are skipped, but what follows the number must be nothing else: the unit
    // makes the whole text invalid instead of being ignored.
    QTest::newRow("unit after") << "2,01 с";
    // nan, inf and exponents are forms that the C library's strtod takes, so a reader built on it
    // would have to filter them out.
    QTest::newRow("nan") << "nan";
    QTest::newRow("inf") << "inf";
    QTest::newRow("exponent") << "2e0";
    QTest::newRow("overflow") << QString(400, '9');
    QTest::newRow("blank inside") << "2 01";
}

void ReadoutFormatTest::rejectsText()
{
    QFETCH(QString, text);
    QVERIFY(!swing::readDecimalText(text.toStdString()).has_value());
}

QTEST_APPLESS_MAIN(ReadoutFormatTest)
#include "test_readout_format.moc"
