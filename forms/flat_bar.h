#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QStringList>
#include <QWidget>

class QToolButton;

namespace forms {

// A flat toolbar: image buttons cut from one picture strip, with one colour of
// the strip drawn transparent, tooltips, rows that wrap when the bar is too
// narrow, and a click that reports the button's index. The window that owns
// the bar gives it its buttons and pictures.
class FlatBar : public QWidget {
    Q_OBJECT
public:
    // Side of one button image in the strip, in pixels.
    static constexpr int ImageSize = 32;

    // One button per tooltip, button i showing image i of the strip.
    explicit FlatBar(const QStringList& toolTips, QWidget* parent = nullptr);

    // Images ImageSize wide side by side, image 0 at the left; pixels of maskColor
    // become transparent. Button i shows image i.
    void setPicture(const QImage& strip, const QColor& maskColor);
    // The same strip drawn at several resolutions, the ImageSize one first: the
    // images of a strip are as wide as it is high. A scaled screen gets the
    // image drawn nearest its resolution instead of a blown-up one.
    void setPicture(const QList<QImage>& strips, const QColor& maskColor);

    int buttonCount() const { return static_cast<int>(buttons_.size()); }
    QToolButton* button(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void buttonClicked(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Places the buttons row by row for the given width; returns the height used.
    int arrange(int width, bool move) const;

    QList<QToolButton*> buttons_;
};

} // namespace forms
