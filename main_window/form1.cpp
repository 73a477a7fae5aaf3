#include "main_window/form1.h"

#include "forms/layout_kit.h"
#include "forms/locale_numbers.h"
#include "forms/status_bar.h"
#include "main_window/picture_box.h"
#include "platform/window_type.h"
#include "swing_model/swing_laws.h"
#include "tools/tool_commands.h"
#include "tools/toolbar.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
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

    buildScene();
    buildParameterPanel();
    buildEnergyPanel();
    buildReadoutPanel();

    Start = new QPushButton(QStringLiteral("&Старт"), client);
    place(Start, QStringLiteral("Start"), 5640, 3000, 1332, 492);
    Start->setDefault(true);
    connect(Start, &QPushButton::clicked, this, &Form1::Start_Click);

    buildGraphPanel();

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
        platform::runPacedTick(this, [this] { Timer1_Timer(); });
    });

    tools_ = std::make_unique<tools::ToolCommands>(platform_, this, *FlatBar1);
    connect(FlatBar1, &forms::FlatBar::buttonClicked, this, &Form1::FlatBar1_Click);

    Start->setFocus();
}

void Form1::buildGraphChoice()
{
    Frame3 = new QGroupBox(QStringLiteral("Графики"), centralWidget());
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

    QMenu* file = menuBar()->addMenu(QStringLiteral("&Файл"));
    file->setObjectName(QStringLiteral("mnuFile"));
    mnuStart = addItem(file, QStringLiteral("mnuStart"), QStringLiteral("&Старт"), &Form1::mnuStart_Click);
    mnuPause = addItem(file, QStringLiteral("mnuPause"), QStringLiteral("&Пауза"), &Form1::mnuPause_Click);
    file->addSeparator()->setObjectName(QStringLiteral("mnuSpace1"));
    mnuExit = addItem(file, QStringLiteral("mnuExit"), QStringLiteral("&Выход"), &Form1::mnuExit_Click);

    QMenu* options = menuBar()->addMenu(QStringLiteral("&Инструменты"));
    options->setObjectName(QStringLiteral("mnuOptions"));
    mnuCalc = addItem(options, QStringLiteral("mnuCalc"), QStringLiteral("&Калькулятор"), &Form1::mnuCalc_Click);
    mnuNotebk = addItem(options, QStringLiteral("mnuNotebk"), QStringLiteral("&Блокнот"), &Form1::mnuNotebk_Click);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Справка"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    mnuContent = addItem(help, QStringLiteral("mnuContent"), QStringLiteral("&Вызов справки"),
                         &Form1::mnuContent_Click);
    help->addSeparator()->setObjectName(QStringLiteral("mnuSpace2"));
    mnuAbout = addItem(help, QStringLiteral("mnuAbout"), QStringLiteral("&О программе"), &Form1::mnuAbout_Click);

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
    s_.Pi = swing::Pi;

    FlatBar1->beginSetup();
    FlatBar1->attachToWindow();
    const qintptr host = FlatBar1->hostHandle();
    FlatBar1->finishSetup(host, QStringLiteral(" "), 0, 160);

    setStatus(LoadedText);
    s_.Running = false;
    s_.Paused = false;

    s_.ArrowLen = 400;
    s_.HeadLen = 150;
    s_.HeadDeg = 10;
    swing::computeHeadRad(s_);

    // The boxes take the scroll bars' minimums; no change handler may run here.
    const struct {
        QLineEdit* box;
        QScrollBar* bar;
        int minimum, largeChange, smallChange;
    } rows[] = {{Ugol, HScroll1, 10, 5, 1}, {Dlina, HScroll2, 80, 40, 1}, {Text5, HScroll3, 0, 10, 1}};
    for (const auto& row : rows) {
        row.box->setText(QString::number(row.minimum));
        const QSignalBlocker quiet(row.bar);
        row.bar->setMinimum(row.minimum);
        row.bar->setPageStep(row.largeChange);
        row.bar->setSingleStep(row.smallChange);
    }

    mnuPause->setEnabled(false);

    swing::restAtLoad(s_);
    fullSceneRedraw();

    s_.Phi0 = boxNumber(Ugol);
    takeLength();

    ShowKinetic();
    ShowPotential();
}

