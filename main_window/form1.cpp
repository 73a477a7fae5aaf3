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
#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QShortcutEvent>
#include <QStyleOption>
#include <QTimer>

using forms::place;
using forms::placeLabel;
using forms::twipSize;

namespace {

const QString LoadedText = QStringLiteral("Задайте параметры маятника и нажмите кнопку СТАРТ");
const QString RunningText = QStringLiteral("Процесс колебания маятника...");
const QString PausedText = QStringLiteral("Процесс колебания маятника остановлен");
const QString StoppedText = QStringLiteral("Процесс колебания маятника завершен");

constexpr int TickInterval = 16; // ms, about one frame of a 60 Hz display

// The graph boxes take clicks anywhere in their rectangles and report those
// rectangles to screen readers; the style alone would shrink both to the
// indicator and caption.
class WholeRectCheckStyle final : public QProxyStyle {
public:
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override
    {
        if (element == SE_CheckBoxClickRect)
            return option->rect;
        return QProxyStyle::subElementRect(element, option, widget);
    }
};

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
    place(FlatBar1, QStringLiteral("FlatBar1"), 120, 120, 2412, 576);

    // Built in this order, which is the order of the tab chain and of the
    // accessibility tree.
    scene_ = std::make_unique<Scene>(client);
    panel_ = std::make_unique<ParameterPanel>(client);
    connect(panel_.get(), &ParameterPanel::shapeChanged, this, &Form1::takeShape);
    connect(panel_.get(), &ParameterPanel::resistanceChanged, this, &Form1::setStatus);
    energy_ = std::make_unique<EnergyPanel>(client);
    readouts_ = std::make_unique<ReadoutPanel>(client);

    Start = new QPushButton(QStringLiteral("&Старт"), client);
    place(Start, QStringLiteral("Start"), 5640, 3000, 1332, 492);
    Start->setDefault(true);
    connect(Start, &QPushButton::clicked, this, &Form1::Start_Click);

    graphs_ = std::make_unique<GraphPanel>(client);

    Pause = new QPushButton(QStringLiteral("Пауза"), client);
    place(Pause, QStringLiteral("Pause"), 5640, 3600, 1332, 372);
    Pause->setAutoDefault(true); // Enter presses the button that has the focus
    Pause->setEnabled(false);
    connect(Pause, &QPushButton::clicked, this, &Form1::Pause_Click);

    buildGraphChoice();

    StatusBar1 = new forms::StatusBar(client);
    place(StatusBar1, QStringLiteral("StatusBar1"), 0, 5616, 7092, 312);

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

    tools_ = std::make_unique<tools::ToolCommands>(platform_, this, *FlatBar1);
    connect(FlatBar1, &forms::FlatBar::buttonClicked, this, [this](int index) { tools_->FlatBar1_Click(index); });

    Start->setFocus();
}

void Form1::buildGraphChoice()
{
    auto* Frame3 = new QGroupBox(QStringLiteral("Графики"), centralWidget());
    place(Frame3, QStringLiteral("Frame3"), 5640, 4200, 1332, 1332);

    gr1 = new QCheckBox(forms::Phi, Frame3);
    place(gr1, QStringLiteral("gr1"), 240, 240, 492, 372);
    gr1->setFont(forms::font(QStringLiteral("Arial"), 10.2, forms::Bold));
    gr1->setAccessibleName(QStringLiteral("φ(t)"));

    Label34 = placeLabel(Frame3, QStringLiteral("Label34"), QStringLiteral("(t)"), 720, 330, 0, 0,
                         forms::font(QStringLiteral("Arial"), 10.2, forms::Bold));
    Label34->setBuddy(gr1);

    gr2 = new QCheckBox(QStringLiteral("v (t)"), Frame3);
    place(gr2, QStringLiteral("gr2"), 240, 840, 732, 252);
    gr2->setFont(forms::font(QStringLiteral("Arial"), 10.2, forms::Bold));

    auto* wholeRect = new WholeRectCheckStyle;
    wholeRect->setParent(Frame3);
    gr1->setStyle(wholeRect);
    gr2->setStyle(wholeRect);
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
    mnuStart = addItem(file, QStringLiteral("mnuStart"), QStringLiteral("&Старт"), &Form1::mnuStart_Click);
    mnuPause = addItem(file, QStringLiteral("mnuPause"), QStringLiteral("&Пауза"), &Form1::mnuPause_Click);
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
    FlatBar1->beginSetup();
    FlatBar1->attachToWindow();
    const qintptr host = FlatBar1->hostHandle();
    FlatBar1->finishSetup(host, QStringLiteral(" "), 0, 160);

    setStatus(LoadedText);
    mnuPause->setEnabled(false);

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
    Start->setText(QStringLiteral("Стоп"));
    mnuPause->setEnabled(true);
    Pause->setEnabled(true);
    setStatus(RunningText);
    setRunControlsEnabled(false);
    mnuStart->setText(QStringLiteral("&Стоп"));
    tickOnlyWhileRunning();
}

void Form1::stopRun()
{
    parameters_ = panel_->read();
    graphs_->clear();
    ResetScene();
    setRunControlsEnabled(true);
    Start->setText(QStringLiteral("Старт"));
    Pause->setEnabled(false);
    mnuPause->setEnabled(false);
    // As a continue does: the Pause captions come back.
    Pause->setText(QStringLiteral("Пауза"));
    mnuPause->setText(QStringLiteral("&Пауза"));
    setStatus(RunningText);
    clock_.stop();
    mnuStart->setText(QStringLiteral("&Старт"));
    setStatus(StoppedText);
    readouts_->clear();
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

void Form1::mnuExit_Click()
{
    platform_.exit.exitNow(0);
}

void Form1::Pause_Click()
{
    if (clock_.paused()) {
        clock_.resume(time_.now());
        Pause->setText(QStringLiteral("Пауза"));
        mnuPause->setText(QStringLiteral("&Пауза"));
        setStatus(RunningText);
        tickOnlyWhileRunning();
        return;
    }
    clock_.pause(time_.now());
    Pause->setText(QStringLiteral("Продолжить"));
    mnuPause->setText(QStringLiteral("&Продолжить"));
    setStatus(PausedText);
    tickOnlyWhileRunning();
}

void Form1::Timer1_Timer()
{
    if (!clock_.ticking())
        return;
    const PictureBox::HeldChanges oneRepaintEach{scene_->picture(), graphs_->picture(), energy_->picture()};
    shown_ = swing::at(parameters_, clock_.tick(time_.now()));
    readouts_->show(shown_);
    scene_->show(shown_.bob);
    graphs_->show(shown_, gr1->isChecked(), gr2->isChecked());
    if (clock_.overLimit())
        Start_Click(); // the stop puts the swing back at rest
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

void Form1::setRunControlsEnabled(bool enabled)
{
    panel_->setEnabled(enabled);
    for (QWidget* control : std::initializer_list<QWidget*>{gr1, gr2, Label34})
        control->setEnabled(enabled);
}
