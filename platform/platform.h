#pragma once

#include "platform/registry.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

#include <functional>

class QObject;
class QWidget;

// Our layer over what the operating system gives the program: one interface
// per service; each system's backends in a folder of its own (qt/ for what
// they share, linux/, windows/, web/), and test doubles in testing/.
// Windows get a Platform and never reach the system themselves.

namespace platform {

// Time. now() is a steady clock in seconds for run timing; secondsSinceMidnight()
// is wall-clock time, used only to seed the random source.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
    virtual double secondsSinceMidnight() const = 0;
};

// The application title: the caption of a message box given no title of its own.
inline const QString ApplicationTitle = QStringLiteral("Telvaro");

// Message-box styles: icon only, an OK button always.
enum MessageStyle : int {
    NoIcon = 0,
    StopIcon = 16,
    ExclamationIcon = 48,
    InformationIcon = 64,
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // An empty title shows the application title. Returns when the box is closed.
    virtual void show(QWidget* parent, const QString& text, const QString& title, int style) = 0;
};

// Window style for a started program: 1 is a normal window with the focus.
inline constexpr int NormalFocus = 1;

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Starts a program by name or path, detached. False when nothing could be started.
    virtual bool start(const QString& program, int windowStyle) = 0;
    // The desktop programs that start() tries, in order, for a system program's
    // name such as "CALC.EXE"; empty where the name itself is started.
    virtual QStringList standIns(const QString& program) const = 0;
    // False where no program can be started at all (a browser's page), so
    // that a message can say why rather than name a missing program.
    virtual bool startsPrograms() const { return true; }
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual QString programFolder() const = 0;
    virtual QString currentFolder() const = 0;
    virtual bool setCurrentFolder(const QString& folder) = 0;
    // The drive of a folder becomes the current drive (no drives on Linux: a no-op there).
    virtual bool setCurrentDrive(const QString& folder) = 0;
    // The file's name when a normal file of that path exists, otherwise empty.
    virtual QString lookUp(const QString& path) const = 0;
};

class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // Shows a help file in a window of its own; false when it cannot be read.
    virtual bool open(const QString& path) = 0;
};

// Opens a file by name as the desktop would: a help file in the help viewer,
// a program by starting it. False when nothing could be opened.
class FileOpener {
public:
    virtual ~FileOpener() = default;
    virtual bool open(const QString& name) = 0;
};

// How the program's secondary top-level windows (the exercise, About, the
// help) open on this system.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // Their window type: a plain window on the desktop; in a browser, where a
    // plain top-level window fills the page, a dialog over the main window.
    virtual Qt::WindowType secondaryWindowType() const = 0;
    // Places a secondary window before it is first shown: where the system
    // has no room for both, it covers the widgets of keepVisible least, the
    // first ones most of all. On the desktop it stays where it placed itself.
    virtual void placeSecondaryWindow(QWidget* window, const QWidget* mainWindow,
                                      const QList<const QWidget*>& keepVisible) = 0;
    // Runs a tick of a run. In a browser the page shows a picture only on its
    // next animation frame: while the last tick's picture still waits for one
    // (a slow machine), a tick would paint a picture nobody sees, so it waits
    // and runs once that frame is drawn (one tick for all that came meanwhile,
    // none if context has gone). The run is computed from the time itself:
    // fewer frames, each showing the right moment. On the desktop every tick
    // runs at once.
    virtual void runPacedTick(QObject* context, const std::function<void()>& tick)
    {
        (void)context;
        tick();
    }
};

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seed(float seconds) = 0;
    // Uniform in [0, 1).
    virtual float next() = 0;
};

class ProgramExit {
public:
    virtual ~ProgramExit() = default;
    // Ends the program at once: no question, no further handler runs.
    virtual void exitNow(int status) = 0;
};

// What About says of this build: the system it is made for and where its
// licence texts are, which only the build and its package know.
class BuildInfo {
public:
    virtual ~BuildInfo() = default;
    // The line naming the system, such as "Приложение для Linux".
    virtual QString systemLine() const = 0;
    // A sentence saying where the licence texts are, such as
    // "Тексты лицензий: /usr/share/doc/telvaro."
    virtual QString licenceTexts() const = 0;
};

struct Platform {
    Clock& clock;
    MessageBoxes& messages;
    ProgramStarter& programs;
    FileSystem& files;
    HelpViewer& help;
    Registry& registry;
    RandomSource& random;
    ProgramExit& exit;
    WindowSystem& windows;
    BuildInfo& build;
};

} // namespace platform
