#pragma once

#include "swing_model/snapshot.h"

class LabelElement;
class PictureBox;
class ShapeElement;
class QWidget;

// The energy bars in the box Picture2: a framed grid with the Ep and Ek bars
// hanging from its top edge and their values in whole millijoules below.
class EnergyPanel {
public:
    explicit EnergyPanel(QWidget* client);

    PictureBox* picture() const { return Picture2; }

    void show(const swing::Snapshot& now);

private:
    void ShowPotential(const swing::Snapshot& now);
    void ShowKinetic(const swing::Snapshot& now);

    PictureBox* Picture2 = nullptr; // the bars on their grid
    ShapeElement* Shape3 = nullptr; // Ep bar
    ShapeElement* Shape5 = nullptr; // Ek bar
    LabelElement* Label53 = nullptr; // Ep, mJ
    LabelElement* Label54 = nullptr; // Ek, mJ
};
