/*
 * Checks tools::Toolbar, a forms::FlatBar with four picture buttons, from its tool tips and click
 * signals to its icons and its layout. The icons are cut from one strip of 32 x 32 images, in
 * which a single mask colour turns transparent. Layout is judged by the buttons' geometry once the
 * bar has been sized and shown, since the rows depend on the width. The helpers iconImage and rows
 * reduce a bar to pixels and row numbers that can be compared directly.
 */
#include "forms/twips.h"
#include "platform/testing/fake_platform.h"
#include "tools/toolbar.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

QImage iconImage(const forms::FlatBar& bar, int index)
{
    // The index must be that of an existing button, as button() returns null for others.
    // Converting to ARGB32 lets the callers read alpha and colour the same way whatever format the
    // pixmap had.
    const QIcon icon = bar.button(index)->icon();
    return icon.pixmap(QSize(forms::FlatBar::ImageSize, forms::FlatBar::ImageSize))
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// Row of each button: buttons that share a top edge share a row.
QList<int> rows(const forms::FlatBar& bar)
{
    QList<int> tops;
    QList<int> result;
    for (int i = 0; i < bar.buttonCount(); ++i) {
        const int top = bar.button(i)->geometry().top();
        // Rows are numbered in the order their top edges first appear. Tops of 2, 2, 2 and 38 give
        // 0, 0, 0, 1.
        if (!tops.contains(top))
            tops << top;
        result << static_cast<int>(tops.indexOf(top));
    }
    return result;
}

} // namespace

class FlatBarTest : public QObject {
    Q_OBJECT
private slots:
    void buttons_data();
    void buttons();
    void clicksReportTheirIndex();
    void stripColourIsTransparent_data();
    void stripColourIsTransparent();
    void onlyTheMaskColourIsTransparent();
    void rowsWrap_data();
    void rowsWrap();
    void fitsItsPlaceInOneRow();
};

void FlatBarTest::buttons_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("explanation") << 0 << "Физическое пояснение";
    QTest::newRow("exercise") << 1 << "Задача";
    QTest::newRow("calculator") << 2 << "Калькулятор";
    QTest::newRow("notepad") << 3 << "Блокнот";
}

void FlatBarTest::buttons()
{
    QFETCH(int, index);
    QFETCH(QString, toolTip);

    tools::Toolbar bar;
    QCOMPARE(bar.buttonCount(), 4);
    QToolButton* button = bar.button(index);
    QVERIFY(button);
    QCOMPARE(button->toolTip(), toolTip);
    QCOMPARE(button->accessibleName(), toolTip);
    QVERIFY(!button->icon().isNull());
    QCOMPARE(button->iconSize(), QSize(32, 32));
    // A click on the bar must not take the focus from the window's default button.
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    // Indices just outside 0 to 3 give a null pointer and not a neighbouring button.
    QVERIFY(bar.button(-1) == nullptr);
    QVERIFY(bar.button(4) == nullptr);
}

void FlatBarTest::clicksReportTheirIndex()
{
    tools::Toolbar bar;
    bar.show();
    QSignalSpy clicked(&bar, &forms::FlatBar::buttonClicked);
    // The sequence is out of order and repeats 2, so a fixed, sorted or merged report of the
    // clicks would not match.
    for (int i : {2, 0, 3, 1, 2})
        QTest::mouseClick(bar.button(i), Qt::LeftButton);
    QList<int> indices;
    for (const auto& arguments : clicked)
        indices << arguments.at(0).toInt();
    QCOMPARE(indices, (QList<int>{2, 0, 3, 1, 2}));
}

void FlatBarTest::stripColourIsTransparent_data()
{
    // Points inside each 32 x 32 image of the bundled strip: one on the cyan
    // background, one on the picture.
    QTest::addColumn<int>("index");
    QTest::addColumn<QPoint>("background");
    QTest::addColumn<QPoint>("picture");
    QTest::newRow("pendulum") << 0 << QPoint(0, 0) << QPoint(23, 22);
    QTest::newRow("question") << 1 << QPoint(31, 0) << QPoint(15, 16);
    QTest::newRow("calculator") << 2 << QPoint(1, 16) << QPoint(16, 16);
    QTest::newRow("notepad") << 3 << QPoint(0, 31) << QPoint(16, 16);
}

void FlatBarTest::stripColourIsTransparent()
{
    QFETCH(int, index);
    QFETCH(QPoint, background);
    QFETCH(QPoint, picture);

    const QImage strip(QStringLiteral(":/images/toolbar.png"));
    QCOMPARE(strip.size(), QSize(128, 32));
    // The sample points are checked on the strip first, so a changed picture fails here and not as
    // a masking error. For index 1 the background point (31, 0) lies at x = 32 + 31 = 63 of the
    // strip.
    QCOMPARE(strip.pixelColor(index * 32 + background.x(), background.y()), QColor(0, 255, 255));
    QVERIFY(strip.pixelColor(index * 32 + picture.x(), picture.y()) != QColor(0, 255, 255));

    tools::Toolbar bar;
    const QImage icon = iconImage(bar, index);
    QCOMPARE(icon.size(), QSize(32, 32));
    QCOMPARE(qAlpha(icon.pixel(background)), 0);
    QCOMPARE(qAlpha(icon.pixel(picture)), 255);
    // An opaque pixel is not enough: its colour must match the strip at the same place, which also
    // shows that the button got its own image.
    QCOMPARE(icon.pixelColor(picture), strip.pixelColor(index * 32 + picture.x(), picture.y()));
}

