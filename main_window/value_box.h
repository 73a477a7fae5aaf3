#pragma once

#include <QFont>
#include <QString>

class QLineEdit;

// A number box that only the program writes, placed at a twip position of its
// panel: no focus, no typing, black on white although disabled, and named for
// screen readers.
QLineEdit* valueBox(QLineEdit* box, const QString& name, double left, double top, const QString& accessible);

// Arial at these points and styles, the panels' captions.
QFont arial(double points, int style);
