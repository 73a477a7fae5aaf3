#include "platform/windows/win_registry.h"

#include <windows.h>

#include <cstring>

namespace platform::win {

namespace {

// On 64-bit Windows the predefined roots are 32-bit values sign-extended to
// pointer width; our root numbers carry them unextended.
HKEY rootHandle(Registry::Root root)
{
    return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(static_cast<DWORD>(root))));
}

bool isText(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ;
}

// UTF-8 to UTF-16 and back; invalid input gives nothing.
std::optional<std::wstring> widen(const std::string& utf8)
{
    if (utf8.empty())
        return std::wstring();
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                                           nullptr, 0);
    if (length <= 0)
        return std::nullopt;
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

// Closes the key on every way out.
class OpenKey {
public:
    explicit OpenKey(HKEY handle) : handle_(handle) {}
    ~OpenKey() { RegCloseKey(handle_); }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    HKEY handle() const { return handle_; }

private:
    HKEY handle_;
};

// The value as stored, whatever its size.
std::optional<RegistryValue> readRaw(HKEY key, const std::wstring& name)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        RegistryValue value;
        DWORD type = REG_NONE;
        DWORD size = 0;
        LONG status = RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size);
        if (status != ERROR_SUCCESS)
            return std::nullopt;
        value.data.assign(size, 0);
        status = RegQueryValueExW(key, name.c_str(), nullptr, &type, value.data.data(), &size);
        // The value may have grown between the two calls; ask again.
        if (status == ERROR_MORE_DATA)
            continue;
        if (status != ERROR_SUCCESS)
            return std::nullopt;
        value.type = type;
        value.data.resize(size);
        return value;
    }
    return std::nullopt;
}

} // namespace

std::optional<RegistryValue> WindowsRegistry::read(Root root, const std::string& key, const std::string& name)
{
    const std::optional<std::wstring> keyName = widen(key);
    const std::optional<std::wstring> valueName = widen(name);
    if (!keyName || !valueName)
        return std::nullopt;
    HKEY handle = nullptr;
    // Read rights only: under HKEY_LOCAL_MACHINE an ordinary user has no others.
    if (RegOpenKeyExW(rootHandle(root), keyName->c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return std::nullopt;
    const OpenKey opened(handle);

    std::optional<RegistryValue> value = readRaw(opened.handle(), *valueName);
    if (!value || !isText(value->type))
        return value;

    // UTF-16 units as stored: a final NUL unit stays one final NUL byte, and a
    // text stored without one gets none. An odd last byte is no character.
    std::wstring text(value->data.size() / sizeof(wchar_t), L'\0');
    if (!text.empty())
        std::memcpy(text.data(), value->data.data(), text.size() * sizeof(wchar_t));
    const bool finalNul = !text.empty() && text.back() == L'\0';
    if (finalNul)
        text.pop_back();
    std::string converted = narrow(text);
    if (finalNul)
        converted.push_back('\0');
    value->data.assign(converted.begin(), converted.end());
    return value;
}

} // namespace platform::win
