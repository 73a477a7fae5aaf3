#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QRect>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <vector>

class QPainter;
class PictureBox;

// A picture box holds windowless elements (lines, shapes, labels) that it
// paints itself, bottom of the stack first, and a drawing surface on which
// straight lines stay drawn until cleared. Element coordinates are twips of the
// box's inner area (inside the border), kept in single precision exactly as
// handed over, so that a caller can read back a point it has just set.

// Colours as the layouts write them: &H00BBGGRR, or &H800000nn for the system
// colour nn in its standard-scheme value (3 grey, 8 black, 9 and 14 white).
QColor colourCode(std::uint32_t code);

// Entries of the standard 16-colour palette.
inline const QColor PaletteGreen{0, 128, 0};    // entry 2
inline const QColor PaletteLightRed{255, 0, 0}; // entry 12

// Moving elements are antialiased; fixed ones stay on whole pixels, crisp.
enum class Smoothing { Crisp, Smooth };

// The part every element shares: its place in the box's stack and the
// painting the box asks of it. Elements live as long as their box.
class Element {
public:
    virtual ~Element() = default;
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    // Paints with the painter's origin at the inner area's top-left pixel.
    virtual void paint(QPainter& painter) const = 0;
    // The inner-area pixels this element may touch.
    virtual QRect pixelBounds() const = 0;

protected:
    explicit Element(PictureBox* box);
    // Asks the box to repaint what the element covered before and covers now.
    void changed(const QRect& before) const;
    // Asks the box to repaint these inner-area pixels only.
    void changedWithin(const QRect& pixels) const;

    PictureBox* box_;
};

class LineElement final : public QObject, public Element {
    Q_OBJECT
public:
    LineElement(PictureBox* box, const QString& name, const QColor& colour, Smoothing smoothing = Smoothing::Crisp);

    // From the first point (X1, Y1) to the second (X2, Y2), twips.
    void setPoints(float x1, float y1, float x2, float y2);
    float X1() const { return x1_; }
    float Y1() const { return y1_; }
    float X2() const { return x2_; }
    float Y2() const { return y2_; }
    QColor colour() const { return colour_; }

    void paint(QPainter& painter) const override;
    QRect pixelBounds() const override;

private:
    float x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    QColor colour_;
    Smoothing smoothing_;
};

enum class ShapeKind { Rectangle, Circle };

// A rectangle filling its box, or a circle centred in its box with the smaller
// side as diameter. Opaque shapes fill their inside; transparent ones show
// only their outline.
class ShapeElement final : public QObject, public Element {
    Q_OBJECT
public:
    ShapeElement(PictureBox* box, const QString& name, ShapeKind kind, Smoothing smoothing = Smoothing::Crisp);

    void setBounds(float left, float top, float width, float height);
    void setPosition(float left, float top);
    void setHeight(float height);
    void setFill(const QColor& fill); // makes the inside opaque
    void setTransparent();
    void setOutline(const QColor& outline);

    ShapeKind kind() const { return kind_; }
    float Left() const { return left_; }
    float Top() const { return top_; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    bool opaque() const { return opaque_; }
    QColor fill() const { return fill_; }
    QColor outline() const { return outline_; }

    void paint(QPainter& painter) const override;
    QRect pixelBounds() const override;

private:
    ShapeKind kind_;
    Smoothing smoothing_;
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool opaque_ = false;
    QColor fill_;
    QColor outline_;
};

// A label is a real, accessible label widget for assistive technology and
// tests, but it is painted by its box in the box's stacking order, so moving
// lines can pass over it.
class LabelElement final : public QLabel, public Element {
    Q_OBJECT
public:
    LabelElement(PictureBox* box, const QString& name, const QString& caption, const QFont& font);

    void setCaption(const QString& caption);
    QString caption() const { return text(); }
    void setPosition(float left, float top);
    // A fixed-size label keeps this box; an autosized one fits its text.
    void setFixedBounds(float left, float top, float width, float height);
    void setColours(const QColor& fore, const QColor& back);
    void setOpaque(bool opaque);
    void setTextAlignment(Qt::Alignment alignment);

    float Left() const { return left_; }
    float Top() const { return top_; }
    bool autoSize() const { return autoSize_; }
    bool opaque() const { return opaque_; }
    QColor foreColour() const { return fore_; }
    QColor backColour() const { return back_; }

    void paint(QPainter& painter) const override;
    QRect pixelBounds() const override;
    void paintEvent(QPaintEvent* event) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void place();
    void drawInto(QPainter& painter, const QRect& area) const;
    bool inkFits() const;
    void forgetPicture();
    void restyled();

    // An opaque label looks the same wherever it stands, so its text is laid
    // out and drawn once and then copied: the force labels move on every tick,
    // and the energy values come back to the captions they showed before.
    struct CaptionPicture {
        QImage image;
        int paints = 0;
    };
    mutable QHash<QString, CaptionPicture> pictures_; // by caption, for the present size and style
    enum class InkFit { Unknown, Inside, Outside };
    mutable InkFit inkFits_ = InkFit::Unknown; // of the present caption
    QSize fitted_; // the autosized box for the caption, measured once per caption and font
    float left_ = 0, top_ = 0;
    bool autoSize_ = true;
    bool opaque_ = true;
    QColor fore_;
    QColor back_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignTop;
};

// One straight line drawn on the surface, in the user coordinates of the scale
// that was in force when it was drawn.
struct DrawnSegment {
    float x1, y1, x2, y2;
    QColor colour;
    int width; // pixels
};

class PictureBox final : public QFrame {
    Q_OBJECT
public:
    // Placed at a twip position on its parent, with the standard sunken
    // 2-pixel border.
    PictureBox(QWidget* parent, const QString& name, double left, double top, double width, double height,
               const QColor& background);

    QColor background() const { return background_; }
    // Top-left pixel of the inner area, in the box's own coordinates.
    QPoint innerOrigin() const { return contentsRect().topLeft(); }

    // Elements, bottom of the stack first.
    const std::vector<Element*>& elements() const { return elements_; }

    // Drawing surface. The scale maps x from left (inner left edge) to
    // left + width (inner right edge), and y from top (inner top edge) to
    // top + height (inner bottom edge); until set it is twips.
    void setScale(float left, float top, float width, float height);
    void setDrawWidth(int pixels);
    int drawWidth() const { return drawWidth_; }
    void drawLine(float x1, float y1, float x2, float y2, const QColor& colour);
    // Removes every drawn line; the elements stay.
    void clearDrawing();
    const std::vector<DrawnSegment>& drawnSegments() const { return segments_; }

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
    friend class Element;
    void adopt(Element* element);
    void innerChanged(const QRect& innerPixels);
    void hold(QRect pixels);
    bool ensureSurface();
    QPointF toSurface(float x, float y) const;

    QColor background_;
    std::vector<Element*> elements_;

    float scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 0, scaleHeight_ = 0; // 0 width: twips
    int drawWidth_ = 1;
    QImage surface_;
    std::vector<DrawnSegment> segments_;
    int holds_ = 0;
    // Box pixels changed while held, in a few separate rectangles: patches that
    // touch are merged, so that one repaint covers the bob and all its arrows,
    // while the two energy bars and their values far below stay apart.
    std::vector<QRect> held_;
    std::vector<QRect> bounds_; // of the elements, while a paint lasts
};
