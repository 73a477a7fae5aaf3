#include "desktop_help.h"

namespace platform {

bool DesktopHelpViewer::open(const QString& /*path*/)
{
    return false;
}

} // namespace platform
