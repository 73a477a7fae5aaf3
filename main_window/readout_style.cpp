#include "main_window/readout_style.h"

#include <QPainter>
#include <QStyleOption>
#include <QTransform>
#include <QWidget>

#include <cmath>

void ReadoutStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    QWidget* parent = widget ? widget->parentWidget() : nullptr;
    if (element != PE_PanelLineEdit || !parent || option->rect != widget->rect()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QTransform device = painter->deviceTransform();
    if (device.type() > QTransform::TxScale) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The picture is kept in the screen's own pixels, covering every pixel the
    // box touches, and drawn in the same place in the grid as a plain drawing
    // would be: at a fractional scale the box starts within a pixel, and a
    // picture of its rounded size drawn at a rounded place would miss the
    // frame's last row or column by one.
    const qreal ratio = device.m11();
    const QRectF onScreen = device.mapRect(QRectF(option->rect));
    const QRect pixels(QPoint(int(std::floor(onScreen.left() + 1e-6)), int(std::floor(onScreen.top() + 1e-6))),
                       QPoint(int(std::ceil(onScreen.right() - 1e-6)) - 1, int(std::ceil(onScreen.bottom() - 1e-6)) - 1));
    const QPointF phase = onScreen.topLeft() - QPointF(pixels.topLeft());
    Panel& panel = panel_;
    if (panel.picture.isNull() || panel.size != option->rect.size() || panel.ratio != ratio || panel.phase != phase
        || panel.state != option->state || panel.palette != option->palette.cacheKey()
        || panel.place != widget->pos()) {
        panel.picture = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        panel.picture.fill(Qt::transparent);
        QPainter picture(&panel.picture);
        picture.translate(phase);
        picture.scale(ratio, ratio);
        // What the parent shows under the box, without its children; then the panel over it.
        parent->render(&picture, QPoint(), QRegion(widget->geometry()), QWidget::DrawWindowBackground);
        picture.setFont(painter->font());
        picture.setPen(painter->pen());
        picture.setBrush(painter->brush());
        picture.setRenderHints(painter->renderHints());
        QProxyStyle::drawPrimitive(element, option, &picture, widget);
        panel.size = option->rect.size();
        panel.ratio = ratio;
        panel.phase = phase;
        panel.state = option->state;
        panel.palette = option->palette.cacheKey();
        panel.place = widget->pos();
    }
    const QTransform logical = painter->worldTransform();
    painter->setWorldTransform(device.inverted() * logical);
    painter->drawImage(pixels.topLeft(), panel.picture);
    painter->setWorldTransform(logical);
}
