#pragma once

// The drawing surface of a picture box: straight lines drawn in a scale of the
// caller's, kept as an image at the window's device pixel ratio until cleared,
// and kept as strokes too, so that on a screen of another ratio they are drawn
// again at that ratio rather than blown up or shrunk (which blurs them).

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <vector>

class QPainter;

class DrawingSurface {
public:
    DrawingSurface();

    // The scale maps x from left (inner left edge) to left + width (inner
    // right edge), and y from top (inner top edge) to top + height (inner
    // bottom edge); until set it is twips.
    void setScale(float left, float top, float width, float height);
    void setDrawWidth(int pixels);

    // Draws on an inner area of this size at this ratio; gives the inner
    // pixels the line may touch, or an empty rectangle.
    QRect drawLine(float x1, float y1, float x2, float y2, const QColor& colour, QSize inner, qreal ratio);
    // Removes every drawn line.
    void clear();
    // Paints what was drawn, origin at the inner area's top-left pixel.
    void paint(QPainter& painter, QSize inner, qreal ratio);

private:
    // One drawn line, in pixels of the inner area at ratio 1.
    struct Stroke {
        QPointF from, to;
        QColor colour;
        int width;
    };

    QPointF toInner(float x, float y, QSize inner) const;
    // The image for this area and ratio, with every stroke on it.
    bool fit(QSize inner, qreal ratio);
    void stroke(QPainter& painter, const Stroke& line);

    float scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 0, scaleHeight_ = 0; // 0 width: twips
    int drawWidth_ = 1;
    std::vector<Stroke> strokes_;
    QImage image_;
};
