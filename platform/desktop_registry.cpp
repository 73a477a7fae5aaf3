#include "desktop_registry.h"

namespace platform {

long DesktopRegistry::openKey(Key, const std::string&, std::uint32_t, Key* opened)
{
    if (opened)
        *opened = 0;
    return FileNotFound;
}

long DesktopRegistry::queryValue(Key, const std::string&, std::uint32_t*, unsigned char*, std::uint32_t*)
{
    return FileNotFound;
}

long DesktopRegistry::closeKey(Key)
{
    return Success;
}

} // namespace platform
