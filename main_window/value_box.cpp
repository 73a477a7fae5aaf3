/*
 * Gives a line edit the fixed size, locked behaviour and colours that number boxes share, and
 * supplies the caption font.
 */
#include "main_window/value_box.h"

#include "forms/layout_kit.h"

#include <QLineEdit>
#include <QPalette>

QLineEdit* valueBox(QLineEdit* box, const QString& name, double left, double top, const QString& accessible)
{
    forms::place(box, name, left, top, 492, 288);
    box->setEnabled(false);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    // Only the Disabled colours are changed, since setEnabled(false) makes the box paint with that
    // group.
    QPalette legible = box->palette();
    legible.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    legible.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    box->setPalette(legible);
    box->setAccessibleName(accessible);
    return box;
}

QFont arial(double points, int style)
{
    return forms::font(QStringLiteral("Arial"), points, style);
}
