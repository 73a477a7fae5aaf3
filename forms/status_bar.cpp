#include "forms/status_bar.h"

#include <QPainter>
#include <qdrawutil.h>

namespace forms {

namespace {

constexpr int Margin = 2; // between the bar's edge and its panel
constexpr int Indent = 4; // between the panel's edge and the text

} // namespace

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
}

void StatusBar::setSimpleText(const QString& text)
{
    // A message without a timeout stays until the next one replaces it.
    showMessage(text);
}

QString StatusBar::simpleText() const
{
    return currentMessage();
}

void StatusBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QRect panel = rect().adjusted(Margin, Margin, -Margin, -Margin);
    qDrawShadePanel(&painter, panel, palette(), true, 1);
    // Long sentences are cut at the panel's edge, never widen the window.
    const QRect text = panel.adjusted(Indent, 1, -1, -1);
    painter.setClipRect(text);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, currentMessage());
}

} // namespace forms
