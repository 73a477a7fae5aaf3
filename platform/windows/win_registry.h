#pragma once

// The system registry over advapi32's wide-character entry points, free of Qt.
// Names and text data cross this boundary as UTF-8; the registry itself holds
// UTF-16, so no code page can lose a character of a Russian path.

#include "platform/registry.h"

namespace platform::win {

// Opens the key with read rights only (KEY_READ) and reads the value through
// RegQueryValueExW, whatever its size. Text values (REG_SZ, REG_EXPAND_SZ)
// come in UTF-8, their final NUL kept exactly when the stored text has one.
class WindowsRegistry final : public Registry {
public:
    std::optional<RegistryValue> read(Root root, const std::string& key, const std::string& name) override;
};

} // namespace platform::win
