#pragma once

#include "platform/registry.h"

#include <memory>

namespace platform {

// The system's registry: on Windows the real one (windows/win_registry.h),
// elsewhere the read-only view of registry_view.h. The build picks the backend.
std::unique_ptr<Registry> makeDesktopRegistry();

} // namespace platform
