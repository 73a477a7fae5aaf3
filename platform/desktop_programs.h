#pragma once

#include "platform/platform.h"

#include <QStringList>

namespace platform {

// The desktop programs that stand for the system's own tools on Linux,
// in order of preference. The one place that maps the names the program uses.
QStringList desktopCandidates(const QString& program);

// Starts programs detached, from an argument vector and never through a shell.
// On Linux a known system name ("CALC.EXE") resolves to the first candidate on PATH;
// any other name or path is started as it is. On Windows a bare name is found in
// the system folder or on PATH and a path is taken as it is (windows/win_programs.h).
class DesktopProgramStarter final : public ProgramStarter {
public:
    bool start(const QString& program, int windowStyle) override;
    QStringList standIns(const QString& program) const override;

    // The executable that start() would run, or empty when none is found.
    static QString resolve(const QString& program);
};

class DesktopFileSystem final : public FileSystem {
public:
    QString programFolder() const override;
    QString currentFolder() const override;
    bool setCurrentFolder(const QString& folder) override;
    bool setCurrentDrive(const QString& folder) override;
    QString lookUp(const QString& path) const override;
};

class DesktopProgramExit final : public ProgramExit {
public:
    void exitNow(int status) override;
};

} // namespace platform
