/*
 * A help viewer that opens nothing: open() returns false for every path.
 */
#pragma once

#include "platform.h"

namespace platform {

class DesktopHelpViewer final : public HelpViewer {
public:
    bool open(const QString& path) override;
};

} // namespace platform
