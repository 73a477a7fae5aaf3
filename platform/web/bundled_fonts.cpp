#include <QCoreApplication>
#include <QGuiApplication>
#include <QFont>
#include <QFontDatabase>

// A page has no system fonts, and Qt for WebAssembly brings only DejaVu Sans
// and Vera, which are wider than Arial. So the bundled Liberation Sans, Arial's
// metric twin, stands in for "Arial", as fontconfig makes it do on the Linux
// desktop, and the faces with no twin there fall back to DejaVu Sans as they do
// there too. Loaded as the application starts, for the program and every test
// suite alike (this file is linked into each of them).

namespace {

void loadBundledFonts()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return; // no fonts without a GUI
    // The faces the windows use: no window writes Arial in plain italic, so
    // that face stays out of the download.
    static const char* const files[] = {
        ":/web-fonts/LiberationSans-Regular.ttf", ":/web-fonts/LiberationSans-Bold.ttf",
        ":/web-fonts/LiberationSans-BoldItalic.ttf",
    };
    for (const char* file : files)
        QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Helvetica"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial Black"), QStringLiteral("DejaVu Sans"));
    // Menus, message boxes and the help take the default font, which on the
    // Linux desktop is "Sans Serif" 9 pt, DejaVu Sans by fontconfig; a page's
    // theme names none, and Qt would take 12 pt.
    QGuiApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(loadBundledFonts)
