#include "platform/desktop_platform.h"

#include "platform/desktop_clock.h"
#include "platform/desktop_help.h"
#include "platform/desktop_random.h"
#include "platform/registry_view.h"
#include "platform/web/web_backends.h"

#include <QCoreApplication>

// The browser's backends, in place of the desktop's (desktop_platform.cpp),
// behind the same DesktopPlatform that main.cpp makes.

namespace platform {

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("TELVARO"));
}

struct DesktopPlatform::Backends {
    SteadyClock clock;
    WebMessageBoxes messages;
    WebProgramStarter programs;
    WebFileSystem files;
    DesktopHelpViewer help; // its windows are dialogs here (window_type.h)
    // No registry and no program to find: every key is missing.
    RegistryView registry{[](const QString&) { return QString(); }};
    MersenneRandom random;
    WebProgramExit exit;
};

DesktopPlatform::DesktopPlatform() : d(std::make_unique<Backends>()) {}
DesktopPlatform::~DesktopPlatform() = default;

Platform DesktopPlatform::platform()
{
    return {d->clock, d->messages, d->programs, d->files, d->help, d->registry, d->random, d->exit};
}

} // namespace platform
