#pragma once

// Pixel arithmetic that a picture box's elements and its drawing surface share.

#include "forms/twips.h"

#include <QPointF>
#include <QRect>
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

} // namespace picture_pixels
