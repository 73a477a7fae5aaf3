#pragma once

#include <QGroupBox>
#include <QPixmap>

// A group box that the style draws once and that is then copied: a child
// repainted on every tick (a readout) costs a copy of the frame and title
// behind it, not the style's drawing of them. It stands on a parent that fills
// its background, which it copies too, so nothing beneath it is painted again.
class StillGroupBox final : public QGroupBox {
    Q_OBJECT
public:
    StillGroupBox(const QString& title, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPixmap picture_;
    QString pictureTitle_;
};
