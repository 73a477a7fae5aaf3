/*
 * Starts other programs, answers questions about files and folders, and ends the application
 * through Qt. Off Windows, start() passes the name to resolve(), which tries the desktop programs
 * of desktopCandidates() before it treats the name as a path or a PATH entry; on Windows both hand
 * over to the win helpers. The current folder belongs to the whole process, so changing it alters
 * how later relative paths are read.
 */
#include "platform/desktop_programs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cstdlib>

#ifdef Q_OS_WIN
#include "platform/windows/win_programs.h"
#endif

namespace platform {

QStringList desktopCandidates(const QString& program)
{
    // Upper-casing makes the match ignore case, so "calc.exe" is known too; a name with a folder
    // in front matches neither entry.
    const QString name = program.toUpper();
    if (name == QLatin1String("CALC.EXE"))
        return {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"};
    if (name == QLatin1String("NOTEPAD.EXE"))
        return {"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad", "pluma", "xed",
                "featherpad", "leafpad"};
    return {};
}

QStringList DesktopProgramStarter::standIns(const QString& program) const
{
#ifdef Q_OS_WIN
    Q_UNUSED(program);
    return {}; // Windows starts its own programs by their names
#else
    return desktopCandidates(program);
#endif
}

QString DesktopProgramStarter::resolve(const QString& program)
{
    if (program.trimmed().isEmpty())
        return {};
#ifdef Q_OS_WIN
    // The system's own programs, as Windows finds them.
    return QString::fromStdWString(win::findProgram(program.toStdWString()));
#else
    const QStringList candidates = desktopCandidates(program);
    if (!candidates.isEmpty()) {
        for (const QString& candidate : candidates) {
            const QString found = QStandardPaths::findExecutable(candidate);
            if (!found.isEmpty())
                return found;
        }
        // A known name with none of its candidates installed ends here: CALC.EXE itself is not
        // then searched for on PATH.
        return {};
    }
    const QFileInfo info(program);
    // A slash means a place, not a name to search for: "./tool" must be an executable file and
    // gives its absolute path, while "tool" goes on to PATH.
    if (info.isAbsolute() || program.contains(QLatin1Char('/')))
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    return QStandardPaths::findExecutable(program);
#endif
}

#ifdef Q_OS_WIN
bool DesktopProgramStarter::start(const QString& program, int windowStyle)
{
    return win::startProgram(program.toStdWString(), windowStyle);
}
#else
bool DesktopProgramStarter::start(const QString& program, int /*windowStyle*/)
{
    const QString executable = resolve(program);
    if (executable.isEmpty())
        return false;
    // The program gets no arguments and, being detached, outlives this process. True says that it
    // was launched, not that it ran well.
    return QProcess::startDetached(executable, {});
}
#endif

QString DesktopFileSystem::programFolder() const
{
    return QCoreApplication::applicationDirPath();
}

QString DesktopFileSystem::currentFolder() const
{
    return QDir::currentPath();
}

bool DesktopFileSystem::setCurrentFolder(const QString& folder)
{
    return QDir::setCurrent(folder);
}

#ifdef Q_OS_WIN
bool DesktopFileSystem::setCurrentDrive(const QString& folder)
{
    return win::setCurrentDrive(QDir::toNativeSeparators(folder).toStdWString());
}
#else
bool DesktopFileSystem::setCurrentDrive(const QString& /*folder*/)
{
    return true;
}
#endif

QString DesktopFileSystem::lookUp(const QString& path) const
{
    // A folder fails isFile() just as a missing path does, so both give an empty string; an
    // existing "docs/a.htm" gives "a.htm".
    const QFileInfo info(path);
    return info.isFile() ? info.fileName() : QString();
}

void DesktopProgramExit::exitNow(int status)
{
    // Leave the event loop: no window is asked to close and no handler runs after this.
    QCoreApplication::exit(status);
}

} // namespace platform
