#pragma once

#include "platform/forward_clock.h"
#include "platform/platform.h"
#include "swing_model/readout_format.h"
#include "swing_model/swing_state.h"

#include <QMainWindow>
#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTimer;
class LabelElement;
class LineElement;
class PictureBox;
class ShapeElement;

namespace forms {
class FlatBar;
class StatusBar;
} // namespace forms

namespace tools {
class ToolCommands;
}

// The main window: builds the controls at their places, wires them to the
// handlers below and owns the swing record. Controls carry their names as
// object names, so tests and accessibility clients find them.
class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(platform::Platform platform, QWidget* parent = nullptr);
    ~Form1() override;

    const swing::SwingState& state() const { return s_; }

    // Run control.
    void Start_Click();
    void Pause_Click();
    void Timer1_Timer();
    void mnuStart_Click();
    void mnuPause_Click();
    void mnuExit_Click();

    // Parameter panel and readouts.
    void HScroll1_Change();
    void HScroll2_Change();
    void HScroll3_Change();
    void ResetScene();
    void ShowTime();
    void ShowPeriod();
    void ShowVelocity();
    void ShowAngle();

    // Scene.
    void DrawString();
    void DrawBall();
    void DrawGravity();
    void DrawTension();
    void PlaceTLabel();
    void PlaceMgLabel();
    void DrawStartLine();

    // Graphs.
    void PlotPhi();
    void PlotVelocity();
    void ClearGraphs();

    // Energy bars.
    void ShowPotential();
    void ShowKinetic();

    // Toolbar, Tools and Help commands.
    void FlatBar1_Click(int index);
    void mnuCalc_Click();
    void mnuNotebk_Click();
    void mnuContent_Click();
    void mnuAbout_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void buildMenus();
    void buildParameterPanel();
    void buildReadoutPanel();
    void buildGraphChoice();
    void buildScene();
    void buildGraphPanel();
    void buildEnergyPanel();
    void Form_Load();

    void takeShapeParameter(const QString& status, QLineEdit* box, const QScrollBar* bar);
    void takeLength();
    void tickOnlyWhileRunning();
    void setStatus(const QString& text);
    void fullSceneRedraw();
    void tickScene();
    void setRunControlsEnabled(bool enabled);
    double boxNumber(const QLineEdit* box) const;
    void showReadout(QLineEdit* box, double value, swing::ReadoutMode mode);

    platform::Platform platform_;
    platform::ForwardClock runClock_{platform_.clock}; // every reading of a run's time
    swing::SwingState s_;

    // Controls, by their names.
    forms::FlatBar* FlatBar1 = nullptr;
    PictureBox* Majatnik = nullptr;
    QGroupBox* Frame1 = nullptr;
    PictureBox* Picture2 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QPushButton* Start = nullptr;
    PictureBox* Picture1 = nullptr;
    QPushButton* Pause = nullptr;
    QGroupBox* Frame3 = nullptr;
    QCheckBox* gr1 = nullptr;
    QLabel* Label34 = nullptr;
    QCheckBox* gr2 = nullptr;
    forms::StatusBar* StatusBar1 = nullptr;
    QTimer* Timer1 = nullptr;

    QLineEdit* Ugol = nullptr;
    QLineEdit* Dlina = nullptr;
    QLineEdit* Text5 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QScrollBar* HScroll2 = nullptr;
    QScrollBar* HScroll3 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;

    // Scene elements that move; the fixed ones belong to their box alone.
    LineElement* LineActive = nullptr;
    ShapeElement* Ball = nullptr;
    LineElement* Line8 = nullptr;
    LineElement* Line2 = nullptr;
    LineElement* Line7 = nullptr;
    LineElement* Line6 = nullptr;
    LineElement* Line3 = nullptr;
    LineElement* Line4 = nullptr;
    LineElement* Line5 = nullptr;
    LabelElement* T = nullptr;
    LabelElement* mg = nullptr;

    // Energy bars and their values.
    ShapeElement* Shape3 = nullptr;
    ShapeElement* Shape5 = nullptr;
    LabelElement* Label53 = nullptr;
    LabelElement* Label54 = nullptr;

    QAction* mnuStart = nullptr;
    QAction* mnuPause = nullptr;
    QAction* mnuExit = nullptr;
    QAction* mnuCalc = nullptr;
    QAction* mnuNotebk = nullptr;
    QAction* mnuContent = nullptr;
    QAction* mnuAbout = nullptr;

    std::unique_ptr<tools::ToolCommands> tools_;
};
