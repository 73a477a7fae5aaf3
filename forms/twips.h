#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cmath>

// Layout positions are written in twips (1440 per inch). At 96 dpi a pixel is
// 15 twips; Qt's device-pixel scaling takes care of larger screens.

namespace forms {

inline constexpr double TwipsPerPixel = 15.0;

inline int px(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

inline QPoint twipPoint(double left, double top)
{
    return {px(left), px(top)};
}

inline QSize twipSize(double width, double height)
{
    return {px(width), px(height)};
}

inline QRect twipRect(double left, double top, double width, double height)
{
    return {twipPoint(left, top), twipSize(width, height)};
}

} // namespace forms
