/*
 * Shows a message box with an OK button and waits in exec() until it is closed; messageIcon()
 * turns the style number into the icon.
 */
#include "platform/qt/message_boxes.h"

#include <QMessageBox>

namespace platform {

QMessageBox::Icon messageIcon(int style)
{
    switch (style) {
    case StopIcon: return QMessageBox::Critical;
    case ExclamationIcon: return QMessageBox::Warning;
    case InformationIcon: return QMessageBox::Information;
    // Any other number, NoIcon included, gives a box without an icon.
    default: return QMessageBox::NoIcon;
    }
}

void DesktopMessageBoxes::show(QWidget* parent, const QString& text, const QString& title, int style)
{
    const QString caption = title.isEmpty() ? ApplicationTitle : title;
    QMessageBox box(messageIcon(style), caption, text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace platform
