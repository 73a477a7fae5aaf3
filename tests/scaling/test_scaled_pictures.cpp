// What the learner reads off the main window at each screen scale (1, 1.25,
// 1.5, 2; the suite runs once per scale): every character of the widest
// readouts, an energy bar whenever its value reads above 0, and the grid's and
// the graph's lines each of one thickness, none past its frame. Everything is
// read from the pixels the window shows.
#include "forms/layout_kit.h"
#include "main_window/energy_panel.h"
#include "main_window/form1.h"
#include "main_window/picture_box.h"
#include "main_window/readout_panel.h"
#include "platform/testing/fake_platform.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <cmath>
#include <functional>
#include <tuple>

using platform::testing::FakePlatform;

namespace {

QImage grabbed(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The black core of a text's glyphs, not their grey, antialiased rims.
bool isInk(QRgb c)
{
    return qRed(c) < 110 && qGreen(c) < 110 && qBlue(c) < 110;
}

bool isGrey(QRgb c) // the grid's and the frame's &H80000003
{
    return c == qRgb(0x80, 0x80, 0x80);
}

bool isBlack(QRgb c)
{
    return c == qRgb(0, 0, 0);
}

// Columns holding any ink, of an image's rows top to bottom - 1.
QList<int> inkColumns(const QImage& image, int top, int bottom)
{
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x)
        for (int y = top; y < bottom; ++y)
            if (isInk(image.pixel(x, y))) {
                columns << x;
                break;
            }
    return columns;
}

struct Run {
    int start;
    int length;
};

// Runs of pixels along a row (or a column) that pass the test.
QList<Run> runs(int count, const std::function<bool(int)>& passes)
{
    QList<Run> found;
    for (int i = 0; i < count; ++i) {
        if (!passes(i))
            continue;
        if (!found.isEmpty() && found.last().start + found.last().length == i)
            ++found.last().length;
        else
            found << Run{i, 1};
    }
    return found;
}

QString lengths(const QList<Run>& found)
{
    QStringList texts;
    for (const Run& run : found)
        texts << QStringLiteral("%1@%2").arg(run.length).arg(run.start);
    return texts.join(u' ');
}

// Device pixels of a twip position on a picture box's inner area, as grabbed.
int devicePixel(const PictureBox* box, double twips, bool vertical, qreal ratio)
{
    const QPoint inner = box->innerOrigin();
    return static_cast<int>(std::floor(((vertical ? inner.y() : inner.x()) + twips / 15.0) * ratio));
}

} // namespace

class ScaledPicturesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void readoutsShowEveryCharacter_data();
    void readoutsShowEveryCharacter();
    void energyBarShowsWhileItsValueReadsAboveZero_data();
    void energyBarShowsWhileItsValueReadsAboveZero();
    void energyGridLinesAreEvenAndInsideTheFrame();
    void graphTicksAreEven();

private:
    qreal ratio_ = 1;
};

