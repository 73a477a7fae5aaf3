#include "readout_format.h"

#include <QTest>
#include <cmath>

using swing::FormatReadout;
using swing::ReadoutMode;

class ReadoutFormatTest : public QObject {
    Q_OBJECT
private slots:
    void modes_data();
    void modes();
    void edges_data();
    void edges();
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
    QTest::addColumn<QString>("signed_");

    QTest::newRow("0") << 0.0 << "." << "0." << "0.";
    QTest::newRow("0.5") << 0.5 << ".5" << "0.5" << "0.5";
    QTest::newRow("0.25") << 0.25 << ".25" << "0.25" << "0.25";
    QTest::newRow("0.38") << 0.38 << ".38" << "0.38" << "0.38";
    QTest::newRow("one eighth") << 0.125 << ".13" << "0.13" << "0.13";
    QTest::newRow("1") << 1.0 << "1." << "1." << "1.";
    QTest::newRow("1.5") << 1.5 << "1.5" << "1.5" << "1.5";
    QTest::newRow("1.79") << 1.79 << "1.79" << "1.79" << "1.79";
    QTest::newRow("2") << 2.0 << "2." << "2." << "2.";
    QTest::newRow("9.95") << 9.95 << "9.95" << "9.95" << "9.95";
    QTest::newRow("12.3") << 12.3 << "12.3" << "12.3" << "12.3";
    QTest::newRow("123") << 123.0 << "123." << "123." << "123.";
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

    const int plain = int(ReadoutMode::Plain), time = int(ReadoutMode::Time), sign = int(ReadoutMode::Signed);
    QTest::newRow("carry to ten") << 9.996 << plain << "10,";
    QTest::newRow("carry to ten, time") << 9.999 << time << "10,";
    QTest::newRow("below half a hundredth") << 0.004 << plain << ",";
    QTest::newRow("below half a hundredth, signed") << 0.004 << sign << "0,";
    QTest::newRow("small negative") << -0.004 << plain << "-,";
    QTest::newRow("small negative, signed") << -0.004 << sign << "-0,";
    QTest::newRow("negative zero") << -0.0 << sign << "0,";
    QTest::newRow("negative zero, plain") << -0.0 << plain << ",";
    QTest::newRow("just below 1 rounds to 1") << 0.999 << sign << "1,";
    QTest::newRow("just above -1 rounds to -1") << -0.997 << sign << "-1,";
    QTest::newRow("just below 1, time") << 0.996 << time << "1,";
    QTest::newRow("trailing zero dropped") << 1.899999 << plain << "1,9";
    QTest::newRow("large") << 1.0e20 << plain << "100000000000000000000,";
    QTest::newRow("period at 99 cm") << 1.9963 << plain << "2,";
}

void ReadoutFormatTest::edges()
{
    QFETCH(double, value);
    QFETCH(int, mode);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(FormatReadout(value, ReadoutMode(mode), ",")), text);
}

void ReadoutFormatTest::readsDecimalText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("point") << "2.01" << 2.01;
    QTest::newRow("comma") << "2,01" << 2.01;
    QTest::newRow("blanks around") << "  1,9 \t" << 1.9;
    QTest::newRow("whole") << "2" << 2.0;
    QTest::newRow("trailing mark") << "2," << 2.0;
    QTest::newRow("leading mark") << ".5" << 0.5;
    QTest::newRow("plus sign") << "+2.5" << 2.5;
    QTest::newRow("minus sign") << "-1,43" << -1.43;
    QTest::newRow("many digits") << "1.9963000000000000001" << 1.9963;
}

void ReadoutFormatTest::readsDecimalText()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    const auto read = swing::readDecimalText(text.toStdString());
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
    QTest::newRow("mark alone") << ",";
    QTest::newRow("sign alone") << "-";
    QTest::newRow("unit after") << "2,01 с";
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
