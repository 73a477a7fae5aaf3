#pragma once

#include "platform.h"

#include <memory>

// The real backends, gathered for main.cpp.

namespace platform {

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
