#pragma once

// What the Windows-only tests need around them: knowing that they run under
// Wine, writing registry values with the system's own reg.exe, and seeing the
// programs they start.

#include <QDir>
#include <QProcess>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTest>

#include <windows.h>
#include <tlhelp32.h>

namespace wine {

inline bool running()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// Under Wine, in the prefix scripts/windows.sh made for the tests and names in
// TELVARO_WINE_PREFIX; any other prefix, a user's own among them, is left alone.
inline bool inPrivatePrefix()
{
    const QString named = qEnvironmentVariable("TELVARO_WINE_PREFIX");
    return running() && !named.isEmpty() && named == qEnvironmentVariable("WINEPREFIX");
}

inline QString systemFolder()
{
    wchar_t buffer[MAX_PATH];
    const UINT length = GetSystemDirectoryW(buffer, MAX_PATH);
    return QString::fromWCharArray(buffer, int(length));
}

// reg.exe with these arguments; true when it reports success.
inline bool reg(const QStringList& arguments)
{
    QProcess process;
    process.start(systemFolder() + QStringLiteral("\\reg.exe"), arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

struct Process {
    DWORD id = 0;
    QString exe;
};

// The running children of this process, by id.
inline QList<Process> children()
{
    QList<Process> found;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return found;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    const DWORD self = GetCurrentProcessId();
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ParentProcessID == self)
            found.append({entry.th32ProcessID, QString::fromWCharArray(entry.szExeFile)});
    }
    CloseHandle(snapshot);
    return found;
}

inline QStringList childNames()
{
    QStringList names;
    for (const Process& child : children())
        names << child.exe.toUpper();
    names.sort();
    return names;
}

// Ends the children this test started, so that nothing outlives it.
inline void endChildren()
{
    for (const Process& child : children()) {
        if (const HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, child.id)) {
            TerminateProcess(process, 0);
            WaitForSingleObject(process, 10000);
            CloseHandle(process);
        }
    }
}

} // namespace wine

#define SKIP_UNLESS_WINE()                                                                                        \
    do {                                                                                                          \
        if (!wine::inPrivatePrefix())                                                                             \
            QSKIP("writes below HKEY_LOCAL_MACHINE and starts programs: runs only in the Wine prefix of "          \
                  "scripts/windows.sh");                                                                          \
    } while (false)
