#pragma once

#include <QMetaObject>

namespace forms {

// A window built on a plain QWidget reads to screen readers as a "filler", not
// as a window they would announce. After this call every top-level widget of
// the class reads as a window, named by its title.
void readAsWindow(const QMetaObject& windowClass);

} // namespace forms
