#pragma once

#include "platform/platform.h"

#include <memory>

class QWidget;

// The real backends, gathered for main.cpp. Each system's folder (linux/,
// windows/, web/) defines makeSystemPlatform(); the build picks the folder.

namespace platform {

// Names the running application. Call once, right after the QApplication is made.
void nameApplication();

class SystemPlatform {
public:
    virtual ~SystemPlatform() = default;
    virtual Platform platform() = 0;
    // Shows the program's main window as this system shows it.
    virtual void showMainWindow(QWidget* window) = 0;
};

std::unique_ptr<SystemPlatform> makeSystemPlatform();

} // namespace platform
