/*
 * Draws the panel of a line edit from a stored picture, which is redrawn only when the size, pixel
 * ratio, state, palette or position it was made for has changed. Other elements, and a widget
 * without a parent or with a different rectangle, go straight to QProxyStyle. The one stored panel
 * serves one box.
 */
#include "main_window/readout_style.h"

#include <QPainter>
#include <QStyleOption>
#include <QWidget>

void ReadoutStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    QWidget* parent = widget ? widget->parentWidget() : nullptr;
    if (element != PE_PanelLineEdit || !parent || option->rect != widget->rect()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const qreal ratio = widget->devicePixelRatio();
    Panel& panel = panel_;
    if (panel.picture.isNull() || panel.size != option->rect.size() || panel.ratio != ratio
        || panel.state != option->state || panel.palette != option->palette.cacheKey()
        || panel.place != widget->pos()) {
        // The picture is sized in device pixels: at ratio 2 a 40 × 20 box gets 80 × 40, still
        // addressed as 40 × 20 once the ratio is set.
        panel.picture = QPixmap(option->rect.size() * ratio);
        panel.picture.setDevicePixelRatio(ratio);
        panel.picture.fill(Qt::transparent);
        // What the parent shows under the box, without its children; then the panel over it.
        parent->render(&panel.picture, QPoint(), QRegion(widget->geometry()), QWidget::DrawWindowBackground);
        // Opened only after render() is done, since a pixmap takes one painter at a time.
        QPainter picture(&panel.picture);
        // A new painter starts with defaults, so the caller's settings are carried over.
        picture.setFont(painter->font());
        picture.setPen(painter->pen());
        picture.setBrush(painter->brush());
        picture.setRenderHints(painter->renderHints());
        QProxyStyle::drawPrimitive(element, option, &picture, widget);
        panel.size = option->rect.size();
        panel.ratio = ratio;
        panel.state = option->state;
        panel.palette = option->palette.cacheKey();
        panel.place = widget->pos();
    }
    painter->drawPixmap(option->rect.topLeft(), panel.picture);
}
