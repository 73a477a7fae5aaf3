// A readout paints its own text; the line edit it stands in for is the
// reference for every pixel, text by text.
#include "forms/layout_kit.h"
#include "forms/twips.h"
#include "main_window/readout_box.h"

#include <QAccessible>
#include <QTest>

namespace {

// A readout and a plain line edit, each on its own white sheet, alike in all
// but their class: disabled, black on white, as the readout panel has them.
struct Pair {
    QWidget sheets[2];
    ReadoutBox* readout;
    QLineEdit* reference;

    explicit Pair(const QFont& font, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter,
                  int widthTwips = 492)
    {
        readout = new ReadoutBox(&sheets[0]);
        reference = new QLineEdit(&sheets[1]);
        for (QLineEdit* box : {static_cast<QLineEdit*>(readout), reference}) {
            box->setGeometry(forms::twipRect(0, 0, widthTwips, 288));
            box->setFont(font);
            box->setAlignment(alignment);
            box->setEnabled(false);
            box->setReadOnly(true);
            QPalette legible = box->palette();
            legible.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
            legible.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
            box->setPalette(legible);
        }
    }

    void show(const QString& text)
    {
        readout->setText(text);
        reference->setText(text);
    }

    static QImage picture(QWidget* box) { return box->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QImage readoutPicture() const { return picture(readout); }
    QImage referencePicture() const { return picture(reference); }
};

QFont readoutFont()
{
    return forms::formFont();
}

} // namespace

class ReadoutBoxTest : public QObject {
    Q_OBJECT
private slots:
    void paintsWhatALineEditPaints_data();
    void paintsWhatALineEditPaints();
    void everyPairOfCharactersSitsAsInALineEdit();
    void scrollingFollowsTheTextsBefore();
    void newFontIsLearntAgain();
    void staysALineEditForAScreenReader();
};

void ReadoutBoxTest::paintsWhatALineEditPaints_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("widthTwips");
    const QFont readout = readoutFont();
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    // The readouts of a run: time, velocity, period, angle.
    QTest::newRow("time 0.00") << "0.00" << readout << left << 492;
    QTest::newRow("time 16.98") << "16.98" << readout << left << 492;
    QTest::newRow("velocity -0.31") << "-0.31" << readout << left << 492;
    QTest::newRow("velocity 1.11") << "1.11" << readout << left << 492;
    QTest::newRow("period 1.79") << "1.79" << readout << left << 492;
    QTest::newRow("angle -19.97") << "-19.97" << readout << left << 492;
    QTest::newRow("below a hundredth") << "." << readout << left << 492;
    QTest::newRow("negative below a hundredth") << "-." << readout << left << 492;
    QTest::newRow("decimal comma") << "-7,05" << readout << left << 492;
    QTest::newRow("plus sign") << "+4" << readout << left << 492;
    QTest::newRow("all digits") << "0123456789" << readout << left << 2400;
    // Painted by the line edit itself: too wide, another character, nothing.
    QTest::newRow("too wide, scrolled") << "123456789012345" << readout << left << 492;
    QTest::newRow("largest double") << QString(309, QLatin1Char('9')) << readout << left << 492;
    QTest::newRow("exponent") << "1e5" << readout << left << 492;
    QTest::newRow("Cyrillic") << "нет" << readout << left << 492;
    QTest::newRow("empty") << "" << readout << left << 492;
    // The other alignments and fonts a line edit can have.
    QTest::newRow("right aligned") << "-3.25" << readout << int(Qt::AlignRight | Qt::AlignVCenter) << 900;
    QTest::newRow("centred") << "3.25" << readout << int(Qt::AlignHCenter | Qt::AlignVCenter) << 900;
    QTest::newRow("top") << "3.25" << readout << int(Qt::AlignLeft | Qt::AlignTop) << 492;
    QTest::newRow("bottom") << "3.25" << readout << int(Qt::AlignLeft | Qt::AlignBottom) << 492;
    QTest::newRow("bold 10 pt") << "-12.50" << forms::font(QStringLiteral("Arial"), 10.2, forms::Bold) << left
                                << 900;
    QTest::newRow("serif 11 pt") << "10.01" << forms::font(QStringLiteral("Times New Roman"), 11, 0) << left
                                 << 900;
}

void ReadoutBoxTest::paintsWhatALineEditPaints()
{
    QFETCH(QString, text);
    QFETCH(QFont, font);
    QFETCH(int, alignment);
    QFETCH(int, widthTwips);
    Pair pair(font, Qt::Alignment(alignment), widthTwips);
    pair.show(text);
    QCOMPARE(pair.readoutPicture(), pair.referencePicture());
}

// Kerning moves a character by its neighbour; each pair is met in a text of
// its own, after texts that taught the box other pairs.
void ReadoutBoxTest::everyPairOfCharactersSitsAsInALineEdit()
{
    const QString alphabet = QStringLiteral("0123456789.,-+");
    Pair pair(readoutFont(), Qt::AlignLeft | Qt::AlignVCenter, 2400);
    for (const QChar first : alphabet) {
        for (const QChar second : alphabet) {
            const QString text = QString(first) + second + first;
            pair.show(text);
            if (pair.readoutPicture() != pair.referencePicture())
                QFAIL(qPrintable(QStringLiteral("\"%1\" differs").arg(text)));
        }
    }
}

// A line edit scrolls a text too wide for it by as little as it can from
// where the text before left it: the same texts in another order sit elsewhere.
void ReadoutBoxTest::scrollingFollowsTheTextsBefore()
{
    const QStringList texts{QStringLiteral("-10.99"), QStringLiteral("10.99"), QStringLiteral("123456789012"),
                            QStringLiteral("1234567"),  QStringLiteral("1.5"),   QStringLiteral("-123456789.12"),
                            QStringLiteral("10.99"),    QStringLiteral("-1.00"), QStringLiteral("99999999999999"),
                            QStringLiteral(""),         QStringLiteral("-10.99")};
    for (const bool reversed : {false, true}) {
        Pair pair(readoutFont());
        for (int i = 0; i < texts.size(); ++i) {
            const QString& text = texts[reversed ? texts.size() - 1 - i : i];
            pair.show(text);
            if (pair.readoutPicture() != pair.referencePicture())
                QFAIL(qPrintable(QStringLiteral("\"%1\" differs, text %2").arg(text).arg(i + 1)));
        }
    }
}

void ReadoutBoxTest::newFontIsLearntAgain()
{
    Pair pair(readoutFont());
    pair.show(QStringLiteral("1.23"));
    QCOMPARE(pair.readoutPicture(), pair.referencePicture());
    const QFont larger = forms::font(QStringLiteral("Arial"), 12, forms::Bold);
    pair.readout->setFont(larger);
    pair.reference->setFont(larger);
    QCOMPARE(pair.readoutPicture(), pair.referencePicture());
}

void ReadoutBoxTest::staysALineEditForAScreenReader()
{
    Pair pair(readoutFont());
    pair.sheets[0].show();
    pair.show(QStringLiteral("-0.42"));
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(pair.readout);
    QVERIFY(shown);
    QCOMPARE(shown->role(), QAccessible::EditableText);
    QVERIFY(shown->textInterface());
    QCOMPARE(shown->textInterface()->text(0, shown->textInterface()->characterCount()), QStringLiteral("-0.42"));
}

QTEST_MAIN(ReadoutBoxTest)
#include "test_readout_box.moc"
