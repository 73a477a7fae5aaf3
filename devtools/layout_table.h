#pragma once

#include <QString>

class QWidget;

namespace layout {

// The place of every named widget inside area, one line each after a header:
// "name<TAB>left<TAB>top<TAB>width<TAB>height", in twips from area's top-left
// corner, area itself first. Each name stands once, for the widget findChild
// gives for it; Qt's own inner widgets (named qt_...) are left out.
QString twipsTable(const QWidget& area, const QString& areaName);

} // namespace layout
