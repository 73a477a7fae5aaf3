#pragma once

#include "platform/platform.h"
#include "platform/qt/file_system.h"
#include "platform/registry.h"

// The backends that differ in a browser, where the program is built for
// WebAssembly: no blocking dialog, no other program, files only in the page's
// own file system, and a page to leave behind at the end.

namespace platform {

// Shows the box and returns at once. A browser cannot wait inside a handler for
// a dialog (Qt would unwind the whole call stack), so the box closes itself
// when its OK is pressed; every caller shows a message as its last step.
class WebMessageBoxes final : public MessageBoxes {
public:
    void show(QWidget* parent, const QString& text, const QString& title, int style) override;
};

// A page starts no program: every start fails.
class WebProgramStarter final : public ProgramStarter {
public:
    bool start(const QString& program, int windowStyle) override;
    QStringList standIns(const QString& program) const override; // none: nothing stands in
    bool startsPrograms() const override { return false; }
};

// The program's folder is the one inside the page's files that holds the help files.
class WebFileSystem final : public QtFileSystem {
public:
    static const QString& ProgramFolder();

    QString programFolder() const override;
};

// A plain top-level window would fill the page: the secondary windows are
// dialogs over the main window, placed by web_windows.cpp.
class WebWindows final : public WindowSystem {
public:
    Qt::WindowType secondaryWindowType() const override { return Qt::Dialog; }
    void placeSecondaryWindow(QWidget* window, const QWidget* mainWindow,
                              const QList<const QWidget*>& keepVisible) override;
    void runPacedTick(QObject* context, const std::function<void()>& tick) override;
};

// A page has no registry and no program to find: every key is missing.
class WebRegistry final : public Registry {
public:
    std::optional<RegistryValue> read(Root root, const std::string& key, const std::string& name) override;
};

// Leaves the event loop and has the page say that the program has ended.
class WebProgramExit final : public ProgramExit {
public:
    void exitNow(int status) override;
};

// A page links its licence texts below the program's window.
class WebBuildInfo final : public BuildInfo {
public:
    QString systemLine() const override { return QStringLiteral("Приложение для браузера"); }
    QString licenceTexts() const override
    {
        return QStringLiteral("Тексты лицензий — по ссылке «О лицензии» под окном программы.");
    }
};

} // namespace platform
