#pragma once

#include "platform/qt/desktop_windows.h"
#include "platform/qt/help_viewer.h"
#include "platform/qt/mersenne_random.h"
#include "platform/qt/message_boxes.h"
#include "platform/qt/steady_clock.h"
#include "platform/system_platform.h"

#include <QWidget>

namespace platform {

// The services of a desktop program: what the desktops share, with the
// program starter, file system, registry and build's notes of the system it
// runs on (the notes read the program's folder from the file system).
template <class Programs, class Files, class Registry, class Build>
struct DesktopPlatform final : SystemPlatform {
    SteadyClock clock;
    DesktopMessageBoxes messages;
    Programs programs;
    Files files;
    DesktopWindows windows;
    HtmlHelpViewer help{windows.secondaryWindowType()};
    Registry registry;
    MersenneRandom random;
    DesktopProgramExit exit;
    Build build{files};

    Platform platform() override
    {
        return {clock, messages, programs, files, help, registry, random, exit, windows, build};
    }
    void showMainWindow(QWidget* window) override { window->show(); }
};

} // namespace platform
