#pragma once

#include "platform/platform.h"

// What the two desktops, Linux and Windows, share beyond Qt's own services:
// windows as the window manager opens them, and an end by the event loop.

namespace platform {

// Secondary windows are plain windows, placed by themselves.
class DesktopWindows final : public WindowSystem {
public:
    Qt::WindowType secondaryWindowType() const override { return Qt::Window; }
    void placeSecondaryWindow(QWidget*, const QWidget*, const QList<const QWidget*>&) override {}
};

class DesktopProgramExit final : public ProgramExit {
public:
    void exitNow(int status) override;
};

} // namespace platform
