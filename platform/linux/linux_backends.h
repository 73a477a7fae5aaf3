#pragma once

#include "platform/platform.h"

#include <QStringList>

namespace platform {

// The desktop programs that stand for the system's own tools on Linux,
// in order of preference. The one place that maps the names the program uses.
QStringList desktopCandidates(const QString& program);

// Starts programs detached, from an argument vector and never through a shell.
// A known system name ("CALC.EXE") resolves to the first candidate on PATH;
// any other name or path is started as it is.
class LinuxProgramStarter final : public ProgramStarter {
public:
    bool start(const QString& program, int windowStyle) override;
    QStringList standIns(const QString& program) const override;

    // The executable that start() would run, or empty when none is found.
    static QString resolve(const QString& program);
};

} // namespace platform
