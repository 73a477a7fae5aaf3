// The windowless elements of a picture box: lines, shapes and labels, each
// painting itself and asking its box to repaint what it changes.
#include "main_window/picture_elements.h"

#include "forms/twips.h"
#include "main_window/picture_pixels.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

using picture_pixels::boundsOf;
using picture_pixels::DevicePixels;
using picture_pixels::smoothPoint;
using forms::px;
using forms::TwipsPerPixel;

namespace {

// The size is rounded on its own, not the two edges, so that shapes of one
// size keep one size wherever they stand; a rectangle of any height above 0
// keeps one row, so that the smallest energy still shows.
QRect crispRect(float left, float top, float width, float height)
{
    return QRect(px(left), px(top), px(width), height > 0 ? std::max(px(height), 1) : px(height));
}

} // namespace

QColor colourCode(std::uint32_t code)
{
    if (code & 0x80000000u) {
        switch (code & 0xFFu) {
        case 3: return QColor(0x80, 0x80, 0x80);  // inactive title bar
        case 9:                                   // caption text
        case 14: return QColor(0xFF, 0xFF, 0xFF); // highlighted-item text
        case 8:                                   // window text
        default: return QColor(0, 0, 0);
        }
    }
    return QColor(static_cast<int>(code & 0xFF), static_cast<int>((code >> 8) & 0xFF),
                  static_cast<int>((code >> 16) & 0xFF));
}

// ---------------------------------------------------------------- Element

Element::Element(ElementHost* box) : box_(box)
{
    box->adopt(this);
}

void Element::changed(const QRect& before) const
{
    box_->innerChanged(before.united(pixelBounds()));
}

void Element::changedWithin(const QRect& pixels) const
{
    box_->innerChanged(pixels);
}

// ---------------------------------------------------------------- lines

LineElement::LineElement(ElementHost* box, const QString& name, const QColor& colour, Smoothing smoothing)
    : QObject(box->hostWidget()), Element(box), colour_(colour), smoothing_(smoothing)
{
    setObjectName(name);
}

void LineElement::setPoints(float x1, float y1, float x2, float y2)
{
    if (x1 == x1_ && y1 == y1_ && x2 == x2_ && y2 == y2_)
        return;
    const QRect before = pixelBounds();
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    changed(before);
}

void LineElement::paint(QPainter& painter) const
{
    const bool upright = x1_ == x2_ || y1_ == y2_;
    if (smoothing_ == Smoothing::Smooth && !upright) {
        painter.setPen(QPen(colour_, 1));
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.drawLine(smoothPoint(x1_, y1_), smoothPoint(x2_, y2_));
        return;
    }
    const DevicePixels device(painter);
    const int width = device.lineWidth();
    const QPoint from(device.x(x1_), device.y(y1_));
    const QPoint to(device.x(x2_), device.y(y2_));
    if (upright) {
        // A vertical or horizontal line is a run of whole pixels: antialiasing
        // would spread it over two pale columns (or rows) instead of one of
        // its colour. A fixed line leaves its second point's pixel out, so a
        // line ending on a frame's edge does not stick out of it; a moving one
        // covers both ends.
        const int end = smoothing_ == Smoothing::Smooth ? width : 0;
        const QRect run = x1_ == x2_ ? QRect(from.x(), std::min(from.y(), to.y()), width,
                                             std::abs(to.y() - from.y()) + end)
                                     : QRect(std::min(from.x(), to.x()), from.y(),
                                             std::abs(to.x() - from.x()) + end, width);
        if (!run.isEmpty())
            painter.fillRect(run, colour_);
        return;
    }
    painter.setPen(QPen(colour_, width, Qt::SolidLine, Qt::FlatCap));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawLine(from, to);
}

QRect LineElement::pixelBounds() const
{
    return boundsOf(x1_ / TwipsPerPixel, y1_ / TwipsPerPixel, x2_ / TwipsPerPixel, y2_ / TwipsPerPixel, 2);
}

// ---------------------------------------------------------------- shapes

ShapeElement::ShapeElement(ElementHost* box, const QString& name, ShapeKind kind, Smoothing smoothing)
    : QObject(box->hostWidget()), Element(box), kind_(kind), smoothing_(smoothing), outline_(colourCode(0x80000008))
{
    setObjectName(name);
}

