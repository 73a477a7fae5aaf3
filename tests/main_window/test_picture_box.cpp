/*
 * Checks a picture box and the line, shape and label elements placed on it by comparing rendered
 * pixels and geometry with expected values. A test builds its own box, places elements or draws
 * lines on it in twips or scale units, and renders it off-screen to an image. Where no exact
 * picture is known in advance, the reference is a second rendering: of the blank box, of a freshly
 * built twin, or of the whole box set against what the window shows. Those last comparisons read
 * the real screen, so they need an exposed window and processed events before each look.
 */
#include "forms/layout_kit.h"
#include "forms/twips.h"
#include "main_window/picture_box.h"
#include "tests/browser_support.h"

#include <QFontMetrics>
#include <QScreen>
#include <QTest>

namespace {

// Renders the whole box anew, border and child elements included, without needing it on screen.
// The fixed format matters because QImage equality also compares formats, so pictures from
// different sources must share one.
QImage shown(PictureBox& box)
{
    return box.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A 2412 × 2772 twip box on white, like the scene's.
struct Sheet {
    // The box has no parent and lives inside the Sheet. Line and label elements made with new are
    // its child objects and go with it, so tests don't delete them.
    PictureBox box{nullptr, Qt::white};
    Sheet() { box.resize(forms::twipSize(2412, 2772)); }

    // The pixel of the inner area at a twip position.
    QPoint at(double left, double top) const { return box.innerOrigin() + forms::twipPoint(left, top); }
};

} // namespace

// Qt Test runs the private slots as tests in the order declared. A slot ending in _data is not a
// test: it fills the table for the slot of the same name without the suffix, so the two must be
// renamed together.
class PictureBoxTest : public QObject {
    Q_OBJECT
private slots:
    void colourCodes_data();
    void colourCodes();
    void innerAreaIsInsideTheBorder();
    void laterElementsPaintOver();
    void linesKeepTheirPointsExactly();
    void circleIsCentredInItsBox();
    void transparentShapeShowsOnlyItsOutline();
    void labelsSizeToTheirText();
    void drawnLinesFollowTheScale();
    void clearKeepsTheElements();
    void changedLabelShowsItsNewLook_data();
    void changedLabelShowsItsNewLook();
    void resizedBarLeavesNothingOfItsOldLook_data();
    void resizedBarLeavesNothingOfItsOldLook();
    void heldChangesShowWhenReleased_data();
    void heldChangesShowWhenReleased();
};

void PictureBoxTest::colourCodes_data()
{
    QTest::addColumn<uint>("code");
    QTest::addColumn<QColor>("colour");
    // The low byte is red, the next green, the third blue: 0x00C00000 has 0xC0 = 192 in the third
    // byte and gives (0, 0, 192). With the top bit set, the low byte is instead an index into the
    // system colours, so 0x8000000E is entry 14. Those rows expect fixed colours, whatever theme
    // the desktop uses.
    QTest::newRow("red &H000000FF") << 0x000000FFu << QColor(255, 0, 0);
    QTest::newRow("dark blue &H00C00000") << 0x00C00000u << QColor(0, 0, 192);
    QTest::newRow("green &H00008000") << 0x00008000u << QColor(0, 128, 0);
    QTest::newRow("light grey &H00C0C0C0") << 0x00C0C0C0u << QColor(192, 192, 192);
    QTest::newRow("system 3, inactive title bar") << 0x80000003u << QColor(128, 128, 128);
    QTest::newRow("system 8, window text") << 0x80000008u << QColor(0, 0, 0);
    QTest::newRow("system 9, caption text") << 0x80000009u << QColor(255, 255, 255);
    QTest::newRow("system 14, highlighted text") << 0x8000000Eu << QColor(255, 255, 255);
}

void PictureBoxTest::colourCodes()
{
    // QFETCH finds a column by the variable's name and checks its type, so both must match
    // addColumn in the _data slot.
    QFETCH(uint, code);
    QFETCH(QColor, colour);
    QCOMPARE(colourCode(code), colour);
}

void PictureBoxTest::innerAreaIsInsideTheBorder()
{
    Sheet sheet;
    QCOMPARE(sheet.box.size(), forms::twipSize(2412, 2772));
    // 60 twips smaller: a 2-pixel border on each side.
    QCOMPARE(sheet.box.contentsRect(), sheet.box.rect().adjusted(2, 2, -2, -2));
    const QImage image = shown(sheet.box);
    // The twip origin is the first pixel inside the border, not the widget's corner, which still
    // shows the border.
    QCOMPARE(QColor(image.pixel(sheet.at(0, 0))), QColor(Qt::white));
    QVERIFY(QColor(image.pixel(0, 0)) != QColor(Qt::white));
}

void PictureBoxTest::laterElementsPaintOver()
{
    Sheet sheet;
    // Stacking follows creation order, so the order of the three constructions is what is tested.
    // The rectangle covers 300 to 900 twips both ways, the label starts in its middle at 600, and
    // the line at 750 runs through both.
    auto* under = new ShapeElement(&sheet.box, QStringLiteral("under"), ShapeKind::Rectangle);
    under->setBounds(300, 300, 600, 600);
    under->setFill(Qt::red);
    auto* label = new LabelElement(&sheet.box, QStringLiteral("label"), QStringLiteral("W"),
                                   forms::font(QStringLiteral("Arial"), 20));
    label->setPosition(600, 600);
    auto* over = new LineElement(&sheet.box, QStringLiteral("over"), Qt::blue);
    over->setPoints(0, 750, 2000, 750);

    const QImage image = shown(sheet.box);
    QCOMPARE(QColor(image.pixel(sheet.at(450, 450))), QColor(Qt::red));
    // The opaque label covers the rectangle; the line crosses over both.
    QCOMPARE(QColor(image.pixel(sheet.at(615, 615))), QColor(Qt::white));
    QCOMPARE(QColor(image.pixel(sheet.at(450, 750))), QColor(Qt::blue));
    QCOMPARE(QColor(image.pixel(sheet.at(615, 750))), QColor(Qt::blue));
}

void PictureBoxTest::linesKeepTheirPointsExactly()
{
    Sheet sheet;
    auto* line = new LineElement(&sheet.box, QStringLiteral("line"), Qt::black, Smoothing::Smooth);
    // 1269.459 twips is about 84.63 pixels, so a stored position rounded to pixels or whole twips
    // would differ. The expected value goes through float as well, since float cannot hold all
    // these digits. QCOMPARE on floats allows a relative difference of about one in 100 000.
    const double tipX = 1269.4591234567;
    line->setPoints(1200, 360, static_cast<float>(tipX), 753.923f);
    QCOMPARE(line->X2(), static_cast<float>(tipX));
    QCOMPARE(line->Y2(), 753.923f);
    QCOMPARE(line->X1(), 1200.0f);
    QCOMPARE(sheet.box.findChild<LineElement*>(QStringLiteral("line")), line);
}

void PictureBoxTest::circleIsCentredInItsBox()
{
    Sheet sheet;
    auto* ball = new ShapeElement(&sheet.box, QStringLiteral("ball"), ShapeKind::Circle, Smoothing::Smooth);
    // The bounds are not square on purpose: the circle takes the shorter side, 300, as its
    // diameter and sits in the middle, at 900 + 150 and 600 + 300.
    ball->setBounds(900, 600, 300, 600);
    ball->setFill(QColor(0, 0, 192));
    const QImage image = shown(sheet.box);
    // Outlined in black by default, filled inside.
    QCOMPARE(QColor(image.pixel(sheet.at(1050, 900))), QColor(0, 0, 192));
    // The circle's top is at 900 − 150 = 750, so 2 twips below it lies on the outline. Smoothing
    // blends that pixel with its neighbours, hence a darkness limit instead of exact black.
    QVERIFY(qGray(image.pixel(sheet.at(1050, 900 - 148))) < 64);
    // Grows from an empty rectangle to the bounds of the non-white pixels. The border is not white
    // either, so only pixels inside contentsRect count.
    QRect covered;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (sheet.box.contentsRect().contains(x, y) && image.pixel(x, y) != qRgb(255, 255, 255))
                covered |= QRect(x, y, 1, 1);
    // Diameter 300 twips (20 pixels), centred on (1050, 900).
    QVERIFY2(std::abs(covered.width() - 20) <= 1 && std::abs(covered.height() - 20) <= 1,
             qPrintable(QString("%1 × %2").arg(covered.width()).arg(covered.height())));
    // QRectF keeps the half pixel that QRect::center() would round away for an even width such as
    // 20.
    const QPointF centre = QRectF(covered).center();
    const QPointF expected = QPointF(sheet.box.innerOrigin()) + QPointF(1050 / 15.0, 900 / 15.0);
    QVERIFY(std::abs(centre.x() - expected.x()) <= 1 && std::abs(centre.y() - expected.y()) <= 1);
}

void PictureBoxTest::transparentShapeShowsOnlyItsOutline()
{
    Sheet sheet;
    auto* frame = new ShapeElement(&sheet.box, QStringLiteral("frame"), ShapeKind::Rectangle);
    frame->setBounds(240, 266, 850, 1330);
    frame->setOutline(QColor(128, 128, 128));
    frame->setTransparent();
    const QImage image = shown(sheet.box);
    // The first point lies on the left outline. The second is well inside the frame, where the
    // white sheet must show through.
    QCOMPARE(QColor(image.pixel(sheet.at(240, 600))), QColor(128, 128, 128));
    QCOMPARE(QColor(image.pixel(sheet.at(600, 600))), QColor(Qt::white));
    // The right edge is the last pixel inside the shape's width.
    QCOMPARE(QColor(image.pixel(sheet.at(1090, 600) - QPoint(1, 0))), QColor(128, 128, 128));
    QCOMPARE(QColor(image.pixel(sheet.at(1090, 600))), QColor(Qt::white));
}

void PictureBoxTest::labelsSizeToTheirText()
{
    Sheet sheet;
    const QFont font = forms::font(QStringLiteral("Arial"), 7.8, forms::Bold);
    auto* label = new LabelElement(&sheet.box, QStringLiteral("T"), QStringLiteral("T"), font);
    label->setPosition(1369.46f, 653.92f);
    // Left() gives back the twips as they were set, while the widget itself can only stand on a
    // whole pixel: 1369.46 twips is about 91.3 pixels.
    QCOMPARE(label->Left(), 1369.46f);
    QCOMPARE(label->pos(), sheet.at(1369.46, 653.92));
    QCOMPARE(label->width(), QFontMetrics(font).horizontalAdvance(QStringLiteral("T")));

    // A label without fixed bounds takes the exact advance width of its text, with no margin, and
    // is resized again on a new caption.
    label->setCaption(QStringLiteral("mg"));
    QCOMPARE(label->text(), QStringLiteral("mg"));
    QCOMPARE(label->width(), QFontMetrics(font).horizontalAdvance(QStringLiteral("mg")));

    auto* fixed = new LabelElement(&sheet.box, QStringLiteral("value"), QString(), font);
    // Fixed bounds turn the sizing to text off: the caption set afterwards must leave the geometry
    // as it is.
    fixed->setFixedBounds(240, 1680, 300, 200);
    fixed->setCaption(QStringLiteral("150"));
    QCOMPARE(fixed->geometry(), QRect(sheet.at(240, 1680), forms::twipSize(300, 200)));
}

void PictureBoxTest::drawnLinesFollowTheScale()
{
    Sheet sheet;
    const QImage blank = shown(sheet.box);
    // The left half of the inner area maps to 0 … 1, the top half to 0 … 1.
    sheet.box.setScale(0, 0, 2, 2);
    sheet.box.setDrawWidth(3);
    // In a scale 2 units wide and high, this line runs from a quarter to three quarters of the
    // width, at a quarter of the height. The points checked near its ends stay 3 or 4 pixels away
    // from them, clear of the pen's end and of rounding.
    sheet.box.drawLine(0.5f, 0.5f, 1.5f, 0.5f, QColor(0, 128, 0));
    const QImage image = shown(sheet.box);
    const QSize inner = sheet.box.contentsRect().size();
    const QPoint quarter = sheet.box.innerOrigin() + QPoint(inner.width() / 4, inner.height() / 4);
    const QPoint middle = sheet.box.innerOrigin() + QPoint(inner.width() / 2, inner.height() / 4);
    QCOMPARE(QColor(image.pixel(middle)), QColor(0, 128, 0));
    QCOMPARE(QColor(image.pixel(middle + QPoint(0, 1))), QColor(0, 128, 0)); // 3 pixels wide
    QCOMPARE(QColor(image.pixel(middle + QPoint(0, 4))), QColor(Qt::white));
    QCOMPARE(QColor(image.pixel(quarter + QPoint(3, 0))), QColor(0, 128, 0));
    QCOMPARE(QColor(image.pixel(middle + QPoint(inner.width() / 4 + 4, 0))), QColor(Qt::white));

    // Another scale afterwards moves nothing that was drawn.
    sheet.box.setScale(-1, 60, 20, 60);
    QCOMPARE(shown(sheet.box), image);
    QVERIFY(image != blank);
}

// A label painted a few times and then changed looks exactly like one built
// with its new look from the start: nothing of its earlier look stays behind.
void PictureBoxTest::changedLabelShowsItsNewLook_data()
{
    QTest::addColumn<QString>("change");
    // The second value is the key that apply() compares in changedLabelShowsItsNewLook(); the row
    // title is only for the report. The last two keys are matched by their beginning and end.
    QTest::newRow("caption") << "caption";
    QTest::newRow("colours") << "colours";
    QTest::newRow("font") << "font";
    QTest::newRow("fixed box") << "fixed box";
    QTest::newRow("alignment") << "alignment";
    QTest::newRow("transparent") << "transparent";
    QTest::newRow("an earlier caption in new colours") << "earlier caption, colours";
    QTest::newRow("an earlier caption in a new font") << "earlier caption, font";
}

void PictureBoxTest::changedLabelShowsItsNewLook()
{
    QFETCH(QString, change);
    const QFont small = forms::font(QStringLiteral("Arial"), 7.8, forms::Bold);
    const QFont large = forms::font(QStringLiteral("Arial"), 12, forms::Bold | forms::Italic);
    // A grey bar under the label, so that a transparent label shows it through.
    auto build = [&small](Sheet& sheet) {
        auto* under = new ShapeElement(&sheet.box, QStringLiteral("under"), ShapeKind::Rectangle);
        under->setBounds(500, 500, 1200, 400);
        under->setFill(Qt::gray);
        auto* label = new LabelElement(&sheet.box, QStringLiteral("label"), QStringLiteral("17"), small);
        label->setColours(Qt::black, Qt::white);
        // The label lies wholly on the bar, and so does the box it is changed to, 700 to 1500 by
        // 650 to 900. Whatever the label uncovers or lets through must therefore show grey.
        label->setFixedBounds(600, 600, 600, 300);
        return label;
    };
    auto apply = [&](LabelElement* label) {
        if (change == "caption")
            label->setCaption(QStringLiteral("-42"));
        else if (change == "colours")
            label->setColours(Qt::red, Qt::yellow);
        else if (change == "font")
            label->setFont(large);
        else if (change == "fixed box")
            label->setFixedBounds(700, 650, 800, 250);
        else if (change == "alignment")
            label->setTextAlignment(Qt::AlignRight | Qt::AlignBottom);
        else if (change == "transparent")
            label->setOpaque(false);
        else if (change.startsWith("earlier caption")) {
            // The first caption's picture was made in the old look.
            label->setCaption(QStringLiteral("-42"));
            // Painting here matters: a caption set and replaced between two paintings would leave
            // no picture to go stale.
            for (int i = 0; i < 2; ++i)
                shown(*static_cast<PictureBox*>(label->parentWidget()));
            if (change.endsWith("colours"))
                label->setColours(Qt::red, Qt::yellow);
            else
                label->setFont(large);
            // On the reused sheet "17" has been painted in the old look, on the fresh one it has
            // not. A picture kept for this caption without regard to its colours or font would
            // make the two differ.
            label->setCaption(QStringLiteral("17"));
        }
    };

    Sheet reused;
    LabelElement* label = build(reused);
    for (int i = 0; i < 3; ++i)
        shown(reused.box); // painted as it was, more than once
    apply(label);
    Sheet fresh;
    // The change is applied before "17" is first painted, so this sheet has no earlier picture of
    // that caption.
    apply(build(fresh));
    QCOMPARE(shown(reused.box), shown(fresh.box));
}

void PictureBoxTest::clearKeepsTheElements()
{
    Sheet sheet;
    auto* axis = new LineElement(&sheet.box, QStringLiteral("axis"), Qt::black);
    axis->setPoints(204, 936, 2000, 936);
    const QImage fixedOnly = shown(sheet.box);
    // On this scale −10 falls a third of the way down, near 904 twips, and 10 two thirds down,
    // near 1808. Most of the strokes thus cross the axis at 936, and clearing must bring it back
    // whole.
    sheet.box.setScale(-1, -30, 20, 60);
    sheet.box.setDrawWidth(3);
    for (int i = 0; i < 10; ++i)
        sheet.box.drawLine(i * 0.5f, -10, (i + 1) * 0.5f, 10, Qt::red);
    QVERIFY(shown(sheet.box) != fixedOnly);
    sheet.box.clearDrawing();
    QCOMPARE(shown(sheet.box), fixedOnly);
}

void PictureBoxTest::resizedBarLeavesNothingOfItsOldLook_data()
{
    QTest::addColumn<float>("height"); // twips, from 600
    QTest::addColumn<float>("top");
    QTest::newRow("grows by many rows") << 900.0f << 400.0f;
    QTest::newRow("shrinks by many rows") << 200.0f << 400.0f;
    QTest::newRow("grows by one row") << 615.0f << 400.0f;
    // 606 twips is 40.4 rows: the bottom edge moves from 66.67 to 67.07 rows, a fraction that
    // rounding of the repainted area could lose.
    QTest::newRow("grows by less than a row") << 606.0f << 400.0f;
    QTest::newRow("to nothing") << 0.0f << 400.0f;
    QTest::newRow("moves down") << 600.0f << 700.0f;
}

// What the window shows after the change, patch by patch, must be what a
// whole repaint shows: a patch too small leaves rows of the old bar behind.
void PictureBoxTest::resizedBarLeavesNothingOfItsOldLook()
{
    SKIP_IN_BROWSER(BROWSER_GRAB);
    QFETCH(float, height);
    QFETCH(float, top);
    Sheet sheet;
    // The grid lies 133 twips apart under and below the bar. Shrinking the bar to 200 uncovers the
    // lines at 633, 766 and 899, which must be painted again and not just erased to white.
    for (int i = 0; i < 6; ++i)
        (new LineElement(&sheet.box, QStringLiteral("grid"), Qt::gray))->setPoints(300, 500 + 133.0f * i, 1500, 500 + 133.0f * i);
    auto* bar = new ShapeElement(&sheet.box, QStringLiteral("bar"), ShapeKind::Rectangle);
    bar->setBounds(600, 400, 205, 600);
    bar->setFill(Qt::blue);
    bar->setOutline(Qt::blue);
    sheet.box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet.box));
    // The first look must be on the screen before the bar changes; otherwise the change would
    // merge into the first full painting and no partial repaint would be tested.
    QCoreApplication::processEvents();
    bar->setBounds(600, top, 205, height);
    QCoreApplication::processEvents();
    // Reads the pixels already in the window, where shown() would paint everything afresh and hide
    // a leftover.
    const QImage onScreen = sheet.box.screen()->grabWindow(sheet.box.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(onScreen, shown(sheet.box));
}

