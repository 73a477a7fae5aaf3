#pragma once

#include "platform.h"

namespace platform {

// Linux has no registry: every key is missing.
class DesktopRegistry final : public Registry {
public:
    long openKey(Key root, const std::string& subKey, std::uint32_t access, Key* opened) override;
    long queryValue(Key key, const std::string& valueName, std::uint32_t* type, unsigned char* data,
                    std::uint32_t* size) override;
    long closeKey(Key key) override;
};

} // namespace platform
