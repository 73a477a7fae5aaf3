#include "platform/web/web_backends.h"

#include "platform/desktop_messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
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

bool WebProgramStarter::start(const QString& /*program*/, int /*windowStyle*/)
{
    return false;
}

QStringList WebProgramStarter::standIns(const QString& /*program*/) const
{
    return {};
}

QString WebProgramStarter::notStartedMessage(const QString& program) const
{
    const QString upper = program.toUpper();
    QString tool;
    if (upper == QLatin1String("CALC.EXE"))
        tool = QStringLiteral("калькулятор");
    else if (upper == QLatin1String("NOTEPAD.EXE"))
        tool = QStringLiteral("текстовый редактор");
    if (tool.isEmpty())
        return QStringLiteral("Не удалось запустить программу «%1»: из браузера другие программы не запускаются.")
            .arg(program);
    return QStringLiteral("Не удалось запустить программу «%1»: из браузера другие программы не запускаются. "
                          "Откройте %2 на своём устройстве.")
        .arg(program, tool);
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

QString WebFileSystem::currentFolder() const
{
    return QDir::currentPath();
}

bool WebFileSystem::setCurrentFolder(const QString& folder)
{
    return QDir::setCurrent(folder);
}

bool WebFileSystem::setCurrentDrive(const QString& /*folder*/)
{
    return true;
}

QString WebFileSystem::lookUp(const QString& path) const
{
    const QFileInfo info(path);
    return info.isFile() ? info.fileName() : QString();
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
