#pragma once

#include <QStringList>

namespace platform {

// Loads the faces of the files, in their order, and lets the bundled Liberation
// Sans stand in for "Arial" (the same widths), as fontconfig makes it do on the
// Linux desktop; the faces with no twin there fall back to DejaVu Sans, as they
// do there too, and so does the default font (Debian's "Sans Serif" 9 pt).
// Returns false, having done nothing, when no GUI application runs.
bool installBundledFonts(const QStringList& files);

} // namespace platform
