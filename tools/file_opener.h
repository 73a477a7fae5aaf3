#pragma once

#include "platform/platform.h"

namespace tools {

// The toolbar's file opening on top of the platform: a ".HLP" name is shown in
// the help viewer, read from the current folder; any other name is started as a
// program (normal window with the focus), found by the platform's program search.
class PlatformFileOpener final : public platform::FileOpener {
public:
    explicit PlatformFileOpener(platform::Platform platform);
    bool open(const QString& name) override;

    static bool isHelpFile(const QString& name);

private:
    platform::Platform platform_;
};

} // namespace tools
