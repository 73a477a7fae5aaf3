#include "platform/web/web_backends.h"

#include "platform/qt/message_boxes.h"
#include "platform/web/web_windows.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>

#include <emscripten.h>

namespace platform {

void WebMessageBoxes::show(QWidget* parent, const QString& text, const QString& title, int style)
{
    const QString caption = title.isEmpty() ? ApplicationTitle : title;
    auto* box = new QMessageBox(messageIcon(style), caption, text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The page gives the focus back to no window by itself: the window the box
    // spoke for takes it again, so that its keys (Enter, Esc) work on.
    QPointer<QWidget> owner = parent ? parent->window() : nullptr;
    QObject::connect(box, &QDialog::finished, box, [owner] {
        if (owner) {
            owner->raise();
            owner->activateWindow();
        }
    });
    box->open(); // modal to its window, as exec() would be, without waiting here
}

std::optional<RegistryValue> WebRegistry::read(Root, const std::string&, const std::string&)
{
    return std::nullopt;
}

bool WebProgramStarter::start(const QString& /*program*/, int /*windowStyle*/)
{
    return false;
}

QStringList WebProgramStarter::standIns(const QString& /*program*/) const
{
    return {};
}

const QString& WebFileSystem::ProgramFolder()
{
    static const QString folder = QStringLiteral("/telvaro");
    return folder;
}

QString WebFileSystem::programFolder() const
{
    return ProgramFolder();
}

void WebWindows::placeSecondaryWindow(QWidget* window, const QWidget* mainWindow,
                                      const QList<const QWidget*>& keepVisible)
{
    platform::placeSecondaryWindow(window, mainWindow, keepVisible);
}

void WebWindows::runPacedTick(QObject* context, const std::function<void()>& tick)
{
    platform::runPacedTick(context, tick);
}

void WebProgramExit::exitNow(int status)
{
    QCoreApplication::exit(status);
    // The page swaps the program's canvas for its closing words and a way to start again.
    EM_ASM({
        if (typeof telvaroEnded === 'function')
            telvaroEnded($0);
    }, status);
}

} // namespace platform