void ScaledPicturesTest::initTestCase()
{
    ratio_ = qApp->devicePixelRatio();
    const qreal wanted = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    QCOMPARE(ratio_, wanted);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void ScaledPicturesTest::readoutsShowEveryCharacter_data()
{
    // The widest texts each readout can show: t runs to 17 s, T from 1.79 to
    // 2.54 s, v to about ±1.36 m/s (A·ω at 20°, 160 cm), φ to ±20°.
    QTest::addColumn<QString>("box");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("φ -19,99") << "Text4" << -19.99 << "-19,99";
    QTest::newRow("φ -16,55, lesson 2") << "Text4" << -16.55 << "-16,55";
    QTest::newRow("φ -11,01") << "Text4" << -11.01 << "-11,01";
    QTest::newRow("φ 19,48") << "Text4" << 19.48 << "19,48";
    QTest::newRow("φ -0,99") << "Text4" << -0.99 << "-0,99";
    QTest::newRow("v -0,99") << "Text2" << -0.99 << "-0,99";
    QTest::newRow("v -1,35") << "Text2" << -1.35 << "-1,35";
    QTest::newRow("t 16,98") << "Text1" << 16.98 << "16,98";
    QTest::newRow("t 0,88") << "Text1" << 0.88 << "0,88";
    QTest::newRow("T 2,54") << "Text3" << 2.54 << "2,54";
}

// The box shows the same ink as an edit box of its kind with all the room it
// needs: nothing cut at either end, nothing under the frame, and the sign first.
void ScaledPicturesTest::readoutsShowEveryCharacter()
{
    QFETCH(QString, box);
    QFETCH(double, value);
    QFETCH(QString, text);

    QWidget client;
    client.setFont(forms::formFont()); // the main window's own
    client.resize(600, 200);
    ReadoutPanel panel(&client);
    swing::Snapshot now;
    now.ElapsedT = 1.5f;
    now.Period = 1.79;
    now.Velocity = 0.5;
    now.Phi = 10;
    if (box == "Text1")
        now.ElapsedT = static_cast<float>(value);
    else if (box == "Text2")
        now.Velocity = value;
    else if (box == "Text3")
        now.Period = value;
    else
        now.Phi = value;
    panel.show(now);
    client.show();
    QVERIFY(QTest::qWaitForWindowExposed(&client));

    auto* readout = client.findChild<QLineEdit*>(box);
    QVERIFY(readout);
    QCOMPARE(readout->text(), text);

    QLineEdit roomy(&client);
    roomy.setFont(readout->font());
    roomy.setPalette(readout->palette());
    roomy.setEnabled(false);
    roomy.setTextMargins(readout->textMargins());
    roomy.setGeometry(0, 150, 300, readout->height());
    roomy.setText(text);
    roomy.setCursorPosition(0);
    roomy.show();

    const QImage shown = grabbed(readout);
    const QImage room = grabbed(&roomy);
    const int rim = static_cast<int>(std::ceil(ratio_)); // the frame's rows, kept out of the reading
    const QList<int> ink = inkColumns(shown, rim, shown.height() - rim);
    const QList<int> wanted = inkColumns(room, rim, room.height() - rim);
    QVERIFY(!wanted.isEmpty());
    QVERIFY2(ink == wanted, qPrintable(QStringLiteral("ink in columns %1..%2 of %3, wanted %4..%5")
                                           .arg(ink.value(0, -1))
                                           .arg(ink.value(ink.size() - 1, -1))
                                           .arg(shown.width())
                                           .arg(wanted.first())
                                           .arg(wanted.last())));
    // Pixel for pixel, across the text's rows (the frame's rounded corners lie outside them).
    int textTop = room.height(), textBottom = -1;
    for (int y = 0; y < room.height(); ++y)
        for (int x = wanted.first(); x <= wanted.last(); ++x)
            if (isInk(room.pixel(x, y))) {
                textTop = std::min(textTop, y);
                textBottom = std::max(textBottom, y);
            }
    for (int x = wanted.first(); x <= wanted.last(); ++x)
        for (int y = textTop; y <= textBottom; ++y)
            if (shown.pixel(x, y) != room.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2 differs from the roomy box's").arg(x).arg(y)));

    if (text.startsWith(u'-')) {
        // A minus is a short bar at mid height; a digit stands the height of the text.
        int firstGap = wanted.first();
        while (wanted.contains(firstGap))
            ++firstGap;
        auto inkRows = [&](int from, int to) {
            int top = shown.height(), bottom = -1;
            for (int x = from; x < to; ++x)
                for (int y = rim; y < shown.height() - rim; ++y)
                    if (isInk(shown.pixel(x, y))) {
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
            return bottom - top + 1;
        };
        const int sign = inkRows(wanted.first(), firstGap);
        const int whole = inkRows(wanted.first(), wanted.last() + 1);
        QVERIFY2(sign * 3 < whole, qPrintable(QStringLiteral("first ink %1 rows of %2").arg(sign).arg(whole)));
    }
}

void ScaledPicturesTest::energyBarShowsWhileItsValueReadsAboveZero_data()
{
    // The label is the nearest whole millijoule, a half going to the even
    // number; a bar is 8.8 twips a millijoule, so below 0.85 mJ it is less
    // than half a pixel at a scale of 1.
    QTest::addColumn<double>("millijoules");
    QTest::addColumn<QString>("value");
    QTest::newRow("0 mJ") << 0.0 << "0";
    QTest::newRow("0.4999 mJ, just below a half") << 0.4999 << "0";
    QTest::newRow("0.5 mJ, a half, to the even 0") << 0.5 << "0";
    QTest::newRow("0.5001 mJ") << 0.5001 << "1";
    QTest::newRow("0.85 mJ, 7.48 twips") << 0.85 << "1";
    QTest::newRow("0.86 mJ, 7.57 twips") << 0.86 << "1";
    QTest::newRow("1.4 mJ") << 1.4 << "1";
    QTest::newRow("1.5 mJ, a half, to the even 2") << 1.5 << "2";
}

void ScaledPicturesTest::energyBarShowsWhileItsValueReadsAboveZero()
{
    QFETCH(double, millijoules);
    QFETCH(QString, value);

    QWidget client;
    client.setFont(forms::formFont());
    client.resize(500, 200);
    EnergyPanel panel(&client);
    swing::Snapshot now;
    now.EPot = millijoules / 1000;
    now.EKin = millijoules / 1000;
    panel.show(now);
    client.show();
    QVERIFY(QTest::qWaitForWindowExposed(&client));

    const PictureBox* box = panel.picture();
    const QImage image = grabbed(const_cast<PictureBox*>(box));
    for (const auto& [label, left, red] : {std::tuple{"Label53", 350, true}, std::tuple{"Label54", 775, false}}) {
        auto* shownValue = box->findChild<QLabel*>(QString::fromLatin1(label));
        QVERIFY(shownValue);
        QCOMPARE(shownValue->text(), value);
        const int column = devicePixel(box, left + 100, false, ratio_);
        const QList<Run> bar = runs(image.height(), [&](int y) {
            const QRgb c = image.pixel(column, y);
            return red ? c == qRgb(255, 0, 0) : c == qRgb(0, 0, 255);
        });
        if (value == QLatin1String("0")) {
            QVERIFY2(bar.isEmpty(), qPrintable(lengths(bar)));
        } else {
            // One bar, hanging from the frame's top edge.
            QCOMPARE(bar.size(), 1);
            QVERIFY2(std::abs(bar.first().start - devicePixel(box, 266, true, ratio_)) <= 1,
                     qPrintable(lengths(bar)));
        }
    }
}

// Down the Ep half left of its bar: the frame's top and bottom and the nine
// grid lines; across a band: the frame's sides and the divider. Each kind is
// one thickness, and no grid line reaches out of the frame on either side.
void ScaledPicturesTest::energyGridLinesAreEvenAndInsideTheFrame()
{
    FakePlatform fake;
    Form1 window(fake.platform());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* box = window.findChild<PictureBox*>(QStringLiteral("Picture2"));
    QVERIFY(box);
    const QImage image = grabbed(box);

    const int column = devicePixel(box, 290, false, ratio_);
    const QList<Run> across = runs(image.height(), [&](int y) { return isGrey(image.pixel(column, y)); });
    QVERIFY2(across.size() == 11, qPrintable(lengths(across)));
    for (const Run& line : across)
        QVERIFY2(line.length == across.first().length && line.length <= std::ceil(ratio_), qPrintable(lengths(across)));

    const int bandRow = devicePixel(box, 460, true, ratio_); // between the first two grid lines
    const QList<Run> sides = runs(image.width(), [&](int x) { return isGrey(image.pixel(x, bandRow)); });
    QVERIFY2(sides.size() == 3, qPrintable(lengths(sides)));
    for (const Run& side : sides)
        QVERIFY2(side.length == across.first().length, qPrintable(lengths(sides) + " / " + lengths(across)));
    const int frameLeft = sides.first().start;
    const int frameRight = sides.last().start + sides.last().length - 1;

    for (const Run& line : across.mid(1, 9)) {
        for (int y = line.start; y < line.start + line.length; ++y) {
            const QList<Run> along = runs(image.width(), [&](int x) { return isGrey(image.pixel(x, y)); });
            QVERIFY2(along.size() == 1 && along.first().start == frameLeft
                         && along.first().start + along.first().length - 1 == frameRight,
                     qPrintable(QStringLiteral("row %1: %2, frame %3..%4").arg(y).arg(lengths(along)).arg(frameLeft).arg(frameRight)));
        }
    }
}

// The vertical axis and the seventeen second ticks, read across the ticks'
// lower half: eighteen black lines of one thickness.
void ScaledPicturesTest::graphTicksAreEven()
{
    FakePlatform fake;
    Form1 window(fake.platform());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* box = window.findChild<PictureBox*>(QStringLiteral("Picture1"));
    QVERIFY(box);
    const QImage image = grabbed(box);

    const int row = devicePixel(box, 965, true, ratio_);
    const int from = devicePixel(box, 240, false, ratio_);
    const int to = devicePixel(box, 4950, false, ratio_);
    QList<Run> lines = runs(to - from, [&](int x) { return isBlack(image.pixel(from + x, row)); });
    QVERIFY2(lines.size() == 18, qPrintable(lengths(lines)));
    for (const Run& line : lines)
        QVERIFY2(line.length == lines.first().length && line.length <= std::ceil(ratio_), qPrintable(lengths(lines)));
}

QTEST_MAIN(ScaledPicturesTest)
#include "test_scaled_pictures.moc"
