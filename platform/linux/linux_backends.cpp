/*
 * Finds and starts programs on Linux. start() runs whatever resolve() returns and fails when that
 * is empty; resolve() tries the candidates for a known system name first, then an explicit path,
 * then PATH. standIns() exposes the same candidate list, so what it reports matches what start()
 * tries.
 */
#include "platform/linux/linux_backends.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace platform {

QStringList desktopCandidates(const QString& program)
{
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
        // The order of the list decides: with both kcalc and xcalc installed, CALC.EXE starts
        // kcalc.
        for (const QString& candidate : candidates) {
            const QString found = QStandardPaths::findExecutable(candidate);
            if (!found.isEmpty())
                return found;
        }
        // Stops here for a known name, so a missing calculator is reported as a failure and
        // CALC.EXE is not looked up on PATH.
        return {};
    }
    const QFileInfo info(program);
    // "bin/tool" is taken relative to the current folder and not searched for on PATH.
    if (info.isAbsolute() || program.contains(QLatin1Char('/')))
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    return QStandardPaths::findExecutable(program);
}

bool LinuxProgramStarter::start(const QString& program, int /*windowStyle*/)
{
    const QString executable = resolve(program);
    if (executable.isEmpty())
        return false;
    return QProcess::startDetached(executable, {});
}

} // namespace platform
