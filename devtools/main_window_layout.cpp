// Writes the main window's layout table: where each named control stands, in
// twips on the window's client area, for the scripts that click the program
// from outside and read its pictures (scripts/lib/xvfb.sh).
//   QT_QPA_PLATFORM=offscreen main_window_layout [OUT]   (default: standard output)
#include "main_window/form1.h"
#include "platform/testing/fake_platform.h"
#include "devtools/layout_table.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    platform::testing::FakePlatform fake;
    Form1 window(fake.platform());
    window.findChild<QTimer*>(QStringLiteral("Timer1"))->blockSignals(true);
    window.show();
    QCoreApplication::processEvents();

    const QByteArray table = layout::twipsTable(*window.centralWidget(), QStringLiteral("client")).toUtf8();
    QFile out;
    const bool opened = argc > 1 ? (out.setFileName(QString::fromLocal8Bit(argv[1])), out.open(QIODevice::WriteOnly))
                                 : out.open(stdout, QIODevice::WriteOnly);
    if (!opened || out.write(table) != table.size()) {
        std::fprintf(stderr, "main_window_layout: cannot write the table\n");
        return 1;
    }
    return 0;
}
