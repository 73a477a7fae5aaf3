#pragma once

#include "platform/platform.h"

#include <memory>

// The real backends, gathered for main.cpp: the desktop's (desktop_platform.cpp),
// or in a WebAssembly build the browser's (web/web_platform.cpp).

namespace platform {

// Names the running application. Call once, right after the QApplication is made.
void nameApplication();

class DesktopPlatform {
public:
    DesktopPlatform();
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    Platform platform();

private:
    struct Backends;
    std::unique_ptr<Backends> d;
};

} // namespace platform
