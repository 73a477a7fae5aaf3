#include "platform/desktop_platform.h"

#include "platform/desktop_clock.h"
#include "platform/desktop_help.h"
#include "platform/desktop_messages.h"
#include "platform/desktop_programs.h"
#include "platform/desktop_random.h"
#include "platform/desktop_registry.h"

#include <QCoreApplication>

namespace platform {

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("TELVARO"));
    // No display name on purpose: once one is set, Qt appends it to every
    // window title on X11, Wayland and Windows ("Задача — Telvaro"), and each
    // title bar must read its own caption alone.
}

struct DesktopPlatform::Backends {
    SteadyClock clock;
    DesktopMessageBoxes messages;
    DesktopProgramStarter programs;
    DesktopFileSystem files;
    DesktopHelpViewer help;
    std::unique_ptr<Registry> registry = makeDesktopRegistry();
    MersenneRandom random;
    DesktopProgramExit exit;
};

DesktopPlatform::DesktopPlatform() : d(std::make_unique<Backends>()) {}
DesktopPlatform::~DesktopPlatform() = default;

Platform DesktopPlatform::platform()
{
    return {d->clock, d->messages, d->programs, d->files, d->help, *d->registry, d->random, d->exit};
}

} // namespace platform
