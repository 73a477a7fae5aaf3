#pragma once

#include "swing_model/readout_format.h"
#include "swing_model/snapshot.h"

class QLineEdit;
class QWidget;

// The readout panel, Frame2: t, v, T and φ as a tick finds them.
class ReadoutPanel {
public:
    explicit ReadoutPanel(QWidget* client);

    // The frame, whose place is the window's, and the period's readout in it.
    QWidget* frame() const { return Frame2; }
    QWidget* periodBox() const;

    void show(const swing::Snapshot& now);
    void clear(); // between runs the readouts are empty

private:
    void ShowTime(const swing::Snapshot& now);
    void ShowPeriod(const swing::Snapshot& now);
    void ShowVelocity(const swing::Snapshot& now);
    void ShowAngle(const swing::Snapshot& now);

    QWidget* Frame2 = nullptr; // "Мгновенные значения"
    QLineEdit* Text1 = nullptr; // t
    QLineEdit* Text2 = nullptr; // v
    QLineEdit* Text3 = nullptr; // T
    QLineEdit* Text4 = nullptr; // φ
};
