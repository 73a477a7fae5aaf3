/*
 * Answers file and folder questions through Qt, with the current folder shared by the whole
 * process, so setCurrentFolder() also changes how lookUp() reads a relative path.
 */
#include "platform/qt/file_system.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {

QString QtFileSystem::programFolder() const
{
    return QCoreApplication::applicationDirPath();
}

QString QtFileSystem::currentFolder() const
{
    return QDir::currentPath();
}

bool QtFileSystem::setCurrentFolder(const QString& folder)
{
    return QDir::setCurrent(folder);
}

bool QtFileSystem::setCurrentDrive(const QString& /*folder*/)
{
    // Success without any change, so a caller that tests the result can carry on.
    return true;
}

QString QtFileSystem::lookUp(const QString& path) const
{
    const QFileInfo info(path);
    return info.isFile() ? info.fileName() : QString();
}

} // namespace platform
