#pragma once

// A picture box: a sunken box that paints its windowless elements over the
// lines drawn on its surface, repainting only the patches that changed.

#include "main_window/picture_elements.h"
#include "main_window/picture_surface.h"

#include <QColor>
#include <QFrame>
#include <QRect>
#include <QString>
#include <initializer_list>
#include <vector>

class PictureBox final : public QFrame, public ElementHost {
    Q_OBJECT
public:
    // With the standard sunken 2-pixel border; its owner gives it its place.
    PictureBox(QWidget* parent, const QColor& background);

    QColor background() const override { return background_; }
    // Top-left pixel of the inner area, in the box's own coordinates.
    QPoint innerOrigin() const override { return contentsRect().topLeft(); }

    // Drawing surface. The scale maps x from left (inner left edge) to
    // left + width (inner right edge), and y from top (inner top edge) to
    // top + height (inner bottom edge); until set it is twips.
    void setScale(float left, float top, float width, float height);
    void setDrawWidth(int pixels);
    void drawLine(float x1, float y1, float x2, float y2, const QColor& colour);
    // Removes every drawn line; the elements stay.
    void clearDrawing();

    // While changes are held, the patches that change are gathered and asked
    // for in one repaint when the last hold is released: a tick moves a dozen
    // elements of a box, and each request of its own costs Qt's bookkeeping.
    void holdChanges();
    void releaseChanges();

    // Holds the changes of some boxes for as long as it lives.
    class HeldChanges {
    public:
        HeldChanges(std::initializer_list<PictureBox*> boxes);
        ~HeldChanges();
        HeldChanges(const HeldChanges&) = delete;
        HeldChanges& operator=(const HeldChanges&) = delete;

    private:
        std::vector<PictureBox*> boxes_;
    };

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* hostWidget() override { return this; }
    void adopt(Element* element) override;
    void innerChanged(const QRect& innerPixels) override;
    void hold(QRect pixels);

    QColor background_;
    std::vector<Element*> elements_; // bottom of the stack first
    DrawingSurface surface_;
    int holds_ = 0;
    // Box pixels changed while held, in a few separate rectangles: patches that
    // touch are merged, so that one repaint covers the bob and all its arrows,
    // while the two energy bars and their values far below stay apart.
    std::vector<QRect> held_;
    std::vector<QRect> bounds_; // of the elements, while a paint lasts
};
