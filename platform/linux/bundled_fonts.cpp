#include <QCoreApplication>
#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

// The portable program runs on systems whose fonts differ (Astra Linux,
// «Альт» and РЕД ОС ship different ones, and a minimal system may have none),
// while its windows are laid out for Arial's widths. So it carries the faces
// Debian's desktop gives it: Liberation Sans and Serif for "Arial" and "Times
// New Roman" (the same widths), DejaVu Sans for the faces with no twin and
// for menus and dialogs. Loaded as the application starts, for the program
// and every test suite alike (this file is linked into each of them).

namespace {

void loadBundledFonts()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return; // no fonts without a GUI
    QDirIterator files(QStringLiteral(":/bundled-fonts"), {QStringLiteral("*.ttf")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        QFontDatabase::addApplicationFont(files.next());
    // A system's own Arial or Times New Roman, where it has them, still wins.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Helvetica"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial Black"), QStringLiteral("DejaVu Sans"));
    // Debian's desktop default, "Sans Serif" 9 pt, is DejaVu Sans by fontconfig;
    // another system's fontconfig may pick another face.
    QGuiApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(loadBundledFonts)
