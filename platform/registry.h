#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The system registry, as the program needs it: one value read at a time, never
// written. Plain C++, so that the Windows backend builds without Qt.

namespace platform {

// A value as read: its registry type and its bytes. Text values (TextType,
// ExpandableTextType) come in UTF-8, their final NUL kept exactly when the
// stored text has one; other types come as stored.
struct RegistryValue {
    std::uint32_t type = 0;
    std::vector<unsigned char> data;
};

class Registry {
public:
    // The predefined roots, by the numbers the system gives them.
    using Root = std::uint32_t;
    static constexpr Root CurrentUser = 0x80000001u;
    static constexpr Root LocalMachine = 0x80000002u;

    static constexpr std::uint32_t TextType = 1;           // REG_SZ
    static constexpr std::uint32_t ExpandableTextType = 2; // REG_EXPAND_SZ
    static constexpr std::uint32_t DwordType = 4;          // REG_DWORD

    virtual ~Registry() = default;
    // The value `name` of the key `key` below `root`, the key opened for reading
    // only. Names are UTF-8, so that no code page stands between a Russian path
    // and us. Nothing when the key or the value is missing or cannot be read.
    virtual std::optional<RegistryValue> read(Root root, const std::string& key, const std::string& name) = 0;
};

} // namespace platform
