#pragma once

#include "platform/platform.h"
#include "platform/qt/file_system.h"

// The Windows backends over win_programs.h: the system's own programs started
// by their own names, and drives.

namespace platform {

// A bare name is found in the system folder or on PATH and a path is taken as
// it is (win::findProgram); nothing stands in for the system's programs.
class WindowsProgramStarter final : public ProgramStarter {
public:
    bool start(const QString& program, int windowStyle) override;
    QStringList standIns(const QString& program) const override;
};

class WindowsFileSystem final : public QtFileSystem {
public:
    bool setCurrentDrive(const QString& folder) override;
};

// A Windows build has its licence texts in its own folder, in the zip as
// after the installer.
class WindowsBuildInfo final : public BuildInfo {
public:
    explicit WindowsBuildInfo(const FileSystem&) {}
    QString systemLine() const override { return QStringLiteral("Приложение для Windows"); }
    QString licenceTexts() const override
    {
        return QStringLiteral("Тексты лицензий: LICENSE.TXT, LGPL-3.TXT и THIRD-PARTY.TXT в папке программы.");
    }
};

} // namespace platform
