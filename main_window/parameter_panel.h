#pragma once

#include "swing_model/snapshot.h"

#include <QObject>
#include <QString>

class QGroupBox;
class QLineEdit;
class QScrollBar;
class QWidget;

// The parameter panel, Frame1: a row for each of φ0, L and b with its value
// box and scroll bar. The boxes are the single source of the parameters: the
// window reads them back at start, at stop and after a change.
class ParameterPanel final : public QObject {
    Q_OBJECT
public:
    explicit ParameterPanel(QWidget* client);

    // The frame; its place is the window's.
    QGroupBox* frame() const { return Frame1; }

    // The set the boxes show now.
    swing::Parameters read() const;
    // The boxes show a run's φ0 and L again.
    void show(const swing::Parameters& p);
    // Locked during a run.
    void setEnabled(bool enabled);

signals:
    // φ0 or L changed: the rest position, period and start energy with them.
    void shapeChanged(const QString& status);
    // b changed; it counts from the next start.
    void resistanceChanged(const QString& status);

private:
    void HScroll1_Change();
    void HScroll2_Change();
    void HScroll3_Change();
    void takeShapeParameter(const QString& status, QLineEdit* box, const QScrollBar* bar);

    QGroupBox* Frame1 = nullptr; // "Параметры маятника"
    QLineEdit* Ugol = nullptr;  // φ0, degrees
    QLineEdit* Dlina = nullptr; // L, cm
    QLineEdit* Text5 = nullptr; // b, kg/s
    QScrollBar* HScroll1 = nullptr; // sets φ0
    QScrollBar* HScroll2 = nullptr; // sets L
    QScrollBar* HScroll3 = nullptr; // sets b, in tenths
};
