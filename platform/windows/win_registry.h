#pragma once

// The system registry over advapi32's wide-character entry points, free of Qt.
// Names and text data cross this boundary as UTF-8; the registry itself holds
// UTF-16, so no code page can lose a character of a Russian path.

#include <cstdint>
#include <string>

namespace platform::win {

class RegistryReader {
public:
    using Key = std::uintptr_t;

    // Opens subKey below root (a predefined root such as 0x80000002, or a key
    // opened here). Gives the system's status; 0 is success.
    long openKey(Key root, const std::string& subKey, std::uint32_t access, Key* opened);

    // Reads a value into data, which holds *size bytes. On return *size is the
    // value's byte size: text values (REG_SZ, REG_EXPAND_SZ) in UTF-8, their final
    // NUL kept exactly when the stored text has one; other types as stored.
    // A value larger than the buffer gives ERROR_MORE_DATA (234) and the size needed.
    long queryValue(Key key, const std::string& valueName, std::uint32_t* type, unsigned char* data,
                    std::uint32_t* size);

    long closeKey(Key key);
};

// UTF-8 to UTF-16 and back; invalid input gives an empty result.
std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& wide);

} // namespace platform::win
