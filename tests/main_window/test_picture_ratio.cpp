// A window moved to a screen of another scale: the curves drawn so far must
// look exactly as if they had been drawn on that screen from the start, sharp,
// not the old picture blown up or shrunk.
#include "forms/layout_kit.h"
#include "main_window/picture_box.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Two offscreen screens side by side: scale 1, and scale 2 (192 logical dpi
// on a base of 96).
constexpr char TwoScreens[] = R"({
  "screens": [
    {"name": "one", "x": 0, "y": 0, "width": 800, "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96},
    {"name": "two", "x": 800, "y": 0, "width": 800, "height": 800, "logicalDpi": 192, "logicalBaseDpi": 96}
  ]
})";

QScreen* screenOfScale(qreal scale)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() == scale)
            return screen;
    return nullptr;
}

// A box of the graph panel's size, with its axis, on a screen.
std::unique_ptr<PictureBox> boxOn(QScreen* screen)
{
    auto box = std::make_unique<PictureBox>(nullptr, Qt::white);
    box->resize(forms::twipSize(5420, 1932));
    (new LineElement(box.get(), QStringLiteral("axis"), Qt::black))->setPoints(204, 936, 5160, 936);
    box->setScreen(screen);
    box->move(screen->geometry().topLeft() + QPoint(20, 20));
    box->show();
    return box;
}

// Steep and shallow strokes in two scales, widths and colours, as the φ and v
// curves are drawn tick after tick.
void drawCurves(PictureBox& box, int from, int to)
{
    for (int i = from; i < to; ++i) {
        const float t = i * 0.3f;
        box.setScale(-1, 60, 20, 60);
        box.setDrawWidth(3);
        box.drawLine(t, 90 + 25 * std::sin(t), t + 0.3f, 90 + 25 * std::sin(t + 0.3f), PaletteLightRed);
        box.setScale(-1, -30, 20, 60);
        box.setDrawWidth(i % 2 + 1);
        box.drawLine(t, 12 * std::cos(2 * t), t + 0.3f, 12 * std::cos(2 * t + 0.6f), PaletteGreen);
    }
}

// As a window system moves a window: the same size in the new screen's units.
// The offscreen platform alone would keep the size in device pixels.
void moveTo(PictureBox& box, QScreen* screen)
{
    const QSize size = box.size();
    box.windowHandle()->setScreen(screen);
    box.windowHandle()->setGeometry(QRect(screen->geometry().topLeft() + QPoint(20, 20), size));
    QCoreApplication::processEvents();
}

QImage shown(PictureBox& box)
{
    QCoreApplication::processEvents();
    return box.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class PictureRatioTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void curvesRedrawnAtTheNewScale_data();
    void curvesRedrawnAtTheNewScale();
    void clearedCurvesStayGone();
};

void PictureRatioTest::initTestCase()
{
    QVERIFY2(screenOfScale(1) && screenOfScale(2), "two screens, of scale 1 and 2");
}

void PictureRatioTest::curvesRedrawnAtTheNewScale_data()
{
    QTest::addColumn<qreal>("from");
    QTest::addColumn<qreal>("to");
    QTest::newRow("to a screen of scale 2") << qreal(1) << qreal(2);
    QTest::newRow("back to a screen of scale 1") << qreal(2) << qreal(1);
}

void PictureRatioTest::curvesRedrawnAtTheNewScale()
{
    QFETCH(qreal, from);
    QFETCH(qreal, to);
    std::unique_ptr<PictureBox> moved = boxOn(screenOfScale(from));
    QVERIFY(QTest::qWaitForWindowExposed(moved.get()));
    drawCurves(*moved, 0, 30);
    const QImage before = shown(*moved);
    QCOMPARE(before.devicePixelRatio(), from);

    moveTo(*moved, screenOfScale(to));
    std::unique_ptr<PictureBox> native = boxOn(screenOfScale(to));
    QVERIFY(QTest::qWaitForWindowExposed(native.get()));
    drawCurves(*native, 0, 30);
    const QImage after = shown(*moved);
    QCOMPARE(after.devicePixelRatio(), to);
    QCOMPARE(after, shown(*native));

    // Curves go on from where they were, on the new screen.
    drawCurves(*moved, 30, 60);
    drawCurves(*native, 30, 60);
    QCOMPARE(shown(*moved), shown(*native));
}

void PictureRatioTest::clearedCurvesStayGone()
{
    std::unique_ptr<PictureBox> moved = boxOn(screenOfScale(1));
    drawCurves(*moved, 0, 30);
    moved->clearDrawing();
    moveTo(*moved, screenOfScale(2));
    std::unique_ptr<PictureBox> fresh = boxOn(screenOfScale(2));
    QCOMPARE(shown(*moved), shown(*fresh));
}

int main(int argc, char** argv)
{
    // The offscreen platform takes its screens from a file named on the command
    // line, by a path without a colon: the colon separates the platform's options.
    QTemporaryDir folder(QStringLiteral("screens-XXXXXX"));
    const QString config = QDir::current().relativeFilePath(folder.filePath(QStringLiteral("screens.json")));
    {
        QFile file(config);
        if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(TwoScreens) < 0)
            qFatal("cannot write the screens' configuration");
    }
    QByteArray platform = "offscreen:configfile=" + QFile::encodeName(config);
    std::vector<char*> arguments(argv, argv + argc);
    char platformFlag[] = "-platform";
    arguments.push_back(platformFlag);
    arguments.push_back(platform.data());
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    QApplication app(count, arguments.data());
    PictureRatioTest test;
    return QTest::qExec(&test, count, arguments.data());
}

#include "test_picture_ratio.moc"
