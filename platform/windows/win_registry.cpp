#include "platform/windows/win_registry.h"

#include <windows.h>

#include <cstring>
#include <vector>

namespace platform::win {

namespace {

// On 64-bit Windows the predefined roots are 32-bit values sign-extended to
// pointer width; our key numbers carry them unextended.
HKEY toHandle(RegistryReader::Key key)
{
    if (key >= 0x80000000u && key <= 0x80000006u)
        return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(static_cast<DWORD>(key))));
    return reinterpret_cast<HKEY>(key);
}

bool isText(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ;
}

// The value as stored, whatever its size.
LONG readRaw(HKEY key, const std::wstring& name, DWORD* type, std::vector<unsigned char>* bytes)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD size = 0;
        LONG status = RegQueryValueExW(key, name.c_str(), nullptr, type, nullptr, &size);
        if (status != ERROR_SUCCESS)
            return status;
        bytes->assign(size, 0);
        status = RegQueryValueExW(key, name.c_str(), nullptr, type, bytes->data(), &size);
        // The value may have grown between the two calls; ask again.
        if (status == ERROR_MORE_DATA)
            continue;
        if (status == ERROR_SUCCESS)
            bytes->resize(size);
        return status;
    }
    return ERROR_MORE_DATA;
}

} // namespace

std::wstring widen(const std::string& utf8)
{
    if (utf8.empty())
        return {};
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                                           nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

std::string narrow(const std::wstring& wide)
{
    if (wide.empty())
        return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                           nullptr, nullptr);
    if (length <= 0)
        return {};
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length, nullptr, nullptr);
    return utf8;
}

long RegistryReader::openKey(Key root, const std::string& subKey, std::uint32_t access, Key* opened)
{
    if (!opened)
        return ERROR_INVALID_PARAMETER;
    *opened = 0;
    const std::wstring name = widen(subKey);
    if (name.empty() && !subKey.empty())
        return ERROR_INVALID_PARAMETER;
    HKEY handle = nullptr;
    const LONG status = RegOpenKeyExW(toHandle(root), name.c_str(), 0, static_cast<REGSAM>(access), &handle);
    if (status == ERROR_SUCCESS)
        *opened = reinterpret_cast<Key>(handle);
    return status;
}

long RegistryReader::queryValue(Key key, const std::string& valueName, std::uint32_t* type, unsigned char* data,
                                std::uint32_t* size)
{
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    const std::wstring name = widen(valueName);
    if (name.empty() && !valueName.empty())
        return ERROR_INVALID_PARAMETER;

    DWORD valueType = REG_NONE;
    std::vector<unsigned char> stored;
    const LONG status = readRaw(toHandle(key), name, &valueType, &stored);
    if (status != ERROR_SUCCESS)
        return status;

    std::string converted;
    const unsigned char* bytes = stored.data();
    std::size_t byteCount = stored.size();
    if (isText(valueType)) {
        // UTF-16 units as stored: a final NUL unit stays one final NUL byte, and a
        // text stored without one gets none. An odd last byte is no character.
        std::wstring text(stored.size() / sizeof(wchar_t), L'\0');
        std::memcpy(text.data(), stored.data(), text.size() * sizeof(wchar_t));
        const bool finalNul = !text.empty() && text.back() == L'\0';
        if (finalNul)
            text.pop_back();
        converted = narrow(text);
        if (finalNul)
            converted.push_back('\0');
        bytes = reinterpret_cast<const unsigned char*>(converted.data());
        byteCount = converted.size();
    }

    if (type)
        *type = valueType;
    if (!size)
        return ERROR_SUCCESS;
    const auto needed = static_cast<std::uint32_t>(byteCount);
    if (data && needed > *size) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (data && byteCount > 0)
        std::memcpy(data, bytes, byteCount);
    *size = needed;
    return ERROR_SUCCESS;
}

long RegistryReader::closeKey(Key key)
{
    return RegCloseKey(toHandle(key));
}

} // namespace platform::win
