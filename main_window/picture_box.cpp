// The picture box itself: the patches its elements and drawn lines change,
// gathered while held, and the repaint of each patch with what lies in it.
#include "main_window/picture_box.h"

#include <QPaintEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget* parent, const QColor& background) : QFrame(parent), background_(background)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The inner area is asked for on every change and every paint; a desktop
    // window has no safe area to keep out of, and looking for one each time
    // walks up to the window.
    setAttribute(Qt::WA_ContentsMarginsRespectsSafeArea, false);
}

void PictureBox::adopt(Element* element)
{
    elements_.push_back(element);
}

void PictureBox::innerChanged(const QRect& innerPixels)
{
    const QRect pixels = innerPixels.translated(innerOrigin()).intersected(contentsRect());
    if (holds_ > 0)
        hold(pixels);
    else
        update(pixels);
}

void PictureBox::hold(QRect pixels)
{
    if (pixels.isEmpty())
        return;
    constexpr int Near = 4; // pixels; patches closer than this are repainted as one
    constexpr std::size_t MostApart = 4;
    for (auto it = held_.begin(); it != held_.end();) {
        if (it->adjusted(-Near, -Near, Near, Near).intersects(pixels)) {
            pixels |= *it;
            it = held_.erase(it);
            it = held_.begin(); // the larger patch may reach another one now
        } else {
            ++it;
        }
    }
    if (held_.size() == MostApart) {
        for (const QRect& other : held_)
            pixels |= other;
        held_.clear();
    }
    held_.push_back(pixels);
}

void PictureBox::holdChanges()
{
    ++holds_;
}

void PictureBox::releaseChanges()
{
    if (--holds_ > 0)
        return;
    for (const QRect& pixels : held_)
        update(pixels);
    held_.clear();
}

PictureBox::HeldChanges::HeldChanges(std::initializer_list<PictureBox*> boxes) : boxes_(boxes)
{
    for (PictureBox* box : boxes_)
        box->holdChanges();
}

PictureBox::HeldChanges::~HeldChanges()
{
    for (PictureBox* box : boxes_)
        box->releaseChanges();
}

void PictureBox::setScale(float left, float top, float width, float height)
{
    surface_.setScale(left, top, width, height);
}

void PictureBox::setDrawWidth(int pixels)
{
    surface_.setDrawWidth(pixels);
}

void PictureBox::drawLine(float x1, float y1, float x2, float y2, const QColor& colour)
{
    const QRect touched = surface_.drawLine(x1, y1, x2, y2, colour, contentsRect().size(), devicePixelRatioF());
    if (!touched.isEmpty())
        innerChanged(touched);
}

void PictureBox::clearDrawing()
{
    surface_.clear();
    update();
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect inner = contentsRect();
    const qreal ratio = devicePixelRatioF();
    painter.save();
    painter.translate(inner.topLeft());
    // Patch by patch, each with a clip of one rectangle: a clip of many costs
    // more on every fill and line than painting a shared element twice.
    const QRegion dirty = event->region().translated(-inner.topLeft()).intersected(QRect(QPoint(0, 0), inner.size()));
    bounds_.clear();
    for (const Element* element : elements_)
        bounds_.push_back(element->pixelBounds());
    for (const QRect& patch : dirty) {
        painter.setClipRect(patch);
        painter.fillRect(patch, background_);
        surface_.paint(painter, inner.size(), ratio);
        for (std::size_t i = 0; i < elements_.size(); ++i) {
            if (bounds_[i].intersects(patch)) // most elements lie far from every patch
                elements_[i]->paint(painter);
        }
    }
    painter.restore();
    // The border is drawn only when a patch reaches it; a tick's patches lie inside.
    if (!inner.contains(event->rect()))
        drawFrame(&painter);
}
