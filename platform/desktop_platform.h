#pragma once

#include "platform/platform.h"

#include <memory>

// The real backends, gathered for main.cpp.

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
