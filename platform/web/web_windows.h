#pragma once

#include <QList>

#include <functional>

class QObject;
class QWidget;

// The program's windows in a page (web_windows.cpp).

namespace platform {

// Shows the program's main window, drawn at the largest scale at which it
// fits the page, centred, and every window it opens at the same scale; a
// window that closes gives the keyboard back to the one before it, and the
// secondary windows stay above the main window.
void showMainWindow(QWidget* window);

// Places a secondary window before it is first shown: beside the main window
// where the page has room, otherwise where it covers the widgets of
// keepVisible least, the first ones most of all.
void placeSecondaryWindow(QWidget* window, const QWidget* mainWindow, const QList<const QWidget*>& keepVisible);

// Runs a tick of a run, or, while the last tick's picture still waits for the
// page's animation frame, once that frame is drawn.
void runPacedTick(QObject* context, const std::function<void()>& tick);

} // namespace platform
