#include "platform/system_platform.h"

#include "platform/linux/linux_backends.h"
#include "platform/linux/linux_registry.h"
#include "platform/qt/desktop_platform.h"
#include "platform/qt/file_system.h"

namespace platform {

// No registry here: the one value asked for comes from the desktop's tools.
std::unique_ptr<SystemPlatform> makeSystemPlatform()
{
    return std::make_unique<DesktopPlatform<LinuxProgramStarter, QtFileSystem, LinuxRegistry, LinuxBuildInfo>>();
}

} // namespace platform
