#include "platform/qt/bundled_fonts.h"

#include <QCoreApplication>

// A page has no system fonts, and Qt for WebAssembly brings only DejaVu Sans
// and Vera, which are wider than Arial; so the page carries the Liberation
// Sans faces its windows use. Loaded as the application starts, for the
// program and every test suite alike (this file is linked into each of them).

namespace {

void loadBundledFonts()
{
    // The faces the windows use: no window writes Arial in plain italic, so
    // that face stays out of the download.
    platform::installBundledFonts({QStringLiteral(":/web-fonts/LiberationSans-Regular.ttf"),
                                   QStringLiteral(":/web-fonts/LiberationSans-Bold.ttf"),
                                   QStringLiteral(":/web-fonts/LiberationSans-BoldItalic.ttf")});
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(loadBundledFonts)
