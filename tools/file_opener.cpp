/*
 * Sends a name to the help viewer or the program start by its extension, and refuses a blank name
 * before either is asked.
 */
#include "tools/file_opener.h"

#include <QDir>

namespace tools {

PlatformFileOpener::PlatformFileOpener(platform::Platform platform) : platform_(platform) {}

bool PlatformFileOpener::isHelpFile(const QString& name)
{
    return name.endsWith(QLatin1String(".HLP"), Qt::CaseInsensitive);
}

bool PlatformFileOpener::open(const QString& name)
{
    if (name.trimmed().isEmpty())
        return false;
    // An absolute help name passes through filePath() unchanged.
    if (isHelpFile(name))
        return platform_.help.open(QDir(platform_.files.currentFolder()).filePath(name));
    return platform_.programs.start(name, platform::NormalFocus);
}

} // namespace tools
