#pragma once

#include "swing_model/snapshot.h"

class PictureBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QWidget;

// The graph panel in the box Picture1: fixed axes, ticks and captions, and the
// φ(t) and v(t) curves drawn one segment per tick; and the graph choice, the
// frame Frame3 with a check box for each curve.
class GraphPanel {
public:
    // The last point of each curve in its own scale; 0 before the first.
    struct Pens {
        double PrevPhiT = 0; // s
        double PrevPhiY = 0; // Alpha, degrees
        double PrevVelT = 0; // s
        double PrevVelY = 0; // −10 × v, tenths of m/s
    };

    // The box with its axes; its place is the window's.
    explicit GraphPanel(QWidget* client);
    // The graph choice, built apart from the box: it comes after the Pause
    // button in the window's tab chain and accessibility tree.
    void addChoice(QWidget* client);

    PictureBox* picture() const { return Picture1; }
    QGroupBox* choice() const { return Frame3; }
    const Pens& pens() const { return pens_; }

    // Draws the chosen curves on to the moment given.
    void show(const swing::Snapshot& now);
    // The choice is locked during a run.
    void setChoiceEnabled(bool enabled);
    // Wipes both curves; the next run starts them afresh.
    void clear();

private:
    void describeDrawn(double t, bool phi, bool velocity);
    void PlotPhi(const swing::Snapshot& now);
    void PlotVelocity(const swing::Snapshot& now);
    void ClearGraphs();

    PictureBox* Picture1 = nullptr; // the axes and the curves
    QGroupBox* Frame3 = nullptr;     // the graph choice, "Графики"
    QCheckBox* gr1 = nullptr;    // ticked: the φ(t) curve is drawn
    QLabel* Label34 = nullptr;   // "(t)", completing gr1's φ
    QCheckBox* gr2 = nullptr;    // ticked: the v(t) curve is drawn
    Pens pens_;
    int describedSecond_ = -1, describedCurves_ = 0;
};
