/*
 * Sets up the main window's toolbar by handing tooltips, a picture strip in two files and a mask
 * colour to the base class.
 */
#include "tools/toolbar.h"

namespace tools {

namespace {

// Position is the button index: the third entry is 2, which FlatBar1_Click treats as the
// calculator.
const QStringList ToolTips = {
    QStringLiteral("Физическое пояснение"),
    QStringLiteral("Задача"),
    QStringLiteral("Калькулятор"),
    QStringLiteral("Блокнот"),
};
const QString Strip = QStringLiteral(":/images/toolbar.png");
const QString Strip2x = QStringLiteral(":/images/toolbar@2x.png");
const QColor MaskColor(0x00, 0xFF, 0xFF); // cyan

} // namespace

Toolbar::Toolbar(QWidget* parent) : forms::FlatBar(ToolTips, parent)
{
    setAccessibleName(QStringLiteral("Панель инструментов"));
    setPicture({QImage(Strip), QImage(Strip2x)}, MaskColor);
}

} // namespace tools
