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
using picture_pixels::smoothPoint;
using forms::px;
using forms::TwipsPerPixel;

namespace {

// The size is rounded on its own, not the two edges: a bar of at least half a
// pixel keeps one row, and shapes of one size keep one size wherever they stand.
QRect crispRect(float left, float top, float width, float height)
{
    return QRect(px(left), px(top), px(width), px(height));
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
    // A vertical or horizontal line lies on the pixel grid: antialiasing would
    // spread it over two pale columns (or rows) instead of one of its colour.
    if (smoothing_ == Smoothing::Smooth && (x1_ == x2_ || y1_ == y2_)) {
        painter.fillRect(QRect(QPoint(px(std::min(x1_, x2_)), px(std::min(y1_, y2_))),
                               QPoint(px(std::max(x1_, x2_)), px(std::max(y1_, y2_)))),
                         colour_);
        return;
    }
    if (smoothing_ == Smoothing::Smooth) {
        painter.setPen(QPen(colour_, 1));
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.drawLine(smoothPoint(x1_, y1_), smoothPoint(x2_, y2_));
    } else {
        // Flat ends leave the second point's own pixel unpainted, so a line
        // ending on a frame edge does not stick out of it.
        painter.setPen(QPen(colour_, 1, Qt::SolidLine, Qt::FlatCap));
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.drawLine(QPoint(px(x1_), px(y1_)), QPoint(px(x2_), px(y2_)));
    }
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

void ShapeElement::paint(QPainter& painter) const
{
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
    const QRect area = crispRect(left_, top_, width_, height_);
    if (area.width() <= 0 || area.height() <= 0)
        return; // a bar of height 0 shows nothing
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (opaque_)
        painter.fillRect(area, fill_);
    painter.setPen(QPen(outline_, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area.adjusted(0, 0, -1, -1));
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
