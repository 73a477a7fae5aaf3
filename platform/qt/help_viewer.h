#pragma once

#include "platform/platform.h"

#include <QPointer>
#include <QMainWindow>

#include <map>

class QTextBrowser;

namespace platform {

// One help file in a modeless window of its own: scrollable, titled with the
// document's title, links between its sections followed, closed by Esc.
// A main window, so that screen readers announce it as a window of its own.
class HelpWindow final : public QMainWindow {
    Q_OBJECT
public:
    // html is the file's text; fileName names the window when the text has no
    // title; windowType is the system's for secondary windows (WindowSystem).
    HelpWindow(const QString& html, const QString& fileName, Qt::WindowType windowType = Qt::Window);

    QTextBrowser* browser() const { return browser_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void follow(const QUrl& link);

    QTextBrowser* browser_;
};

// Our help viewer: help files are HTML. One window per file; opening a file that
// is already shown brings its window to the front.
// Its windows are of the type given, the system's for secondary windows.
class HtmlHelpViewer final : public HelpViewer {
public:
    explicit HtmlHelpViewer(Qt::WindowType windowType);
    ~HtmlHelpViewer() override;
    HtmlHelpViewer(const HtmlHelpViewer&) = delete;
    HtmlHelpViewer& operator=(const HtmlHelpViewer&) = delete;

    bool open(const QString& path) override;

    // The window that shows a file, or null when it is not open.
    HelpWindow* window(const QString& path) const;

private:
    static QString key(const QString& path);

    Qt::WindowType windowType_;
    std::map<QString, QPointer<HelpWindow>> windows_;
};

} // namespace platform