void Form1::Start_Click()
{
    s_.StartTime = runClock_.now();
    swing::computeLength(s_, boxNumber(Dlina));
    s_.Phi0 = boxNumber(Ugol);
    s_.Damping = boxNumber(Text5);
    swing::computeAmplitude(s_);

    if (!s_.Running) {
        Start->setText(QStringLiteral("Стоп"));
        mnuPause->setEnabled(true);
        Pause->setEnabled(true);
        setStatus(RunningText);
        setRunControlsEnabled(false);
        s_.Running = true;
        mnuStart->setText(QStringLiteral("&Стоп"));
        tickOnlyWhileRunning();
        return;
    }

    s_.PrevPhiT = 0;
    s_.PrevVelT = 0;
    s_.PrevPhiY = 0;
    s_.PrevVelY = 0;
    takeLength();
    ResetScene();
    setRunControlsEnabled(true);
    Start->setText(QStringLiteral("Старт"));
    Pause->setEnabled(false);
    mnuPause->setEnabled(false);
    s_.Paused = true;
    Pause_Click(); // takes the continue branch: restores the Pause captions
    s_.Running = false;
    mnuStart->setText(QStringLiteral("&Старт"));
    setStatus(StoppedText);
    s_.PauseLen = 0;
    s_.ElapsedT = 0;
    s_.Phi0 = boxNumber(Ugol);
    ShowKinetic();
    ShowPotential();
    ClearGraphs();
    for (QLineEdit* readout : {Text1, Text2, Text3, Text4})
        readout->clear();
    tickOnlyWhileRunning();
}

void Form1::Pause_Click()
{
    if (s_.Paused) {
        s_.PauseEnd = runClock_.now();
        s_.PauseLen = s_.PauseEnd - s_.PauseStart;
        s_.StartTime = s_.StartTime + s_.PauseLen;
        Pause->setText(QStringLiteral("Пауза"));
        mnuPause->setText(QStringLiteral("&Пауза"));
        setStatus(RunningText);
        s_.Paused = false;
        tickOnlyWhileRunning();
        return;
    }
    s_.PauseStart = runClock_.now();
    Pause->setText(QStringLiteral("Продолжить"));
    mnuPause->setText(QStringLiteral("&Продолжить"));
    setStatus(PausedText);
    s_.Paused = true;
    tickOnlyWhileRunning();
}

void Form1::Timer1_Timer()
{
    if (!s_.Running || s_.Paused)
        return;
    const PictureBox::HeldChanges oneRepaintEach{Majatnik, Picture1, Picture2};
    ShowTime();
    ShowPeriod();
    ShowVelocity();
    ShowAngle();
    tickScene();
    if (gr1->isChecked())
        PlotPhi();
    if (gr2->isChecked())
        PlotVelocity();
    if (s_.ElapsedT >= swing::RunLimit)
        Start_Click();
    ShowPotential();
    ShowKinetic();
    // Nothing is drawn on the window itself, so there is no surface of its own to clear.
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

// L from its box, then T, ω and A for it.
void Form1::takeLength()
{
    swing::computeLength(s_, boxNumber(Dlina));
    swing::computePeriod(s_);
    swing::computeOmega(s_);
    swing::computeAmplitude(s_);
}

// A tick does nothing unless a run is in progress and not paused, so the timer
// runs only then: an idle or paused window never wakes up.
void Form1::tickOnlyWhileRunning()
{
    if (!s_.Running || s_.Paused)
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
    for (QWidget* control : std::initializer_list<QWidget*>{HScroll1, HScroll2, HScroll3, gr1, gr2, Label34})
        control->setEnabled(enabled);
}

void Form1::fullSceneRedraw()
{
    tickScene();
    DrawStartLine();
}

void Form1::tickScene()
{
    DrawString();
    DrawBall();
    DrawGravity();
    DrawTension();
    PlaceTLabel();
    PlaceMgLabel();
}

double Form1::boxNumber(const QLineEdit* box) const
{
    return forms::localeNumber(box->text());
}

void Form1::showReadout(QLineEdit* box, double value, swing::ReadoutMode mode)
{
    const QString text = forms::localeReadout(value, mode);
    if (box->text() != text) // an unchanged readout costs no repaint
        box->setText(text);
}
