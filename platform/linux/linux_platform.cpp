#include "platform/system_platform.h"

#include "platform/linux/linux_backends.h"
#include "platform/qt/desktop_windows.h"
#include "platform/qt/file_system.h"
#include "platform/qt/help_viewer.h"
#include "platform/qt/mersenne_random.h"
#include "platform/qt/message_boxes.h"
#include "platform/qt/registry_view.h"
#include "platform/qt/steady_clock.h"

#include <QWidget>

namespace platform {

namespace {

struct LinuxPlatform final : SystemPlatform {
    SteadyClock clock;
    DesktopMessageBoxes messages;
    LinuxProgramStarter programs;
    QtFileSystem files;
    DesktopWindows windows;
    HtmlHelpViewer help{windows.secondaryWindowType()};
    RegistryView registry; // no registry here: the one value asked for, from the desktop's tools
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
    return std::make_unique<LinuxPlatform>();
}

} // namespace platform
