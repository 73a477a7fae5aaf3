#pragma once

// Pixel arithmetic that a picture box's elements and its drawing surface share.

#include "forms/twips.h"

#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace picture_pixels {

// Antialiased drawing puts a 1-pixel line on the centre of the pixel that
// crisp drawing would fill, so smooth and crisp items line up.
inline QPointF smoothPoint(float x, float y)
{
    return {x / forms::TwipsPerPixel + 0.5, y / forms::TwipsPerPixel + 0.5};
}

// The whole pixels around a line or box between two points, with a margin.
inline QRect boundsOf(double x1, double y1, double x2, double y2, int pad)
{
    const int left = static_cast<int>(std::floor(std::min(x1, x2))) - pad;
    const int top = static_cast<int>(std::floor(std::min(y1, y2))) - pad;
    const int right = static_cast<int>(std::ceil(std::max(x1, x2))) + pad;
    const int bottom = static_cast<int>(std::ceil(std::max(y1, y2))) + pad;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// While it lives, the painter draws in the pixels of its device (the screen's,
// or a grab's image), and twips of the box's inner area map to those pixels by
// one transform: each edge is rounded once, on the grid the screen has, so
// lines of one kind come out equally thick at any scale and a line that ends on
// a frame's edge ends on the same pixel as that edge. At a ratio of 1 these are
// the box's own pixels.
class DevicePixels {
public:
    explicit DevicePixels(QPainter& painter) : painter_(painter), logical_(painter.worldTransform())
    {
        const QTransform device = painter.deviceTransform(); // a scale and a shift
        ratio_ = device.m11();
        origin_ = device.map(QPointF(0, 0));
        // The thinnest line the screen can show evenly: one of its pixels
        // below a ratio of 2, then as many whole pixels as a box pixel covers.
        lineWidth_ = std::max(1, static_cast<int>(std::floor(device.m11() + 1e-6)));
        painter.setWorldTransform(device.inverted() * logical_);
    }
    ~DevicePixels() { painter_.setWorldTransform(logical_); }
    DevicePixels(const DevicePixels&) = delete;
    DevicePixels& operator=(const DevicePixels&) = delete;

    int x(double twips) const { return static_cast<int>(std::lround(origin_.x() + pixels(twips))); }
    int y(double twips) const { return static_cast<int>(std::lround(origin_.y() + pixels(twips))); }
    // A size rounded on its own, not its two edges: items of one size keep
    // one size wherever they stand.
    int length(double twips) const { return static_cast<int>(std::lround(pixels(twips))); }
    int lineWidth() const { return lineWidth_; }

private:
    // Divided last, so that at a ratio of 1 the rounding is the layout's own.
    double pixels(double twips) const { return twips * ratio_ / forms::TwipsPerPixel; }

    QPainter& painter_;
    QTransform logical_;
    double ratio_ = 1;
    QPointF origin_;
    int lineWidth_ = 1;
};

} // namespace picture_pixels