void ShapeElement::setBounds(float left, float top, float width, float height)
{
    if (left == left_ && top == top_ && width == width_ && height == height_)
        return;
    const QRect before = pixelBounds();
    const QRect beforeArea = crispRect(left_, top_, width_, height_);
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (kind_ == ShapeKind::Rectangle) {
        // A rectangle's pixels are those of its rounded area alone: an energy
        // bar that grows by less than a pixel shows nothing new, and one that
        // grows by more changes only the rows at its lower edge.
        const QRect area = crispRect(left_, top_, width_, height_);
        if (area == beforeArea || (area.isEmpty() && beforeArea.isEmpty()))
            return;
        if (!area.isEmpty() && !beforeArea.isEmpty() && area.topLeft() == beforeArea.topLeft()
            && area.width() == beforeArea.width()) {
            const int shorter = std::min(area.height(), beforeArea.height());
            const int longer = std::max(area.height(), beforeArea.height());
            changedWithin(QRect(area.left() - 1, area.top() + shorter - 2, area.width() + 2, longer - shorter + 4));
            return;
        }
    }
    changed(before);
}

void ShapeElement::setPosition(float left, float top)
{
    setBounds(left, top, width_, height_);
}

void ShapeElement::setHeight(float height)
{
    setBounds(left_, top_, width_, height);
}

void ShapeElement::setFill(const QColor& fill)
{
    fill_ = fill;
    opaque_ = true;
    changed(pixelBounds());
}

void ShapeElement::setTransparent()
{
    opaque_ = false;
    changed(pixelBounds());
}

void ShapeElement::setOutline(const QColor& outline)
{
    outline_ = outline;
    changed(pixelBounds());
}

void ShapeElement::setShown(bool shown)
{
    if (shown == shown_)
        return;
    shown_ = shown;
    changed(pixelBounds());
}

void ShapeElement::paint(QPainter& painter) const
{
    if (!shown_)
        return;
    if (kind_ == ShapeKind::Circle) {
        const double diameter = std::min(width_, height_) / TwipsPerPixel;
        const double centreX = (left_ + width_ / 2) / TwipsPerPixel;
        const double centreY = (top_ + height_ / 2) / TwipsPerPixel;
        if (diameter < 1)
            return;
        painter.setRenderHint(QPainter::Antialiasing, smoothing_ == Smoothing::Smooth);
        painter.setPen(QPen(outline_, 1));
        painter.setBrush(opaque_ ? QBrush(fill_) : QBrush(Qt::NoBrush));
        // The outline runs on the centres of the circle's outermost pixels.
        painter.drawEllipse(QRectF(centreX - diameter / 2 + 0.5, centreY - diameter / 2 + 0.5, diameter - 1,
                                   diameter - 1));
        painter.setBrush(Qt::NoBrush);
        return;
    }
    const DevicePixels device(painter);
    const int line = device.lineWidth();
    const int height = device.length(height_);
    const QRect area(device.x(left_), device.y(top_), device.length(width_),
                     height_ > 0 ? std::max(height, line) : height);
    if (area.width() <= 0 || area.height() <= 0)
        return; // a bar of height 0 shows nothing
    if (opaque_)
        painter.fillRect(area, fill_);
    // The outline is a line of the screen's thinnest even width along each
    // edge, inside the area.
    if (area.width() <= 2 * line || area.height() <= 2 * line) {
        painter.fillRect(area, outline_);
        return;
    }
    painter.fillRect(QRect(area.left(), area.top(), area.width(), line), outline_);
    painter.fillRect(QRect(area.left(), area.bottom() + 1 - line, area.width(), line), outline_);
    painter.fillRect(QRect(area.left(), area.top() + line, line, area.height() - 2 * line), outline_);
    painter.fillRect(QRect(area.right() + 1 - line, area.top() + line, line, area.height() - 2 * line), outline_);
}

QRect ShapeElement::pixelBounds() const
{
    return boundsOf(left_ / TwipsPerPixel, top_ / TwipsPerPixel, (left_ + width_) / TwipsPerPixel,
                    (top_ + height_) / TwipsPerPixel, 2);
}

// ---------------------------------------------------------------- labels

LabelElement::LabelElement(ElementHost* box, const QString& name, const QString& caption, const QFont& font)
    : QLabel(box->hostWidget()), Element(box), fore_(colourCode(0x80000008)), back_(box->background())
{
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The box paints the label, so Qt need not visit the widget when its text
    // changes or a patch of the box is repainted: the force labels and the
    // energy values change on every tick.
    setUpdatesEnabled(false);
    setFont(font);
    QLabel::setText(caption);
    fitted_ = QSize(); // measured for the empty text while the font was set
    place();
}

