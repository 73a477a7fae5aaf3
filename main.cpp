/*
 * Starts the application, builds the platform services and the main window on them, then runs the
 * event loop.
 */
#include "main_window/form1.h"
#include "platform/system_platform.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    platform::nameApplication();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    const std::unique_ptr<platform::SystemPlatform> system = platform::makeSystemPlatform();
    auto* window = new Form1(system->platform());
    // No owner holds the window here; closing it deletes it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    system->showMainWindow(window);
    return app.exec();
}
