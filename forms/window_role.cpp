/*
 * Registers window classes by name and supplies their accessibility interface through one factory
 * that Qt calls back.
 */
#include "forms/window_role.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QSet>
#include <QWidget>

namespace forms {

namespace {

QSet<QString>& windowClasses()
{
    static QSet<QString> names;
    return names;
}

QAccessibleInterface* windowInterface(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    // Child widgets of a registered class fail isWindow and get nullptr, leaving them to Qt's
    // other factories.
    if (widget && widget->isWindow() && windowClasses().contains(className))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void readAsWindow(const QMetaObject& windowClass)
{
    // Checked before the insert, so only the first registration installs the factory.
    if (windowClasses().isEmpty())
        QAccessible::installFactory(windowInterface);
    windowClasses().insert(QString::fromLatin1(windowClass.className()));
}

} // namespace forms
