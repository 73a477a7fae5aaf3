// On a screen scaled to 2 every window keeps its layout and is drawn at twice
// its size, and the pictures come from the drawings made for that resolution
// rather than from the small ones blown up.
#include "exercise/question.h"
#include "main_window/form1.h"
#include "platform/qt/help_viewer.h"
#include "platform/testing/fake_platform.h"
#include "tests/window_support.h"
#include "tools/frm_about.h"
#include "tools/toolbar.h"

#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <memory>

using platform::testing::FakePlatform;

namespace {

constexpr qreal Scale = 2.0;

QImage grabbed(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Mean difference per colour channel of two pictures of one size.
double difference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

} // namespace

class ScaledWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { testing_support::deleteTopLevelWindows(); }
    void windowsAreTwiceTheirSize_data();
    void windowsAreTwiceTheirSize();
    void toolbarImagesComeFromTheLargeStrip_data();
    void toolbarImagesComeFromTheLargeStrip();
    void aboutPictureComesFromTheLargeDrawing();

private:
    FakePlatform fake_;
};

void ScaledWindowsTest::initTestCase()
{
    QCOMPARE(qApp->devicePixelRatio(), Scale);
}

void ScaledWindowsTest::windowsAreTwiceTheirSize_data()
{
    // Sizes at scale 1, from the windows' twips at 15 a pixel; the main window's
    // is its client area, below the menu bar. A help window opens at 640 x 560.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QSize>("unscaled");
    QTest::newRow("main") << "Form1" << QSize(473, 395);
    QTest::newRow("exercise") << "Question" << QSize(362, 201);
    QTest::newRow("about") << "frmAbout" << QSize(392, 238);
    QTest::newRow("help") << "HelpWindow" << QSize(640, 560);
}

void ScaledWindowsTest::windowsAreTwiceTheirSize()
{
    QFETCH(QString, window);
    QFETCH(QSize, unscaled);

    std::unique_ptr<QWidget> shown;
    if (window == QLatin1String("Form1"))
        shown = std::make_unique<Form1>(fake_.platform());
    else if (window == QLatin1String("Question"))
        shown = std::make_unique<Question>(fake_.platform());
    else if (window == QLatin1String("frmAbout"))
        shown = std::make_unique<frmAbout>(fake_.platform());
    else
        shown = std::make_unique<platform::HelpWindow>(QStringLiteral("<p>Справка</p>"), QStringLiteral("HELP.HLP"));
    shown->setAttribute(Qt::WA_DeleteOnClose, false);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    QCOMPARE(shown->devicePixelRatioF(), Scale);

    QWidget* area = shown.get();
    QSize whole = unscaled;
    // A main window's area is its central widget, below the menu bar if it has one.
    if (auto* form = qobject_cast<QMainWindow*>(shown.get())) {
        area = form->centralWidget();
        if (form->menuWidget())
            whole.rheight() += form->menuWidget()->height();
    }
    // The layout is the unscaled one; only the pixels behind it double.
    QCOMPARE(area->size(), unscaled);
    QCOMPARE(shown->size(), whole);
    QCOMPARE(grabbed(area).size(), unscaled * 2);
    QCOMPARE(grabbed(shown.get()).size(), whole * 2);
    QCOMPARE(shown->windowHandle()->size() * shown->windowHandle()->devicePixelRatio(), whole * 2);
}

void ScaledWindowsTest::toolbarImagesComeFromTheLargeStrip_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < 4; ++i)
        QTest::newRow(qPrintable(QString::number(i))) << i;
}

// Every drawn pixel of the 64-pixel image reaches the screen unchanged: an
// image blown up from 32 pixels has blocky edges that differ from it.
void ScaledWindowsTest::toolbarImagesComeFromTheLargeStrip()
{
    QFETCH(int, index);

    const QImage strip = QImage(QStringLiteral(":/images/toolbar@2x.png")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(strip.size(), QSize(256, 64));
    const QImage large = strip.copy(index * 64, 0, 64, 64);

    tools::Toolbar bar;
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QToolButton* button = bar.button(index);
    const QImage screen = grabbed(button);
    QCOMPARE(screen.size(), button->size() * 2);
    // The image is centred in its button.
    const QPoint corner((screen.width() - 64) / 2, (screen.height() - 64) / 2);

    int drawn = 0;
    int changed = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const QRgb want = large.pixel(x, y);
            if (want == qRgb(0, 255, 255))
                continue;
            ++drawn;
            if (screen.pixel(corner.x() + x, corner.y() + y) != want)
                ++changed;
        }
    QVERIFY(drawn > 300);
    QCOMPARE(changed, 0);
}

// The picture is stretched to its control either way; shrunk from the large
// drawing it is close to that, blown up from the small one it is blurred.
void ScaledWindowsTest::aboutPictureComesFromTheLargeDrawing()
{
    frmAbout about(fake_.platform());
    about.setAttribute(Qt::WA_DeleteOnClose, false);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    auto* picture = about.findChild<QLabel*>(QStringLiteral("Image1"));
    QVERIFY(picture);
    const QImage screen = grabbed(picture);
    QCOMPARE(screen.size(), QSize(103, 145) * 2);

    const auto fitted = [&](const QString& path) {
        const QImage image(path);
        return image.scaled(screen.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32);
    };
    const QImage large = fitted(QStringLiteral(":/images/about_pendulum@2x.png"));
    QCOMPARE(QImage(QStringLiteral(":/images/about_pendulum@2x.png")).size(), QSize(264, 370));
    const QImage small = fitted(QStringLiteral(":/images/about_pendulum.png"));
    const double fromLarge = difference(screen, large);
    const double fromSmall = difference(screen, small);
    QVERIFY2(fromLarge < 0.5 && fromLarge < fromSmall / 4,
             qPrintable(QStringLiteral("from large %1, from small %2").arg(fromLarge).arg(fromSmall)));
}

QTEST_MAIN(ScaledWindowsTest)
#include "test_scaled_windows.moc"