void LabelElement::setCaption(const QString& caption)
{
    if (caption == text())
        return;
    const QRect before = pixelBounds();
    QLabel::setText(caption);
    fitted_ = QSize();
    inkFits_ = InkFit::Unknown; // the pictures of other captions stay valid
    place();
    changed(before);
}

void LabelElement::setPosition(float left, float top)
{
    if (left == left_ && top == top_)
        return;
    const QRect before = pixelBounds();
    left_ = left;
    top_ = top;
    place();
    changed(before);
}

void LabelElement::setFixedBounds(float left, float top, float width, float height)
{
    const QRect before = pixelBounds();
    autoSize_ = false;
    left_ = left;
    top_ = top;
    resize(px(width), px(height));
    forgetPicture();
    place();
    changed(before);
}

void LabelElement::setColours(const QColor& fore, const QColor& back)
{
    fore_ = fore;
    back_ = back;
    restyled();
}

void LabelElement::setOpaque(bool opaque)
{
    opaque_ = opaque;
    restyled();
}

void LabelElement::setTextAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    restyled();
}

void LabelElement::forgetPicture()
{
    pictures_.clear();
    inkFits_ = InkFit::Unknown;
}

void LabelElement::restyled()
{
    forgetPicture();
    changed(pixelBounds());
}

void LabelElement::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        const QRect before = pixelBounds();
        fitted_ = QSize();
        forgetPicture();
        place();
        changed(before);
    }
}

void LabelElement::place()
{
    if (autoSize_) {
        if (!fitted_.isValid()) {
            const QFontMetrics metrics(font());
            fitted_ = QSize(metrics.horizontalAdvance(text()), metrics.height());
        }
        resize(fitted_);
    }
    move(box_->innerOrigin() + QPoint(px(left_), px(top_)));
}

QRect LabelElement::pixelBounds() const
{
    return geometry().translated(-box_->innerOrigin());
}

void LabelElement::paint(QPainter& painter) const
{
    const QRect area = pixelBounds();
    const qreal ratio = painter.device()->devicePixelRatio();
    // An energy value shows a few hundred captions at most; a bound keeps a
    // label that is given ever new ones from growing.
    constexpr qsizetype MostPictures = 512;
    if (pictures_.size() >= MostPictures && !pictures_.contains(text()))
        pictures_.clear();
    CaptionPicture& entry = pictures_[text()];
    QImage& rendered = entry.image;
    const bool pictured = rendered.size() == area.size() * ratio && rendered.devicePixelRatio() == ratio;
    // A caption is drawn straight away the first time it is shown; one shown
    // a second time is worth a picture.
    if (!pictured && (entry.paints++ == 0 || !opaque_ || back_.alpha() != 255 || !inkFits())) {
        drawInto(painter, area);
        return;
    }
    if (!pictured) {
        rendered = QImage(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        rendered.setDevicePixelRatio(ratio);
        QPainter picture(&rendered);
        drawInto(picture, QRect(QPoint(0, 0), area.size()));
    }
    painter.drawImage(area.topLeft(), rendered);
}

// A copy would cut off the ink of a caption that reaches past its box.
bool LabelElement::inkFits() const
{
    if (inkFits_ == InkFit::Unknown) {
        const QRect box(QPoint(0, 0), size());
        const QFontMetrics metrics(font());
        const QRect laidOut = metrics.boundingRect(box, static_cast<int>(alignment_) | Qt::TextSingleLine, text());
        const QRect ink = metrics.tightBoundingRect(text()).translated(laidOut.left(), laidOut.top() + metrics.ascent());
        inkFits_ = !box.isEmpty() && (ink.isEmpty() || box.contains(ink)) ? InkFit::Inside : InkFit::Outside;
    }
    return inkFits_ == InkFit::Inside;
}

void LabelElement::drawInto(QPainter& painter, const QRect& area) const
{
    if (opaque_)
        painter.fillRect(area, back_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font());
    painter.setPen(fore_);
    painter.drawText(area, static_cast<int>(alignment_) | Qt::TextSingleLine, text());
}

void LabelElement::paintEvent(QPaintEvent*)
{
    // The box paints the label in its place in the stack.
}

LabelElement* boxLabel(ElementHost* box, const QString& name, const QString& caption, float left, float top,
                       const QFont& font)
{
    auto* label = new LabelElement(box, name, caption, font);
    label->setPosition(left, top);
    return label;
}
