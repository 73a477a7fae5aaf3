#pragma once

#include "swing_model/snapshot.h"

#include <QString>

class PictureBox;
class QWidget;

// The graph panel in the box Picture1: fixed axes, ticks and captions, and the
// φ(t) and v(t) curves drawn one segment per tick.
class GraphPanel {
public:
    // The last point of each curve in its own scale; 0 before the first.
    struct Pens {
        double PrevPhiT = 0; // s
        double PrevPhiY = 0; // Alpha, degrees
        double PrevVelT = 0; // s
        double PrevVelY = 0; // −10 × v, tenths of m/s
    };

    explicit GraphPanel(QWidget* client);

    PictureBox* picture() const { return Picture1; }
    const Pens& pens() const { return pens_; }

    // Draws the chosen curves on to the moment given.
    void show(const swing::Snapshot& now, bool phi, bool velocity);
    // Wipes both curves; the next run starts them afresh.
    void clear();

    // What a screen reader hears of the panel before anything is drawn;
    // during a run it hears also how far the curves are drawn.
    inline static const QString Described = QStringLiteral("φ(t) красным, v(t) зелёным; время от 0 до 17 с");

private:
    void describeDrawn(double t, bool phi, bool velocity);
    void PlotPhi(const swing::Snapshot& now);
    void PlotVelocity(const swing::Snapshot& now);
    void ClearGraphs();

    PictureBox* Picture1 = nullptr;
    Pens pens_;
    int describedSecond_ = -1, describedCurves_ = 0;
};