void PictureBoxTest::heldChangesShowWhenReleased_data()
{
    QTest::addColumn<int>("holds");
    QTest::newRow("one hold") << 1;
    QTest::newRow("a hold within a hold") << 2;
}

// Changes far apart, held and released: the window shows nothing of them
// until the last hold ends, then all of them, as a whole repaint would.
void PictureBoxTest::heldChangesShowWhenReleased()
{
    SKIP_IN_BROWSER(BROWSER_GRAB);
    QFETCH(int, holds);
    Sheet sheet;
    auto* line = new LineElement(&sheet.box, QStringLiteral("line"), Qt::red, Smoothing::Smooth);
    line->setPoints(100, 100, 700, 500);
    auto* bar = new ShapeElement(&sheet.box, QStringLiteral("bar"), ShapeKind::Rectangle);
    bar->setBounds(1500, 1800, 205, 600);
    bar->setFill(Qt::blue);
    sheet.box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet.box));
    QCoreApplication::processEvents();
    auto onScreen = [&sheet] {
        return sheet.box.screen()->grabWindow(sheet.box.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage before = onScreen();

    for (int i = 0; i < holds; ++i)
        sheet.box.holdChanges();
    // The line moves near the top left while the bar moves and shrinks near the bottom right, so
    // the old and new places of both need repainting after the release.
    line->setPoints(200, 150, 900, 700);
    bar->setBounds(1500, 1900, 205, 300);
    // The check comes before each release. With two holds, the second pass runs after one release
    // with one hold still open, and the screen must still be unchanged. Processing events first
    // gives a repaint that slipped through the chance to appear.
    for (int i = 0; i < holds; ++i) {
        QCoreApplication::processEvents();
        QCOMPARE(onScreen(), before);
        sheet.box.releaseChanges();
    }
    QCoreApplication::processEvents();
    const QImage after = onScreen();
    // Guards against a release that repaints nothing.
    QVERIFY(after != before);
    QCOMPARE(after, shown(sheet.box));
}

// Supplies main() with an application object, which widgets need. The class with Q_OBJECT is
// defined in this source file, so its generated moc code is included below, after the class.
QTEST_MAIN(PictureBoxTest)
#include "test_picture_box.moc"
