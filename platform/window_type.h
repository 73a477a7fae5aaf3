#pragma once

#include <QtGlobal>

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

} // namespace platform
