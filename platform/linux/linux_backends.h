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

// The Linux program's notes. One portable program goes into three packages,
// which keep the licence texts in different places, so each package says
// where beside the program, in a file of one line, LicencePlaceFile; a
// folder unpacked from the tarball has them beside the program itself; the
// Debian package keeps them where the build says (TELVARO_LICENCE_FOLDER).
class LinuxBuildInfo final : public BuildInfo {
public:
    explicit LinuxBuildInfo(const FileSystem& files) : files_(files) {}
    QString systemLine() const override;
    QString licenceTexts() const override;

    static inline const QString LicencePlaceFile = QStringLiteral("licence-folder");

private:
    const FileSystem& files_;
};

} // namespace platform
