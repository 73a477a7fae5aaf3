/*
 * Turns a program name into the full path of an existing .exe file and starts that file, and also
 * switches the current drive. Starting goes through the lookup first, so CreateProcessW gets a
 * resolved path and does no searching of its own. The lookup checks the form of the name, then
 * either takes the folder given in it or tries the system folder and PATH in turn. Failures come
 * back as an empty string or false, and no state is kept between calls.
 */
#include "platform/windows/win_programs.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace platform::win {

namespace {

bool isRegularFile(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A colon counts too: "C:calc.exe" already names a place and cannot be appended to a search
// folder.
bool hasFolder(const std::wstring& name)
{
    return name.find_first_of(L"\\/:") != std::wstring::npos;
}

bool endsWithExe(const std::wstring& name)
{
    if (name.size() < 4)
        return false;
    const std::wstring tail = name.substr(name.size() - 4);
    // The ordinal comparison ignores case without regard to the locale, so "Notepad.Exe" passes.
    return CompareStringOrdinal(tail.c_str(), -1, L".exe", -1, TRUE) == CSTR_EQUAL;
}

bool hasExtension(const std::wstring& name)
{
    const auto dot = name.find_last_of(L'.');
    // A dot followed by a separator belongs to a folder: "C:\tools.d\calc" has no extension and
    // gets ".EXE" appended.
    return dot != std::wstring::npos && name.find_first_of(L"\\/", dot) == std::wstring::npos;
}

std::wstring systemFolder()
{
    std::vector<wchar_t> buffer(MAX_PATH);
    UINT length = GetSystemDirectoryW(buffer.data(), static_cast<UINT>(buffer.size()));
    // When the buffer is too small the result is the size needed; on success it is the length
    // without the final NUL, hence always below the buffer size.
    if (length >= buffer.size()) {
        buffer.resize(length + 1);
        length = GetSystemDirectoryW(buffer.data(), static_cast<UINT>(buffer.size()));
    }
    return length > 0 && length < buffer.size() ? std::wstring(buffer.data(), length) : std::wstring();
}

std::wstring environment(const wchar_t* name)
{
    const DWORD needed = GetEnvironmentVariableW(name, nullptr, 0);
    if (needed == 0)
        return {};
    std::wstring value(needed, L'\0');
    const DWORD length = GetEnvironmentVariableW(name, value.data(), needed);
    // The first call counts the final NUL, the second does not. A value that grew in between gives
    // a length of at least needed and is treated as empty.
    value.resize(length < needed ? length : 0);
    return value;
}

// The folders of PATH in order, quotes around a folder removed, empty entries
// and relative ones (which would mean the current folder) left out.
std::vector<std::wstring> pathFolders()
{
    std::vector<std::wstring> folders;
    const std::wstring path = environment(L"PATH");
    std::size_t begin = 0;
    while (begin <= path.size()) {
        // The last entry has no semicolon after it, so npos is cut down to the path's end; begin
        // then passes the size and ends the loop.
        const std::size_t end = std::min(path.find(L';', begin), path.size());
        std::wstring folder = path.substr(begin, end - begin);
        if (folder.size() >= 2 && folder.front() == L'"' && folder.back() == L'"')
            folder = folder.substr(1, folder.size() - 2);
        const bool absolute = (folder.size() >= 3 && folder[1] == L':' && (folder[2] == L'\\' || folder[2] == L'/'))
                              || folder.rfind(L"\\\\", 0) == 0;
        if (absolute)
            folders.push_back(folder);
        begin = end + 1;
    }
    return folders;
}

std::wstring fullPath(const std::wstring& path)
{
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return {};
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed)
        return {};
    full.resize(length);
    return full;
}

} // namespace

std::wstring findProgram(const std::wstring& name)
{
    if (name.find_first_not_of(L" \t") == std::wstring::npos || name.find(L'"') != std::wstring::npos)
        return {};
    const std::wstring file = hasExtension(name) ? name : name + L".EXE";
    // A name with another extension, such as "run.bat", was left unchanged above and stops here.
    if (!endsWithExe(file))
        return {};
    if (hasFolder(file))
        return isRegularFile(file) ? fullPath(file) : std::wstring();

    std::vector<std::wstring> folders;
    if (const std::wstring system = systemFolder(); !system.empty())
        folders.push_back(system);
    for (std::wstring& folder : pathFolders())
        folders.push_back(std::move(folder));
    for (std::wstring folder : folders) {
        // A drive root such as "D:\" already ends in a separator. No folder is empty here, so
        // back() is valid.
        if (folder.back() != L'\\' && folder.back() != L'/')
            folder.push_back(L'\\');
        const std::wstring candidate = folder + file;
        if (isRegularFile(candidate))
            return candidate;
    }
    return {};
}

bool startProgram(const std::wstring& name, int showWindow)
{
    const std::wstring program = findProgram(name);
    if (program.empty())
        return false;
    // The command line is the quoted program name alone: nothing from outside
    // becomes an argument. A file name cannot hold a quote.
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Without this flag the system ignores wShowWindow.
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(showWindow);
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, so it needs a modifiable buffer.
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    // Closing the handles does not end the program; keeping them would leak two for each start.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

bool setCurrentDrive(const std::wstring& folder)
{
    if (folder.size() < 2 || folder[1] != L':')
        return true;
    // "D:" alone means the current folder of drive D, which is the folder itself
    // when it was made current just before.
    const std::wstring drive = folder.substr(0, 2);
    return SetCurrentDirectoryW(drive.c_str()) != 0;
}

} // namespace platform::win
