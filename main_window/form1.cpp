#include "main_window/form1.h"

#include "forms/layout_kit.h"
#include "forms/status_bar.h"
#include "main_window/energy_panel.h"
#include "main_window/graph_panel.h"
#include "main_window/parameter_panel.h"
#include "main_window/picture_box.h"
#include "main_window/readout_panel.h"
#include "main_window/scene.h"
#include "tools/tool_commands.h"
#include "tools/toolbar.h"

#include <QAction>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcutEvent>
#include <QTimer>

#include <iterator>

using forms::place;
using forms::twipSize;

namespace {

const QString LoadedText = QStringLiteral("Задайте параметры маятника и нажмите кнопку СТАРТ");
const QString RunningText = QStringLiteral("Процесс колебания маятника...");
const QString PausedText = QStringLiteral("Процесс колебания маятника остановлен");
const QString StoppedText = QStringLiteral("Процесс колебания маятника завершен");

constexpr int TickInterval = 16; // ms, about one frame of a 60 Hz display

// What each run state shows: the captions of the run commands' buttons and
// menu items, whether Pause/Continue can be used, whether the parameters and
// the graph choice can be changed, and the status text. Once a run has been
// started, the Start button's captions carry no access key: Alt+С is then the
// Help menu's alone.
struct RunLook {
    QString start, startItem;
    QString pause, pauseItem;
    bool pausable;
    bool settable;
    QString status;
};
// In the order of Form1::RunState.
const RunLook RunLooks[] = {
    // Idle after load
    {QStringLiteral("&Старт"), QStringLiteral("&Старт"), QStringLiteral("Пауза"), QStringLiteral("&Пауза"), false,
     true, LoadedText},
    // Running
    {QStringLiteral("Стоп"), QStringLiteral("&Стоп"), QStringLiteral("Пауза"), QStringLiteral("&Пауза"), true, false,
     RunningText},
    // Paused
    {QStringLiteral("Стоп"), QStringLiteral("&Стоп"), QStringLiteral("Продолжить"), QStringLiteral("&Продолжить"),
     true, false, PausedText},
    // Idle after a run
    {QStringLiteral("Старт"), QStringLiteral("&Старт"), QStringLiteral("Пауза"), QStringLiteral("&Пауза"), false,
     true, StoppedText},
};

// A button that shares a command's action with its menu item: it is enabled
// exactly while the action is.
void performs(QPushButton* button, QAction* action)
{
    QObject::connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
    button->setEnabled(action->isEnabled());
}

} // namespace

Form1::Form1(platform::Platform platform, QWidget* parent)
    : QMainWindow(parent), platform_(platform)
{
    buildWindow();
    buildMenus();
    Form_Load();
}

Form1::~Form1() = default;

void Form1::buildWindow()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Телваро"));
    setWindowIcon(QIcon(QStringLiteral(":/images/telvaro.png")));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(forms::formFont());

    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    grey.setColor(QPalette::Button, QColor(0xC0, 0xC0, 0xC0));
    // Locked controls stay readable in dark grey on the grey face.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        grey.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    setPalette(grey);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setAutoFillBackground(true);
    client->setFixedSize(twipSize(7092, 5928));
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    FlatBar1 = new tools::Toolbar(client);

    // The run commands, each performed by its button and its menu item.
    mnuStart = new QAction(this);
    mnuStart->setObjectName(QStringLiteral("mnuStart"));
    connect(mnuStart, &QAction::triggered, this, &Form1::mnuStart_Click);
    mnuPause = new QAction(this);
    mnuPause->setObjectName(QStringLiteral("mnuPause"));
    connect(mnuPause, &QAction::triggered, this, &Form1::mnuPause_Click);

    // Built in this order, which is the order of the tab chain and of the
    // accessibility tree.
    scene_ = std::make_unique<Scene>(client);
    panel_ = std::make_unique<ParameterPanel>(client);
    connect(panel_.get(), &ParameterPanel::shapeChanged, this, &Form1::takeShape);
    connect(panel_.get(), &ParameterPanel::resistanceChanged, this, &Form1::setStatus);
    energy_ = std::make_unique<EnergyPanel>(client);
    readouts_ = std::make_unique<ReadoutPanel>(client);

    Start = new QPushButton(client);
    Start->setDefault(true);
    connect(Start, &QPushButton::clicked, this, &Form1::Start_Click);
    performs(Start, mnuStart);

    graphs_ = std::make_unique<GraphPanel>(client);

    Pause = new QPushButton(client);
    Pause->setAutoDefault(true); // Enter presses the button that has the focus
    connect(Pause, &QPushButton::clicked, this, &Form1::Pause_Click);
    performs(Pause, mnuPause);

    graphs_->addChoice(client);

    StatusBar1 = new forms::StatusBar(client);

    placeControls();

    // Line20: a short mark at the client area's top-left corner.
    auto* line20 = new QWidget(client);
    line20->setObjectName(QStringLiteral("Line20"));
    line20->setGeometry(0, 0, 1, forms::px(48) + 1);
    QPalette black = line20->palette();
    black.setColor(QPalette::Window, Qt::black);
    line20->setPalette(black);
    line20->setAutoFillBackground(true);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One tick per display frame. Every value comes from the clock, so the rate
    // changes only the smoothness; a 1 ms timer here would fire a thousand times
    // a second and repaint far more often than any screen shows.
    Timer1->setInterval(TickInterval);
    Timer1->setTimerType(Qt::PreciseTimer);
    // A slow page shows fewer frames instead of painting ticks it cannot show.
    connect(Timer1, &QTimer::timeout, this, [this] {
        platform_.windows.runPacedTick(this, [this] { Timer1_Timer(); });
    });

    // The exercise asks for a run's period to compare with: Start, the period's
    // readout and the other readouts stay in sight where the page is small.
    tools_ = std::make_unique<tools::ToolCommands>(
        platform_, this, QList<const QWidget*>{Start, readouts_->periodBox(), readouts_->frame()});
    connect(FlatBar1, &forms::FlatBar::buttonClicked, this, [this](int index) { tools_->FlatBar1_Click(index); });

    Start->setFocus();
}

