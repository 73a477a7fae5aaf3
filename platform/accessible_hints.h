#pragma once

#include <QObject>
#include <QVariant>

// What a screen reader should hear where Qt's accessibility says too little,
// told as properties of the widgets. The desktops keep Qt's own accessible
// objects; the page's mirror of them (platform/web/web_accessibility.h),
// which draws nothing of its own, reads these.

namespace platform {

// A slider whose value a box beside it shows, in its own unit and scale: the
// box's accessible name is "symbol, unit", and each step of the slider is
// `scale` of the box's units (the damping's bar counts tenths of кг/с).
inline constexpr char ValueBoxProperty[] = "accessibleValueBox";
inline constexpr char ValueScaleProperty[] = "accessibleValueScale";
inline void showValueIn(QObject* slider, QObject* box, double scale)
{
    slider->setProperty(ValueBoxProperty, QVariant::fromValue(box));
    slider->setProperty(ValueScaleProperty, scale);
}

// A picture whose labels (a chart's scale) are part of what it draws: it is
// heard as one figure, by its name and description, and its labels are not.
inline constexpr char OneFigureProperty[] = "accessibleOneFigure";
inline void readAsOneFigure(QObject* picture)
{
    picture->setProperty(OneFigureProperty, true);
}

} // namespace platform
