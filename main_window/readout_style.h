#pragma once

#include <QImage>
#include <QPointF>
#include <QProxyStyle>

// The application's style for a text box whose text changes on every tick: its
// panel (the rounded, antialiased frame and the white field) is drawn once over
// what lies beneath it and then copied, so a new text costs only its own drawing.
// What lies beneath must stay still: the box stands on a parent that paints the
// same picture every time.
class ReadoutStyle final : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    struct Panel {
        QImage picture; // in the screen's pixels
        QSize size;
        qreal ratio = 0;
        QPointF phase; // where the box starts within its first pixel
        QStyle::State state;
        qint64 palette = 0;
        QPoint place;
    };
    mutable Panel panel_;
};
