/*
 * Builds fonts, colours and labels for windows whose layouts are written in twips. Positions pass
 * through twipRect, so 5640 twips becomes pixel 376.
 */
#include "forms/layout_kit.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace forms {

QFont font(const QString& face, double points, int style)
{
    QFont f(face);
    f.setPointSizeF(points);
    f.setBold(style & Bold);
    // Must follow setBold, which sets the weight too: setBold(false) here would put a black face
    // back to normal.
    if (style & Black)
        f.setWeight(QFont::Black);
    f.setItalic(style & Italic);
    f.setUnderline(style & Underline);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

QFont formFont()
{
    return font(QStringLiteral("Arial"), 8);
}

void useButtonFace(QWidget* window)
{
    // Works on a copy, so roles not named here keep the window's current colours.
    QPalette grey = window->palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    grey.setColor(QPalette::Button, QColor(0xC0, 0xC0, 0xC0));
    grey.setColor(QPalette::WindowText, Qt::black);
    window->setPalette(grey);
    window->setAutoFillBackground(true);
}

void place(QWidget* widget, const QString& name, double left, double top, double width, double height)
{
    widget->setObjectName(name);
    widget->setGeometry(twipRect(left, top, width, height));
}

QLabel* placeLabel(QWidget* parent, const QString& name, const QString& text, double left, double top,
                   double width, double height, const QFont& labelFont, Sizing sizing)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(labelFont);
    place(label, name, left, top, width, height);
    // adjustSize replaces the given width and height but keeps the top-left corner, so callers may
    // pass 0 for both.
    if (sizing == Sizing::AutoSize) {
        label->setMargin(0);
        label->adjustSize();
    }
    return label;
}

} // namespace forms
