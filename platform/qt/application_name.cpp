#include "platform/system_platform.h"

#include <QCoreApplication>

namespace platform {

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("TELVARO"));
    // No display name on purpose: once one is set, Qt appends it to every
    // window title on X11, Wayland and Windows ("Задача — Telvaro"), and each
    // title bar must read its own caption alone.
}

} // namespace platform
