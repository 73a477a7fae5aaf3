#include "platform/qt/bundled_fonts.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFont>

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
    QStringList files;
    QDirIterator found(QStringLiteral(":/bundled-fonts"), {QStringLiteral("*.ttf")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (found.hasNext())
        files << found.next();
    if (!platform::installBundledFonts(files))
        return;
    // A system's own Times New Roman, where it has one, still wins.
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(loadBundledFonts)
