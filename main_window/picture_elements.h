#pragma once

// The windowless elements of a picture box: lines, shapes and labels that the
// box paints itself, bottom of the stack first. Element coordinates are twips
// of the box's inner area (inside the border), kept in single precision
// exactly as handed over, so that a caller can read back a point it has just set.

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QRect>
#include <QString>
#include <cstdint>

class Element;
class QPainter;
class QWidget;

// Colours as the layouts write them: &H00BBGGRR, or &H800000nn for the system
// colour nn in its standard-scheme value (3 grey, 8 black, 9 and 14 white).
QColor colourCode(std::uint32_t code);

// Entries of the standard 16-colour palette.
inline const QColor PaletteGreen{0, 128, 0};    // entry 2
inline const QColor PaletteLightRed{255, 0, 0}; // entry 12

// Moving elements are antialiased; fixed ones stay on whole pixels, crisp.
enum class Smoothing { Crisp, Smooth };

// What an element asks of the box it lies in. The picture box is the one
// host; elements know it only by this.
class ElementHost {
public:
    // The widget the elements' own widgets and objects belong to.
    virtual QWidget* hostWidget() = 0;
    virtual QColor background() const = 0;
    // Top-left pixel of the inner area, in the box's own coordinates.
    virtual QPoint innerOrigin() const = 0;
    // Puts a new element on top of the stack.
    virtual void adopt(Element* element) = 0;
    // Asks for a repaint of these inner-area pixels.
    virtual void innerChanged(const QRect& innerPixels) = 0;

protected:
    ~ElementHost() = default;
};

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
    explicit Element(ElementHost* box);
    // Asks the box to repaint what the element covered before and covers now.
    void changed(const QRect& before) const;
    // Asks the box to repaint these inner-area pixels only.
    void changedWithin(const QRect& pixels) const;

    ElementHost* box_;
};

class LineElement final : public QObject, public Element {
    Q_OBJECT
public:
    LineElement(ElementHost* box, const QString& name, const QColor& colour, Smoothing smoothing = Smoothing::Crisp);

    // From the first point (X1, Y1) to the second (X2, Y2), twips.
    void setPoints(float x1, float y1, float x2, float y2);
    float X1() const { return x1_; }
    float Y1() const { return y1_; }
    float X2() const { return x2_; }
    float Y2() const { return y2_; }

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
    ShapeElement(ElementHost* box, const QString& name, ShapeKind kind, Smoothing smoothing = Smoothing::Crisp);

    void setBounds(float left, float top, float width, float height);
    void setPosition(float left, float top);
    void setHeight(float height);
    void setFill(const QColor& fill); // makes the inside opaque
    void setTransparent();
    void setOutline(const QColor& outline);
    // A hidden shape paints nothing and keeps its bounds.
    void setShown(bool shown);

    float Left() const { return left_; }
    float Top() const { return top_; }
    float Width() const { return width_; }
    float Height() const { return height_; }

    void paint(QPainter& painter) const override;
    QRect pixelBounds() const override;

private:
    ShapeKind kind_;
    Smoothing smoothing_;
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool opaque_ = false;
    bool shown_ = true;
    QColor fill_;
    QColor outline_;
};

// A label is a real, accessible label widget for assistive technology and
// tests, but it is painted by its box in the box's stacking order, so moving
// lines can pass over it. It starts in the window text colour on the box's
// background.
class LabelElement final : public QLabel, public Element {
    Q_OBJECT
public:
    LabelElement(ElementHost* box, const QString& name, const QString& caption, const QFont& font);

    void setCaption(const QString& caption);
    void setPosition(float left, float top);
    // A fixed-size label keeps this box; an autosized one fits its text.
    void setFixedBounds(float left, float top, float width, float height);
    void setColours(const QColor& fore, const QColor& back);
    void setOpaque(bool opaque);
    void setTextAlignment(Qt::Alignment alignment);

    float Left() const { return left_; }
    float Top() const { return top_; }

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

// An autosized label of the box at a twip position.
LabelElement* boxLabel(ElementHost* box, const QString& name, const QString& caption, float left, float top,
                       const QFont& font);
