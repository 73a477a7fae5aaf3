/*
 * Answers registry reads. On Windows each call is forwarded to reader_; elsewhere one key with one
 * value is imitated, whose text is the path of an installed system information tool. There
 * openKey() hands out the fixed SysInfoKeyHandle, queryValue() accepts that handle alone, and
 * closeKey() merely checks it. No result is kept between calls, so each query that reaches the
 * value looks for the tool again.
 */
#include "platform/desktop_registry.h"

#ifdef Q_OS_WIN

namespace platform {

long DesktopRegistry::openKey(Key root, const std::string& subKey, std::uint32_t access, Key* opened)
{
    return reader_.openKey(root, subKey, access, opened);
}

long DesktopRegistry::queryValue(Key key, const std::string& valueName, std::uint32_t* type, unsigned char* data,
                                 std::uint32_t* size)
{
    return reader_.queryValue(key, valueName, type, data, size);
}

long DesktopRegistry::closeKey(Key key)
{
    return reader_.closeKey(key);
}

} // namespace platform

#else

#include <QStandardPaths>

#include <cstring>

namespace platform {

namespace {

constexpr long InvalidHandle = 6;      // ERROR_INVALID_HANDLE
constexpr long InvalidParameter = 87;  // ERROR_INVALID_PARAMETER

// Read rights, and the two view flags a reader may add to them.
constexpr std::uint32_t AllowedAccess = Registry::ReadAccess | 0x100u | 0x200u;

const QString SysInfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString SysInfoValue = QStringLiteral("PATH");

// Registry names are compared without regard to case.
bool sameName(const std::string& name, const QString& expected)
{
    return QString::fromUtf8(name).compare(expected, Qt::CaseInsensitive) == 0;
}

} // namespace

const QStringList& DesktopRegistry::systemInformationTools()
{
    static const QStringList tools = {QStringLiteral("hardinfo"), QStringLiteral("hardinfo2"),
                                      QStringLiteral("kinfocenter")};
    return tools;
}

DesktopRegistry::DesktopRegistry()
    : DesktopRegistry([](const QString& name) { return QStandardPaths::findExecutable(name); })
{
}

// Takes the lookup as a function, so a caller can decide which tools count as installed without
// touching PATH.
DesktopRegistry::DesktopRegistry(ProgramFinder finder) : finder_(std::move(finder)) {}

QString DesktopRegistry::systemInformationTool() const
{
    for (const QString& tool : systemInformationTools()) {
        // An empty finder counts as finding nothing; calling an empty std::function would throw.
        const QString found = finder_ ? finder_(tool) : QString();
        if (!found.isEmpty())
            return found;
    }
    return {};
}

long DesktopRegistry::openKey(Key root, const std::string& subKey, std::uint32_t access, Key* opened)
{
    // Cleared before any check, so a refused call leaves 0 behind and not an old handle.
    if (opened)
        *opened = 0;
    // The key is checked before the access rights: an unknown key gives FileNotFound even when
    // writing is asked for.
    if (root != LocalMachine || !sameName(subKey, SysInfoKey))
        return FileNotFound;
    // Nothing here can be written: asking for more than reading is refused, as it would be
    // for an ordinary user on a real registry.
    if (access & ~AllowedAccess)
        return AccessDenied;
    if (!opened)
        return InvalidParameter;
    *opened = SysInfoKeyHandle;
    return Success;
}

long DesktopRegistry::queryValue(Key key, const std::string& valueName, std::uint32_t* type, unsigned char* data,
                                 std::uint32_t* size)
{
    if (key != SysInfoKeyHandle)
        return InvalidHandle;
    if (!sameName(valueName, SysInfoValue))
        return FileNotFound;
    // With no tool installed the value is reported as absent, the same answer as for an unknown
    // value name.
    const QString tool = systemInformationTool();
    if (tool.isEmpty())
        return FileNotFound;
    // A buffer without its size can't be checked for room, so it is refused before anything is
    // written.
    if (data && !size)
        return InvalidParameter;

    // A text value with its terminator, as the registry stores it.
    QByteArray bytes = tool.toUtf8();
    // The terminator counts towards the size: "/usr/bin/hardinfo" has 17 characters and takes 18
    // bytes.
    bytes.append('\0');
    const auto byteSize = static_cast<std::uint32_t>(bytes.size());
    if (type)
        *type = TextType;
    if (!size)
        return Success;
    // For those 18 bytes, a buffer of 10 gets MoreData with the size set to 18 and nothing copied.
    // A null buffer skips this test and learns the size with Success, so a caller can ask first
    // and allocate after.
    if (data && byteSize > *size) {
        *size = byteSize;
        return MoreData;
    }
    if (data)
        std::memcpy(data, bytes.constData(), byteSize);
    *size = byteSize;
    return Success;
}

long DesktopRegistry::closeKey(Key key)
{
    // Nothing is released and no count is kept, so the handle stays valid after closing.
    return key == SysInfoKeyHandle ? Success : InvalidHandle;
}

} // namespace platform

#endif
