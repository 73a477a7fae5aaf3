#pragma once

#include "forms/twips.h"

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// Small helpers for windows laid out in twips: fonts by face and points, and
// labels placed at a twip position that either size themselves to their text
// or keep the given box.

namespace forms {

// Black is the weight of faces that are black by design, such as "Arial Black":
// asking for it keeps a fallback face as heavy where the face is missing.
enum FontStyle { Regular = 0, Bold = 1, Italic = 2, Underline = 4, Black = 8 };

QFont font(const QString& face, double points, int style = Regular);

// The window font of the program's forms: a plain sans serif of 8 points.
QFont formFont();

// The Greek letter that the layouts write as "j" in the Symbol face.
inline const QString Phi = QStringLiteral("φ");

enum class Sizing { AutoSize, Fixed };

QLabel* placeLabel(QWidget* parent, const QString& name, const QString& text, double left, double top,
                   double width, double height, const QFont& labelFont, Sizing sizing = Sizing::AutoSize);

// Places a widget in twips and names it.
void place(QWidget* widget, const QString& name, double left, double top, double width, double height);

// Gives a secondary window the standard scheme's button face, &H00C0C0C0, with
// black text, filled behind its children.
void useButtonFace(QWidget* window);

} // namespace forms
