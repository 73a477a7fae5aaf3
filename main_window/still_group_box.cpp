#include "main_window/still_group_box.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <cmath>

StillGroupBox::StillGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StillGroupBox::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatio();
    // Whole device pixels enough to cover the box at a fractional ratio too
    // (a page's scale): the box is opaque, and no column of it may stay unpainted.
    const QSize pixels(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    if (picture_.size() != pixels || picture_.devicePixelRatio() != ratio || pictureTitle_ != title()) {
        picture_ = QPixmap(pixels);
        picture_.setDevicePixelRatio(ratio);
        QPainter painter(&picture_);
        // The parent's background under the box, then the box as the style draws it.
        if (const QWidget* parent = parentWidget()) {
            painter.setBrushOrigin(-pos());
            painter.fillRect(rect(), parent->palette().brush(parent->backgroundRole()));
            painter.setBrushOrigin(0, 0);
        }
        painter.setFont(font());
        painter.setPen(QPen(palette().brush(foregroundRole()), 0));
        painter.setBackground(palette().brush(backgroundRole()));
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
        pictureTitle_ = title();
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

void StillGroupBox::changeEvent(QEvent* event)
{
    // Font, palette, style, enabled state, window activation: the style may draw it otherwise now.
    picture_ = QPixmap();
    QGroupBox::changeEvent(event);
}
