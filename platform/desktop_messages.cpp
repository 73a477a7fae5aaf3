/*
 * Shows a message box with an OK button: the style number picks the icon, an empty title falls
 * back to ApplicationTitle, and exec() holds the caller until the box is closed.
 */
#include "platform/desktop_messages.h"

#include <QMessageBox>

namespace platform {

void DesktopMessageBoxes::show(QWidget* parent, const QString& text, const QString& title, int style)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (style) {
    case StopIcon: icon = QMessageBox::Critical; break;
    case ExclamationIcon: icon = QMessageBox::Warning; break;
    case InformationIcon: icon = QMessageBox::Information; break;
    default: break;
    }
    const QString caption = title.isEmpty() ? ApplicationTitle : title;
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace platform
