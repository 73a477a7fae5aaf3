#include "platform/system_platform.h"

#include "platform/qt/desktop_windows.h"
#include "platform/qt/help_viewer.h"
#include "platform/qt/mersenne_random.h"
#include "platform/qt/message_boxes.h"
#include "platform/qt/steady_clock.h"
#include "platform/windows/win_registry.h"
#include "platform/windows/windows_backends.h"

#include <QWidget>

namespace platform {

namespace {

struct WindowsPlatform final : SystemPlatform {
    SteadyClock clock;
    DesktopMessageBoxes messages;
    WindowsProgramStarter programs;
    WindowsFileSystem files;
    DesktopWindows windows;
    HtmlHelpViewer help{windows.secondaryWindowType()};
    win::WindowsRegistry registry;
    MersenneRandom random;
    DesktopProgramExit exit;

    Platform platform() override
    {
        return {clock, messages, programs, files, help, registry, random, exit, windows};
    }
    void showMainWindow(QWidget* window) override { window->show(); }
};

} // namespace

std::unique_ptr<SystemPlatform> makeSystemPlatform()
{
    return std::make_unique<WindowsPlatform>();
}

} // namespace platform
