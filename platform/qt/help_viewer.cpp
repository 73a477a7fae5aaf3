/*
 * Shows HTML help files, each in its own window. open() turns the path into a key, reuses the
 * window stored under it or reads the file and creates one, then brings it to the front. A window
 * deletes itself when closed; the viewer holds it through a QPointer, which then becomes null, and
 * open() clears such entries before it looks.
 */
#include "platform/qt/help_viewer.h"

#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QTextDocument>

namespace platform {

HelpWindow::HelpWindow(const QString& html, const QString& fileName, Qt::WindowType windowType)
    : browser_(new QTextBrowser(this))
{
    // A QMainWindow is already a Qt::Window, so the flag is set only for another type.
    if (windowType != Qt::Window)
        setWindowFlag(windowType);
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowIcon(QIcon(QStringLiteral(":/images/telvaro.png")));
    browser_->setObjectName(QStringLiteral("browser"));
    // Links are followed here: only jumps inside the document lead anywhere.
    browser_->setOpenLinks(false);
    browser_->document()->setDocumentMargin(12);
    browser_->setHtml(html);
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::follow);

    setCentralWidget(browser_);

    const QString title = browser_->document()->metaInformation(QTextDocument::DocumentTitle).trimmed();
    setWindowTitle(title.isEmpty() ? fileName : title);
    resize(640, 560);
}

void HelpWindow::follow(const QUrl& link)
{
    // "#keys" scrolls to that section; "other.html#keys" has a path and is ignored, as is a full
    // address.
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment())
        browser_->scrollToAnchor(link.fragment());
}

void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

HtmlHelpViewer::HtmlHelpViewer(Qt::WindowType windowType) : windowType_(windowType) {}

HtmlHelpViewer::~HtmlHelpViewer()
{
    // Windows still open have no parent to delete them, so the viewer does; for one already gone
    // the pointer is null and delete does nothing.
    for (auto& [path, window] : windows_)
        delete window.data();
}

QString HtmlHelpViewer::key(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // The canonical path resolves links and "..", so different spellings of one file share a
    // window. It is empty for a file that doesn't exist, hence the absolute path instead.
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

HelpWindow* HtmlHelpViewer::window(const QString& path) const
{
    const auto found = windows_.find(key(path));
    return found == windows_.end() ? nullptr : found->second.data();
}

bool HtmlHelpViewer::open(const QString& path)
{
    std::erase_if(windows_, [](const auto& entry) { return entry.second.isNull(); });
    HelpWindow* shown = window(path);
    if (!shown) {
        QFile file(path);
        // A failed read returns before anything is created or stored, so a later call can try
        // again.
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
            return false;
        shown = new HelpWindow(QString::fromUtf8(file.readAll()), QFileInfo(path).fileName(), windowType_);
        windows_[key(path)] = shown;
    }
    // Only the minimized bit is cleared: show() alone would leave the window minimized, and a
    // maximized one stays maximized.
    shown->setWindowState(shown->windowState() & ~Qt::WindowMinimized);
    shown->show();
    shown->raise();
    shown->activateWindow();
    return true;
}

} // namespace platform
