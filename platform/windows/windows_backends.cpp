#include "platform/windows/windows_backends.h"

#include "platform/windows/win_programs.h"

#include <QDir>

namespace platform {

QStringList WindowsProgramStarter::standIns(const QString& /*program*/) const
{
    return {}; // Windows starts its own programs by their names
}

bool WindowsProgramStarter::start(const QString& program, int windowStyle)
{
    return win::startProgram(program.toStdWString(), windowStyle);
}

bool WindowsFileSystem::setCurrentDrive(const QString& folder)
{
    return win::setCurrentDrive(QDir::toNativeSeparators(folder).toStdWString());
}

} // namespace platform