// Exactly the mask colour goes: a neighbour of cyan and the other images' colours stay.
void FlatBarTest::onlyTheMaskColourIsTransparent()
{
    // RGB888 has no alpha channel, so any transparency in the icons must come from the mask
    // colour.
    QImage strip(128, 32, QImage::Format_RGB888);
    strip.fill(QColor(0, 255, 255));
    // Marks one pixel in each image, at x = 5, 37, 69 and 101. The red value of 0, 10, 20 or 30
    // tells which image an icon was cut from.
    for (int i = 0; i < 4; ++i)
        strip.setPixelColor(i * 32 + 5, 7, QColor(10 * i, 20, 30));
    // One step of green away from the mask, so a comparison with any tolerance would wrongly
    // remove it.
    strip.setPixelColor(2 * 32 + 9, 9, QColor(0, 254, 255));
    strip.setPixelColor(3 * 32 + 9, 9, QColor(255, 255, 0)); // yellow: cyan's bytes swapped

    tools::Toolbar bar;
    bar.setPicture(strip, QColor(0, 255, 255));
    for (int i = 0; i < 4; ++i) {
        const QImage icon = iconImage(bar, i);
        QCOMPARE(icon.pixelColor(5, 7), QColor(10 * i, 20, 30));
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(icon.pixel(31, 31)), 0);
    }
    QCOMPARE(iconImage(bar, 2).pixelColor(9, 9), QColor(0, 254, 255));
    QCOMPARE(iconImage(bar, 3).pixelColor(9, 9), QColor(255, 255, 0));

    // A strip too short for every image leaves the rest without one.
    bar.setPicture(strip.copy(0, 0, 64, 32), QColor(0, 255, 255));
    // The copy is 64 pixels wide and holds images 0 and 1 only. Button 2 would start at x = 64,
    // and must lose the icon it had from the full strip.
    QVERIFY(!bar.button(1)->icon().isNull());
    QVERIFY(bar.button(2)->icon().isNull());
}

void FlatBarTest::rowsWrap_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("rowOfButton");
    QTest::newRow("wide") << 400 << QList<int>{0, 0, 0, 0};
    // The size hint is the narrowest width that keeps all four buttons in one row. The next row
    // takes one pixel away, which must push the last button down.
    QTest::newRow("just wide enough") << tools::Toolbar().sizeHint().width() << QList<int>{0, 0, 0, 0};
    QTest::newRow("three fit") << tools::Toolbar().sizeHint().width() - 1 << QList<int>{0, 0, 0, 1};
    QTest::newRow("two a row") << 80 << QList<int>{0, 0, 1, 1};
    QTest::newRow("one a row") << 40 << QList<int>{0, 1, 2, 3};
    QTest::newRow("narrower than a button") << 10 << QList<int>{0, 1, 2, 3};
}

void FlatBarTest::rowsWrap()
{
    QFETCH(int, width);
    QFETCH(QList<int>, rowOfButton);

    tools::Toolbar bar;
    // The bar is given exactly the height it asks for at this width, so the checks below test
    // heightForWidth against the real layout.
    const int height = bar.heightForWidth(width);
    bar.resize(width, height);
    bar.show();
    QCOMPARE(rows(bar), rowOfButton);

    // Row numbers never fall from one button to the next, so the last button's row gives the
    // count: {0, 0, 1, 1} means two rows.
    const int rowCount = rowOfButton.last() + 1;
    const int buttonHeight = bar.button(0)->height();
    QVERIFY(height >= rowCount * buttonHeight);
    // Together with the line above this limits margins and gaps to less than one button height in
    // total, so no spare row is reserved.
    QVERIFY(height < (rowCount + 1) * buttonHeight);
    for (int i = 0; i < bar.buttonCount(); ++i) {
        const QRect place = bar.button(i)->geometry();
        QVERIFY2(place.bottom() < height, qPrintable(QString::number(i)));
        // A bar 10 pixels wide cannot hold a button's right edge, so that check is skipped there.
        // QRect::right() is left + width - 1, hence the strict comparison.
        if (width >= place.width())
            QVERIFY2(place.right() < width, qPrintable(QString::number(i)));
        // Within a row the buttons run left to right without overlapping.
        if (i > 0 && rowOfButton[i] == rowOfButton[i - 1])
            QVERIFY(place.left() > bar.button(i - 1)->geometry().right());
    }
}

void FlatBarTest::fitsItsPlaceInOneRow()
{
    // The place is given in twips, and twipRect turns it into the rectangle that the bar must fill
    // without wrapping.
    const QRect place = forms::twipRect(120, 120, 2412, 576);
    tools::Toolbar bar;
    bar.setGeometry(place);
    bar.show();
    QCOMPARE(rows(bar), (QList<int>{0, 0, 0, 0}));
    QVERIFY(bar.heightForWidth(place.width()) <= place.height());
    QVERIFY(bar.button(3)->geometry().right() < place.width());
}

QTEST_MAIN(FlatBarTest)
#include "test_flat_bar.moc"
