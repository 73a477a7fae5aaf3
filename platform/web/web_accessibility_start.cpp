#include "platform/web/web_accessibility.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include <emscripten.h>

// The program's mirror for screen readers, started with the application
// (linked into the program alone: the test suites make their own). A page
// that sets window.telvaroMirror = false before the program starts goes
// without it, as the benchmark's reference does.

namespace {

void startAccessibility()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    if (EM_ASM_INT({ return window.telvaroMirror === false ? 1 : 0; }))
        return;
    // Once the event loop runs, after the main window has been made.
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        auto* bridge = new platform::WebAccessibility;
        bridge->setParent(QCoreApplication::instance());
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startAccessibility)
