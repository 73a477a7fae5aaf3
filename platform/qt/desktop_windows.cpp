#include "platform/qt/desktop_windows.h"

#include <QCoreApplication>

namespace platform {

void DesktopProgramExit::exitNow(int status)
{
    // Leave the event loop: no window is asked to close and no handler runs after this.
    QCoreApplication::exit(status);
}

} // namespace platform
