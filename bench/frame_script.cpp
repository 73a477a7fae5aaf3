// Plays one scripted session on the manual clock and saves what the window's
// backing store holds after each step, as the screen would show it: load,
// parameter changes, a run with both curves and a pause, a stop, a second run
// to its automatic stop. Run it with two builds and compare the folders byte
// for byte (bench/compare_frames.sh): a repaint that is cheaper must leave
// every pixel as it was, including those of patches it did not repaint.
//   QT_QPA_PLATFORM=offscreen frame_script OUTPUT_DIR
#include "main_window/form1.h"
#include "platform/testing/fake_platform.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <cstdio>

namespace {

struct Session {
    platform::testing::FakePlatform fake;
    Form1 window{fake.platform()};
    QDir out;
    int step = 0;

    explicit Session(const QString& folder) : out(folder)
    {
        window.findChild<QTimer*>(QStringLiteral("Timer1"))->blockSignals(true); // ticks come from the script
        window.show();
        window.windowHandle()->requestActivate();
        settle();
    }

    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // What the platform holds for the window, not a fresh rendering of it.
    void save(const char* what)
    {
        settle();
        const QImage frame = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QString name = QStringLiteral("%1-%2.png").arg(step++, 3, 10, QLatin1Char('0')).arg(QLatin1String(what));
        if (!frame.save(out.filePath(name)))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
    }

    void ticks(int count, double seconds, const char* what, int saveEvery)
    {
        for (int i = 1; i <= count; ++i) {
            fake.clock.advance(seconds);
            window.Timer1_Timer();
            if (i % saveEvery == 0 || i == count)
                save(what);
            else
                settle();
        }
    }

    template <class Child>
    Child* find(const char* name) const
    {
        return window.findChild<Child*>(QString::fromLatin1(name));
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: frame_script OUTPUT_DIR\n");
        return 2;
    }
    QDir().mkpath(QString::fromLocal8Bit(argv[1]));
    Session s(QString::fromLocal8Bit(argv[1]));
    s.save("loaded");

    s.find<QScrollBar>("HScroll1")->setValue(17);
    s.save("deflection");
    s.find<QScrollBar>("HScroll2")->setValue(123);
    s.save("length");
    s.find<QScrollBar>("HScroll3")->setValue(3);
    s.save("resistance");
    s.find<QCheckBox>("gr1")->setChecked(true);
    s.find<QCheckBox>("gr2")->setChecked(true);
    s.save("curves");

    s.window.Start_Click();
    s.save("started");
    s.ticks(120, 0.0167, "run", 7);
    s.window.Pause_Click();
    s.save("paused");
    s.fake.clock.advance(2.5);
    s.window.Pause_Click();
    s.save("continued");
    s.ticks(90, 0.0163, "run-on", 9);
    s.window.Start_Click();
    s.save("stopped");

    s.find<QCheckBox>("gr1")->setChecked(false);
    s.find<QScrollBar>("HScroll1")->setValue(20);
    s.find<QScrollBar>("HScroll2")->setValue(80);
    s.save("new parameters");
    s.window.Start_Click();
    s.ticks(1080, 0.0161, "long run", 40); // past 17 s: the run stops itself
    s.save("stopped itself");
    return 0;
}
