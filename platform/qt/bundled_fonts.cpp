#include "platform/qt/bundled_fonts.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace platform {

bool installBundledFonts(const QStringList& files)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false; // no fonts without a GUI
    for (const QString& file : files)
        QFontDatabase::addApplicationFont(file);
    // A system's own Arial, where it has one, still wins.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Helvetica"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial Black"), QStringLiteral("DejaVu Sans"));
    // Menus, message boxes and the help take the default font; without this a
    // page's theme would give 12 pt, and another system's fontconfig another face.
    QGuiApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    return true;
}

} // namespace platform
