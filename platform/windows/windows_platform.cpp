/*
 * Puts the Windows program starter, file system, registry and build information into one desktop
 * platform and hands it out as a SystemPlatform.
 */
#include "platform/system_platform.h"

#include "platform/qt/desktop_platform.h"
#include "platform/windows/win_registry.h"
#include "platform/windows/windows_backends.h"

namespace platform {

std::unique_ptr<SystemPlatform> makeSystemPlatform()
{
    return std::make_unique<DesktopPlatform<WindowsProgramStarter, WindowsFileSystem, win::WindowsRegistry, WindowsBuildInfo>>();
}

} // namespace platform
