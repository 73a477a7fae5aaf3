/*
 * Starts outside programs on Linux and words the build's lines about its system and licences.
 * desktopCandidates is the one table behind both standIns and resolve, and start runs whatever
 * resolve returns, so what is offered and what is run agree.
 */
#include "platform/linux/linux_backends.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace platform {

QStringList desktopCandidates(const QString& program)
{
    // The whole name is compared, in capitals: "calc.exe" matches, a path ending in it does not.
    const QString name = program.toUpper();
    if (name == QLatin1String("CALC.EXE"))
        return {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"};
    if (name == QLatin1String("NOTEPAD.EXE"))
        return {"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad", "pluma", "xed",
                "featherpad", "leafpad"};
    return {};
}

QStringList LinuxProgramStarter::standIns(const QString& program) const
{
    return desktopCandidates(program);
}

QString LinuxProgramStarter::resolve(const QString& program)
{
    if (program.trimmed().isEmpty())
        return {};
    const QStringList candidates = desktopCandidates(program);
    if (!candidates.isEmpty()) {
        for (const QString& candidate : candidates) {
            const QString found = QStandardPaths::findExecutable(candidate);
            if (!found.isEmpty())
                return found;
        }
        // A known name with no candidate installed ends here; the name itself is not searched for
        // on PATH.
        return {};
    }
    const QFileInfo info(program);
    // A name with a slash is checked as a file, from the current folder if relative, and never
    // looked up on PATH.
    if (info.isAbsolute() || program.contains(QLatin1Char('/')))
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    return QStandardPaths::findExecutable(program);
}

bool LinuxProgramStarter::start(const QString& program, int /*windowStyle*/)
{
    const QString executable = resolve(program);
    if (executable.isEmpty())
        return false;
    // The empty argument list keeps a path with blanks in one piece; it is not split as a command
    // line.
    return QProcess::startDetached(executable, {});
}

QString LinuxBuildInfo::systemLine() const
{
    return QStringLiteral("Приложение для Linux");
}

QString LinuxBuildInfo::licenceTexts() const
{
    const QDir folder(files_.programFolder());
    // The place named in this file comes first, then texts beside the program, then the folder
    // fixed at build time.
    QFile place(folder.filePath(LicencePlaceFile));
    if (place.open(QIODevice::ReadOnly)) {
        // One absolute path; anything else is not a package's word.
        const QString named = QString::fromUtf8(place.readLine(4096)).trimmed();
        // An empty or relative line falls through to the next choice.
        if (QDir::isAbsolutePath(named))
            return QStringLiteral("Тексты лицензий: %1.").arg(QDir::cleanPath(named));
    }
    if (QFileInfo(folder.filePath(QStringLiteral("LICENSE.TXT"))).isFile())
        return QStringLiteral("Тексты лицензий: LICENSE.TXT, LGPL-3.TXT и THIRD-PARTY.TXT в папке программы.");
    return QStringLiteral("Тексты лицензий: " TELVARO_LICENCE_FOLDER ".");
}

} // namespace platform
