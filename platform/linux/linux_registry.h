#pragma once

#include "platform/registry.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// Linux has no registry. This read-only view answers the one value the About
// window asks for first, "PATH" under SOFTWARE\Microsoft\Shared Tools\MSINFO
// below HKEY_LOCAL_MACHINE, with the absolute path of the desktop's
// system-information tool, and reports every other key and value as missing.
class LinuxRegistry final : public Registry {
public:
    // Gives the absolute path of a program found on PATH, or an empty text.
    using ProgramFinder = std::function<QString(const QString& name)>;

    // The tools tried, in this order.
    static const QStringList& systemInformationTools();

    LinuxRegistry();
    explicit LinuxRegistry(ProgramFinder finder);

    std::optional<RegistryValue> read(Root root, const std::string& key, const std::string& name) override;

private:
    QString systemInformationTool() const;

    ProgramFinder finder_;
};

} // namespace platform
