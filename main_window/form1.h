#pragma once

#include "platform/forward_clock.h"
#include "platform/platform.h"
#include "swing_model/run_clock.h"
#include "swing_model/snapshot.h"

#include <QMainWindow>
#include <memory>

class QAction;
class QPushButton;
class QTimer;
class EnergyPanel;
class GraphPanel;
class ParameterPanel;
class ReadoutPanel;
class Scene;

namespace forms {
class FlatBar;
class StatusBar;
} // namespace forms

namespace tools {
class ToolCommands;
}

// The main window: builds the panels and the run controls, places them from one
// table, wires them, and runs the clock. A tick reads the run time, takes the
// model's snapshot at it and hands that to each panel. Controls carry their
// names as object names, so tests and accessibility clients find them.
class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(platform::Platform platform, QWidget* parent = nullptr);
    ~Form1() override;

    // Run control.
    void Start_Click();
    void Pause_Click();
    // The File menu's items: each performs its button's command, nothing else.
    void mnuStart_Click();
    void mnuPause_Click();
    void Timer1_Timer();

    // What the window runs on and shows now.
    const swing::RunClock& runClock() const { return clock_; }
    const swing::Parameters& parameters() const { return parameters_; }
    const swing::Snapshot& snapshot() const { return shown_; }
    const GraphPanel& graphPanel() const { return *graphs_; }
    // The toolbar's and the Tools and Help menus' commands.
    tools::ToolCommands& commands() { return *tools_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the learner sees of the run: Idle after load, Running, Paused, and
    // Idle after a run.
    enum class RunState { Loaded, Running, Paused, Stopped };

    void buildWindow();
    void buildMenus();
    void placeControls();
    void Form_Load();
    void mnuExit_Click();

    void startRun();
    void stopRun();
    void showRunState(RunState state);
    void ResetScene();
    void showAtRest();
    void takeShape(const QString& status);
    void tickOnlyWhileRunning();
    void setStatus(const QString& text);
    void setSettingsEnabled(bool enabled);

    platform::Platform platform_;
    platform::ForwardClock time_{platform_.clock}; // every reading of a run's time
    swing::RunClock clock_;
    swing::Parameters parameters_; // of the run, or of the next one while idle
    swing::Snapshot shown_;        // what the panels show now

    std::unique_ptr<Scene> scene_;
    std::unique_ptr<ParameterPanel> panel_;
    std::unique_ptr<EnergyPanel> energy_;
    std::unique_ptr<ReadoutPanel> readouts_;
    std::unique_ptr<GraphPanel> graphs_;
    std::unique_ptr<tools::ToolCommands> tools_;

    // Controls, by their names.
    forms::FlatBar* FlatBar1 = nullptr; // the toolbar
    QPushButton* Start = nullptr; // Start/Stop
    QPushButton* Pause = nullptr; // Pause/Continue
    forms::StatusBar* StatusBar1 = nullptr;
    QTimer* Timer1 = nullptr; // the run's tick

    // The two run commands, each shared by its button and its File menu item.
    QAction* mnuStart = nullptr; // Start/Stop
    QAction* mnuPause = nullptr; // Pause/Continue
};
