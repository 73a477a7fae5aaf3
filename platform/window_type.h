#pragma once

#include <QList>
#include <QWidget>
#include <QtGlobal>

#include <functional>

// The window type of the program's secondary top-level windows: the exercise,
// About and the help. On the desktop a plain window. In a browser Qt for
// WebAssembly makes every plain top-level window fill the page, and only a
// dialog opens over the main window at its own size, moved and closed as on
// the desktop.

namespace platform {

#ifdef Q_OS_WASM
inline constexpr Qt::WindowType SecondaryWindowType = Qt::Dialog;
#else
inline constexpr Qt::WindowType SecondaryWindowType = Qt::Window;
#endif

// Shows the program's main window. In a browser it is drawn at the largest
// scale at which it fits the page, centred, and every window it opens at the
// same scale; a window that closes gives the keyboard back to the one before
// it, and the secondary windows stay above the main window.
#ifdef Q_OS_WASM
void showMainWindow(QWidget* window);
#else
inline void showMainWindow(QWidget* window)
{
    window->show();
}
#endif

// Places a secondary window before it is first shown. In a browser, where the
// main window fills the page: beside it where the page has room, otherwise
// where it covers the widgets of keepVisible least, the first ones most of all.
// On the desktop it stays where it placed itself.
#ifdef Q_OS_WASM
void placeSecondaryWindow(QWidget* window, const QWidget* mainWindow, const QList<const QWidget*>& keepVisible);
#else
inline void placeSecondaryWindow(QWidget*, const QWidget*, const QList<const QWidget*>&) {}
#endif

// Runs a tick of a run. In a browser the page shows a picture only on its next
// animation frame: while the last tick's picture still waits for one (a slow
// machine), a tick would paint a picture nobody sees, so it waits, and runs
// once that frame is drawn (one tick for all that came meanwhile, none if
// context has gone). The run is computed from the time itself: fewer frames,
// each showing the right moment. On the desktop every tick runs at once.
#ifdef Q_OS_WASM
void runPacedTick(QObject* context, const std::function<void()>& tick);
#else
inline void runPacedTick(QObject*, const std::function<void()>& tick)
{
    tick();
}
#endif

} // namespace platform
