#pragma once

#include "swing_model/swing_laws.h"

class LabelElement;
class LineElement;
class PictureBox;
class ShapeElement;
class QWidget;

// The swing scene in the box Majatnik: fixed ceiling, mount, reference line and
// legend, and the string, bob and force arrows that follow the bob.
class Scene {
public:
    // The force arrows, in scene units and degrees.
    static constexpr int ArrowLen = 400; // shaft
    static constexpr int HeadLen = 150;  // barb
    static constexpr int HeadDeg = 10;   // barb half-angle

    explicit Scene(QWidget* client);

    PictureBox* picture() const { return Majatnik; }

    // The bob where a tick finds it.
    void show(const swing::Bob& bob);
    // The bob at rest, with the grey start line under the string.
    void showAtRest(const swing::Bob& bob);

private:
    void DrawString(const swing::Bob& bob);
    void DrawBall(const swing::Bob& bob);
    void DrawGravity(const swing::Bob& bob);
    void DrawTension(const swing::Bob& bob);
    void PlaceTLabel(const swing::Bob& bob);
    void PlaceMgLabel(const swing::Bob& bob);
    void DrawStartLine(const swing::Bob& bob);

    double HeadRad = 0; // HeadDeg in radians

    PictureBox* Majatnik = nullptr; // the scene's box
    LineElement* LineActive = nullptr; // the string
    ShapeElement* Ball = nullptr;
    LineElement* Line8 = nullptr;      // the start line
    LineElement* Line2 = nullptr;      // mg: shaft and barbs
    LineElement* Line7 = nullptr;
    LineElement* Line6 = nullptr;
    LineElement* Line3 = nullptr;      // T: shaft and barbs
    LineElement* Line4 = nullptr;
    LineElement* Line5 = nullptr;
    LabelElement* T = nullptr;
    LabelElement* mg = nullptr;
};
