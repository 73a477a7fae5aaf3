#pragma once

// Test functions that a browser build cannot run are skipped there, with the
// reason printed; natively SKIP_IN_BROWSER does nothing.

#include <QTest>

#ifdef Q_OS_WASM
#define SKIP_IN_BROWSER(reason) QSKIP("not in a browser: " reason)
#else
#define SKIP_IN_BROWSER(reason) \
    do {                        \
    } while (false)
#endif

// A page runs its timers only between the browser's own tasks, never while a
// test waits inside one.
#define BROWSER_TIMERS "its timers fire only between the browser's tasks, never while a test waits"
// A page's canvas cannot be read back as a screen.
#define BROWSER_GRAB "the page's screen cannot be grabbed"
// A window over the page is exposed at the browser's next frame, never while
// a test waits.
#define BROWSER_EXPOSE "a window over the page is exposed at the browser's next frame, never while a test waits"
