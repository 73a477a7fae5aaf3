/*
 * Answers a registry question on Linux by looking for an installed program. read() checks the
 * root, key and name, then has systemInformationTool() walk the list of tools through the finder
 * given at construction, and wraps the path it gets as registry text. The result is not kept, so
 * each matching read searches again. A question about another value and a search without success
 * give the same empty answer.
 */
#include "platform/linux/linux_registry.h"

#include <QStandardPaths>

namespace platform {

namespace {

const QString SysInfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString SysInfoValue = QStringLiteral("PATH");

// Registry names are compared without regard to case.
bool sameName(const std::string& name, const QString& expected)
{
    return QString::fromUtf8(name).compare(expected, Qt::CaseInsensitive) == 0;
}

} // namespace

const QStringList& LinuxRegistry::systemInformationTools()
{
    static const QStringList tools = {QStringLiteral("hardinfo"), QStringLiteral("hardinfo2"),
                                      QStringLiteral("kinfocenter")};
    return tools;
}

LinuxRegistry::LinuxRegistry()
    : LinuxRegistry([](const QString& name) { return QStandardPaths::findExecutable(name); })
{
}

LinuxRegistry::LinuxRegistry(ProgramFinder finder) : finder_(std::move(finder)) {}

QString LinuxRegistry::systemInformationTool() const
{
    for (const QString& tool : systemInformationTools()) {
        // Calling an empty std::function throws, so a reader built without a finder counts as
        // finding nothing.
        const QString found = finder_ ? finder_(tool) : QString();
        if (!found.isEmpty())
            return found;
    }
    return {};
}

std::optional<RegistryValue> LinuxRegistry::read(Root root, const std::string& key, const std::string& name)
{
    // The root is a plain number and is compared first, so a question below another root costs no
    // text conversion.
    if (root != LocalMachine || !sameName(key, SysInfoKey) || !sameName(name, SysInfoValue))
        return std::nullopt;
    const QString tool = systemInformationTool();
    if (tool.isEmpty())
        return std::nullopt;
    // A text value with its terminator, as the registry stores it.
    const QByteArray bytes = tool.toUtf8();
    RegistryValue value;
    value.type = TextType;
    value.data.assign(bytes.begin(), bytes.end());
    value.data.push_back(0);
    return value;
}

} // namespace platform