// The window's top-level controls at their places on the client area; each
// panel places its own children on itself.
void Form1::placeControls()
{
    const struct {
        QWidget* control;
        const char* name;
        double left, top, width, height; // twips
    } places[] = {
        {FlatBar1, "FlatBar1", 120, 120, 2412, 576},
        {scene_->picture(), "Majatnik", 120, 720, 2412, 2772},
        {panel_->frame(), "Frame1", 2640, 720, 2892, 1572},
        {energy_->picture(), "Picture2", 5640, 840, 1332, 1995},
        {readouts_->frame(), "Frame2", 2640, 2400, 2892, 1092},
        {Start, "Start", 5640, 3000, 1332, 492},
        {graphs_->picture(), "Picture1", 120, 3600, 5420, 1932},
        {Pause, "Pause", 5640, 3600, 1332, 372},
        {graphs_->choice(), "Frame3", 5640, 4200, 1332, 1332},
        {StatusBar1, "StatusBar1", 0, 5616, 7092, 312},
    };
    for (const auto& at : places)
        place(at.control, QString::fromLatin1(at.name), at.left, at.top, at.width, at.height);
}

void Form1::buildMenus()
{
    auto addItem = [this](QMenu* menu, const QString& name, const QString& caption, auto handler) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    tools::ToolCommands& tools = *tools_;

    QMenu* file = menuBar()->addMenu(QStringLiteral("&Файл"));
    file->setObjectName(QStringLiteral("mnuFile"));
    file->addAction(mnuStart);
    file->addAction(mnuPause);
    file->addSeparator()->setObjectName(QStringLiteral("mnuSpace1"));
    addItem(file, QStringLiteral("mnuExit"), QStringLiteral("&Выход"), &Form1::mnuExit_Click);

    QMenu* options = menuBar()->addMenu(QStringLiteral("&Инструменты"));
    options->setObjectName(QStringLiteral("mnuOptions"));
    addItem(options, QStringLiteral("mnuCalc"), QStringLiteral("&Калькулятор"), [&tools] { tools.mnuCalc_Click(); });
    addItem(options, QStringLiteral("mnuNotebk"), QStringLiteral("&Блокнот"), [&tools] { tools.mnuNotebk_Click(); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Справка"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    addItem(help, QStringLiteral("mnuContent"), QStringLiteral("&Вызов справки"),
            [&tools] { tools.mnuContent_Click(); });
    help->addSeparator()->setObjectName(QStringLiteral("mnuSpace2"));
    addItem(help, QStringLiteral("mnuAbout"), QStringLiteral("&О программе"), [&tools] { tools.mnuAbout_Click(); });

    // "&Старт" and "&Справка" share Alt+С; see eventFilter.
    Start->installEventFilter(this);
    menuBar()->installEventFilter(this);
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    // Qt finds a key shared by two access keys ambiguous and only moves the
    // focus. While the Start button carries its access key, the key presses it,
    // as a control's access key on a form does; once the caption has lost it
    // (after the first run), the key is the menu's alone and opens it.
    if (event->type() == QEvent::Shortcut && (watched == Start || watched == menuBar())) {
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        const QKeySequence startKey = QKeySequence::mnemonic(Start->text());
        if (shortcut->isAmbiguous() && !startKey.isEmpty() && shortcut->key() == startKey && Start->isEnabled()
            && Start->isVisible()) {
            Start->animateClick();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Form1::Form_Load()
{
    // The toolbar is set up as it is built; the run commands show the state
    // after load, with its status text.
    showRunState(RunState::Loaded);

    parameters_ = panel_->read();
    showAtRest();
}

void Form1::Start_Click()
{
    if (!clock_.running())
        startRun();
    else
        stopRun();
}

void Form1::startRun()
{
    clock_.start(time_.now());
    parameters_ = panel_->read();
    showRunState(RunState::Running);
    tickOnlyWhileRunning();
}

// Back to Idle from a run or a pause: the scene at rest at the boxes' values,
// no curves, empty readouts; the next start begins again at t = 0.
void Form1::stopRun()
{
    parameters_ = panel_->read();
    graphs_->clear();
    ResetScene();
    clock_.stop();
    showRunState(RunState::Stopped);
    readouts_->clear();
    tickOnlyWhileRunning();
}

void Form1::mnuExit_Click()
{
    platform_.exit.exitNow(0);
}

void Form1::Pause_Click()
{
    if (clock_.paused()) {
        clock_.resume(time_.now());
        showRunState(RunState::Running);
    } else {
        clock_.pause(time_.now());
        showRunState(RunState::Paused);
    }
    tickOnlyWhileRunning();
}

void Form1::mnuStart_Click()
{
    Start_Click();
}

void Form1::mnuPause_Click()
{
    Pause_Click();
}

void Form1::showRunState(RunState state)
{
    static_assert(std::size(RunLooks) == static_cast<std::size_t>(RunState::Stopped) + 1);
    const RunLook& look = RunLooks[static_cast<int>(state)];
    // What comes on comes first, and what goes off last: a focus that leaves a
    // control going off finds the others already on.
    if (look.settable)
        setSettingsEnabled(true);
    mnuPause->setEnabled(look.pausable);
    Start->setText(look.start);
    mnuStart->setText(look.startItem);
    Pause->setText(look.pause);
    mnuPause->setText(look.pauseItem);
    setStatus(look.status);
    if (!look.settable)
        setSettingsEnabled(false);
}

void Form1::Timer1_Timer()
{
    if (!clock_.ticking())
        return;
    const PictureBox::HeldChanges oneRepaintEach{scene_->picture(), graphs_->picture(), energy_->picture()};
    shown_ = swing::at(parameters_, clock_.tick(time_.now()));
    readouts_->show(shown_);
    scene_->show(shown_.bob);
    graphs_->show(shown_);
    // The 17 s limit comes last, once the moment at it has been shown: the
    // stop puts the swing and its energy bars back at rest.
    if (clock_.overLimit())
        stopRun();
    else
        energy_->show(shown_);
    // Nothing is drawn on the window itself, so there is no surface of its own to clear.
}

void Form1::keyPressEvent(QKeyEvent* event)
{
    // A main window has no default button of its own: Enter that no focused
    // button took presses Start.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (Start->isEnabled())
            Start->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// The boxes show the run's φ0 and L again, and the swing rests at them.
void Form1::ResetScene()
{
    panel_->show(parameters_);
    showAtRest();
}

// The swing at rest at the parameters: the scene and the start energies.
void Form1::showAtRest()
{
    shown_ = swing::atRest(parameters_);
    scene_->showAtRest(shown_.bob);
    energy_->show(shown_);
}

// φ0 or L changed: the rest position, the period and the start energy follow;
// the resistance counts from the next start.
void Form1::takeShape(const QString& status)
{
    setStatus(status);
    const double damping = parameters_.Damping;
    parameters_ = panel_->read();
    parameters_.Damping = damping;
    showAtRest();
}

// A tick does nothing unless a run is in progress and not paused, so the timer
// runs only then: an idle or paused window never wakes up.
void Form1::tickOnlyWhileRunning()
{
    if (!clock_.ticking())
        Timer1->stop();
    else if (!Timer1->isActive())
        Timer1->start();
}

void Form1::setStatus(const QString& text)
{
    StatusBar1->setSimpleText(text);
}

// The parameters' scroll bars and the graph choice: locked during a run.
void Form1::setSettingsEnabled(bool enabled)
{
    panel_->setEnabled(enabled);
    graphs_->setChoiceEnabled(enabled);
}
