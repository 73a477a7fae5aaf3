#pragma once

#include "platform/platform.h"

#include <QString>
#include <QStringList>

#include <functional>

#ifdef Q_OS_WIN
#include "platform/windows/win_registry.h"
#endif

namespace platform {

#ifdef Q_OS_WIN

// The system registry, read through its wide-character entry points.
class DesktopRegistry final : public Registry {
public:
    long openKey(Key root, const std::string& subKey, std::uint32_t access, Key* opened) override;
    long queryValue(Key key, const std::string& valueName, std::uint32_t* type, unsigned char* data,
                    std::uint32_t* size) override;
    long closeKey(Key key) override;

private:
    win::RegistryReader reader_;
};

#else

// Linux has no registry. This read-only view answers the one value the About
// window asks for first, "PATH" under SOFTWARE\Microsoft\Shared Tools\MSINFO
// below HKEY_LOCAL_MACHINE, with the absolute path of the desktop's
// system-information tool, and reports every other key and value as missing.
class DesktopRegistry final : public Registry {
public:
    // Gives the absolute path of a program found on PATH, or an empty text.
    using ProgramFinder = std::function<QString(const QString& name)>;

    // The tools tried, in this order.
    static const QStringList& systemInformationTools();

    DesktopRegistry();
    explicit DesktopRegistry(ProgramFinder finder);

    long openKey(Key root, const std::string& subKey, std::uint32_t access, Key* opened) override;
    long queryValue(Key key, const std::string& valueName, std::uint32_t* type, unsigned char* data,
                    std::uint32_t* size) override;
    long closeKey(Key key) override;

    // The handle openKey gives for the one key of the view.
    static constexpr Key SysInfoKeyHandle = 0x5150;

private:
    QString systemInformationTool() const;

    ProgramFinder finder_;
};

#endif

} // namespace platform
