#pragma once

#include "platform/platform.h"

namespace platform {

// Files and folders as Qt sees them, with the program's folder the one its
// executable is in and no drives. A system that differs overrides the one
// answer it gives otherwise (windows/, web/).
class QtFileSystem : public FileSystem {
public:
    QString programFolder() const override;
    QString currentFolder() const override;
    bool setCurrentFolder(const QString& folder) override;
    bool setCurrentDrive(const QString& folder) override;
    QString lookUp(const QString& path) const override;
};

} // namespace platform
