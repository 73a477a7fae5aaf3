/*
 * Turns a live widget tree into tab-separated text: each rectangle is mapped into area's
 * coordinates, scaled to twips and written as a row. Positions are read at the moment of the call,
 * so the widgets must already stand where they belong.
 */
#include "devtools/layout_table.h"

#include "forms/twips.h"

#include <QRect>
#include <QSet>
#include <QTextStream>
#include <QWidget>

namespace layout {

namespace {

int twips(int pixels)
{
    return static_cast<int>(pixels * forms::TwipsPerPixel);
}

void writeRow(QTextStream& out, const QString& name, const QRect& pixels)
{
    out << name << '\t' << twips(pixels.left()) << '\t' << twips(pixels.top()) << '\t' << twips(pixels.width())
        << '\t' << twips(pixels.height()) << '\n';
}

} // namespace

QString twipsTable(const QWidget& area, const QString& areaName)
{
    QString table;
    QTextStream out(&table);
    out << "# name\tleft\ttop\twidth\theight (twips, on " << areaName << ")\n";
    writeRow(out, areaName, QRect(QPoint(0, 0), area.size()));
    // Starts with areaName, so a child of the same name gets no second row.
    QSet<QString> listed{areaName};
    for (const QWidget* child : area.findChildren<QWidget*>()) {
        const QString name = child->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || listed.contains(name))
            continue;
        listed.insert(name);
        // By name, as a script asks: the first widget of that name.
        const QWidget* named = area.findChild<QWidget*>(name);
        // mapTo needs area to be an ancestor, which a widget found by findChild is.
        writeRow(out, name, QRect(named->mapTo(&area, QPoint(0, 0)), named->size()));
    }
    return table;
}

} // namespace layout
