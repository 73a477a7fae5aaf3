// The drawing surface of a picture box: the image of the drawn lines and the
// strokes it is drawn from again when the device pixel ratio changes.
#include "main_window/picture_surface.h"

#include "main_window/picture_pixels.h"

#include <QPainter>
#include <algorithm>

using picture_pixels::boundsOf;
using picture_pixels::smoothPoint;

DrawingSurface::DrawingSurface()
{
    strokes_.reserve(4096); // a run of 17 s draws about 2100
}

void DrawingSurface::setScale(float left, float top, float width, float height)
{
    scaleLeft_ = left;
    scaleTop_ = top;
    scaleWidth_ = width;
    scaleHeight_ = height;
}

void DrawingSurface::setDrawWidth(int pixels)
{
    drawWidth_ = std::max(1, pixels);
}

QPointF DrawingSurface::toInner(float x, float y, QSize inner) const
{
    if (scaleWidth_ == 0 || scaleHeight_ == 0)
        return smoothPoint(x, y);
    return {(x - scaleLeft_) * inner.width() / scaleWidth_ + 0.5,
            (y - scaleTop_) * inner.height() / scaleHeight_ + 0.5};
}

bool DrawingSurface::fit(QSize inner, qreal ratio)
{
    if (inner.isEmpty())
        return false;
    const QSize wanted = inner * ratio;
    if (image_.size() == wanted && image_.devicePixelRatio() == ratio)
        return true;
    // First use, or the window moved to a screen of another pixel ratio.
    image_ = QImage(wanted, QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(ratio);
    image_.fill(Qt::transparent);
    if (!strokes_.empty()) {
        QPainter painter(&image_);
        for (const Stroke& line : strokes_)
            stroke(painter, line);
    }
    return true;
}

void DrawingSurface::stroke(QPainter& painter, const Stroke& line)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(line.colour, line.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(line.from, line.to);
}

QRect DrawingSurface::drawLine(float x1, float y1, float x2, float y2, const QColor& colour, QSize inner,
                               qreal ratio)
{
    const Stroke line{toInner(x1, y1, inner), toInner(x2, y2, inner), colour, drawWidth_};
    const bool drawable = fit(inner, ratio);
    strokes_.push_back(line);
    if (!drawable)
        return {};
    QPainter painter(&image_);
    stroke(painter, line);
    return boundsOf(line.from.x(), line.from.y(), line.to.x(), line.to.y(), line.width + 1);
}

void DrawingSurface::clear()
{
    strokes_.clear();
    if (!image_.isNull())
        image_.fill(Qt::transparent);
}

void DrawingSurface::paint(QPainter& painter, QSize inner, qreal ratio)
{
    // What was drawn lies under the elements, as on a sheet behind them.
    if (!image_.isNull() && fit(inner, ratio))
        painter.drawImage(QPointF(0, 0), image_);
}
