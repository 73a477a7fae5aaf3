/*
 * Builds a bar of tool buttons in which one index ties together a tooltip, a strip image and the
 * reported click. The constructor makes the buttons without icons, and setPicture later fills them
 * in. Size hints and real placement share one wrapping routine, so the height asked for matches
 * the rows laid out.
 */
#include "forms/flat_bar.h"

#include <QIcon>
#include <QPixmap>
#include <QToolButton>

namespace forms {

namespace {

// A button is its image plus a two-pixel frame for the raised and pressed look.
constexpr int Frame = 2;
constexpr int ButtonSize = FlatBar::ImageSize + 2 * Frame;
constexpr int Margin = 1;
constexpr int Spacing = 2;

QPixmap cutImage(const QImage& strip, int index, int side, const QColor& maskColor)
{
    QImage image = strip.copy(index * side, 0, side, side).convertToFormat(QImage::Format_ARGB32);
    const QRgb mask = maskColor.rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // QColor::rgb() is always opaque, so the pixel's alpha is forced to opaque too and
            // only red, green and blue decide the match.
            if ((line[x] | 0xFF000000u) == mask)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return QPixmap::fromImage(image);
}

} // namespace

FlatBar::FlatBar(const QStringList& toolTips, QWidget* parent) : QWidget(parent)
{
    for (int i = 0; i < toolTips.size(); ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("button%1").arg(i));
        button->setToolTip(toolTips[i]);
        button->setAccessibleName(toolTips[i]);
        button->setAutoRaise(true);
        button->setIconSize(QSize(ImageSize, ImageSize));
        button->setFixedSize(ButtonSize, ButtonSize);
        // The keyboard focus stays where it was, so Enter still starts the run.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, i] { emit buttonClicked(i); });
        buttons_ << button;
    }
}

void FlatBar::setPicture(const QImage& strip, const QColor& maskColor)
{
    setPicture(QList<QImage>{strip}, maskColor);
}

void FlatBar::setPicture(const QList<QImage>& strips, const QColor& maskColor)
{
    for (int i = 0; i < buttons_.size(); ++i) {
        QIcon icon;
        for (const QImage& strip : strips) {
            const int side = strip.height();
            // A strip too short for this button adds nothing: one of 96 by 32 serves buttons 0 to
            // 2, as button 3 would need a width of 128.
            if (!strip.isNull() && (i + 1) * side <= strip.width())
                icon.addPixmap(cutImage(strip, i, side, maskColor));
        }
        buttons_[i]->setIcon(icon);
    }
}

QToolButton* FlatBar::button(int index) const
{
    return index >= 0 && index < buttons_.size() ? buttons_[index] : nullptr;
}

// Three buttons at width 76 start at x 1 and 39; the third would end past the edge, so it wraps to
// y 39 and the height is 76.
int FlatBar::arrange(int width, bool move) const
{
    int x = Margin;
    int y = Margin;
    for (QToolButton* button : buttons_) {
        // The first button of a row never wraps, so a bar narrower than one button still gets one
        // per row.
        if (x > Margin && x + ButtonSize + Margin > width) {
            x = Margin;
            y += ButtonSize + Spacing;
        }
        if (move)
            button->move(x, y);
        x += ButtonSize + Spacing;
    }
    return y + ButtonSize + Margin;
}

QSize FlatBar::sizeHint() const
{
    const int count = static_cast<int>(buttons_.size());
    // The width at which the last button just fits without wrapping: three buttons give 2 + 108 +
    // 4 = 114.
    const int width = 2 * Margin + count * ButtonSize + std::max(0, count - 1) * Spacing;
    return {width, arrange(width, false)};
}

QSize FlatBar::minimumSizeHint() const
{
    const int width = 2 * Margin + ButtonSize;
    return {width, arrange(width, false)};
}

int FlatBar::heightForWidth(int width) const
{
    return arrange(width, false);
}

void FlatBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange(width(), true);
}

} // namespace forms
