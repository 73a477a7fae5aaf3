#include "main_window/form1.h"
#include "platform/desktop_platform.h"
#include "platform/window_type.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    platform::nameApplication();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    platform::DesktopPlatform desktop;
    auto* window = new Form1(desktop.platform());
    window->setAttribute(Qt::WA_DeleteOnClose);
    platform::showMainWindow(window);
    return app.exec();
}
