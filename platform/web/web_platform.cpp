/*
 * makeSystemPlatform builds one object that holds every backend by value, and its platform() hands
 * them out together as a Platform.
 */
#include "platform/system_platform.h"

#include "platform/qt/help_viewer.h"
#include "platform/qt/mersenne_random.h"
#include "platform/qt/steady_clock.h"
#include "platform/web/web_backends.h"
#include "platform/web/web_windows.h"

// The browser's backends, with the clock, random source and help viewer that
// every system shares.

namespace platform {

namespace {

struct WebPlatform final : SystemPlatform {
    SteadyClock clock;
    WebMessageBoxes messages;
    WebProgramStarter programs;
    WebFileSystem files;
    WebWindows windows;
    // Must stay declared after windows, which its initialiser calls: members are constructed in
    // the order of declaration.
    HtmlHelpViewer help{windows.secondaryWindowType()};
    WebRegistry registry;
    MersenneRandom random;
    WebProgramExit exit;
    WebBuildInfo build;

    Platform platform() override
    {
        return {clock, messages, programs, files, help, registry, random, exit, windows, build};
    }
    // The qualified name reaches the free function; unqualified, the call would find this method
    // again and recurse without end.
    void showMainWindow(QWidget* window) override { platform::showMainWindow(window); }
};

} // namespace

std::unique_ptr<SystemPlatform> makeSystemPlatform()
{
    return std::make_unique<WebPlatform>();
}

} // namespace platform
