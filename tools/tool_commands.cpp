/*
 * Carries out the toolbar and menu commands: opens help files, starts the calculator and text
 * editor, and shows the exercise and About windows. Toolbar and menu handlers that open a file or
 * program first make the program folder current, since the names they pass carry no path. The
 * toolbar goes through the file opener, while the calculator and editor menu items call the
 * program starter directly. Both routes report failure through the same message box.
 */
#include "tools/tool_commands.h"

#include "exercise/question.h"
#include "tools/frm_about.h"

#include <QWidget>

namespace tools {

namespace {

const QString Explanation = QStringLiteral("TELVARO.HLP");
const QString ProgramHelp = QStringLiteral("HELP.HLP");
const QString Calculator = QStringLiteral("CALC.EXE");
const QString TextEditor = QStringLiteral("NOTEPAD.EXE");

// A window that is already open only comes to the front.
void bringToFront(QWidget* window)
{
    // Clearing only the minimized bit keeps a maximized window maximized when it is restored.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

// Where the system's program is stood in for by desktop programs (on Linux), the
// message names the kind of program and the ones searched for, not the Windows name.
QString notStartedMessage(const QString& program, const platform::ProgramStarter& programs)
{
    // The constants are upper case, so "calc.exe" matches Calculator too; the message still shows
    // the name as it was passed in.
    const QString upper = program.toUpper();
    QString kind;
    if (upper == Calculator)
        kind = QStringLiteral("калькулятор");
    else if (upper == TextEditor)
        kind = QStringLiteral("текстовый редактор");
    if (!programs.startsPrograms()) {
        if (kind.isEmpty())
            return QStringLiteral("Не удалось запустить программу «%1»: из браузера другие программы не запускаются.")
                .arg(program);
        // Passing both values to one arg() call keeps a "%2" inside the program name from being
        // replaced.
        return QStringLiteral("Не удалось запустить программу «%1»: из браузера другие программы не запускаются. "
                              "Откройте %2 на своём устройстве.")
            .arg(program, kind);
    }
    if (kind.isEmpty())
        return QStringLiteral("Не удалось запустить программу «%1».").arg(program);
    const QStringList standIns = programs.standIns(program);
    if (!standIns.isEmpty())
        return QStringLiteral("Не удалось запустить %1. Нужна одна из программ: %2.")
            .arg(kind, standIns.join(QStringLiteral(", ")));
    return QStringLiteral("Не удалось запустить программу «%1»: на компьютере не найден %2.").arg(program, kind);
}

ToolCommands::ToolCommands(platform::Platform platform, QWidget* mainWindow, QList<const QWidget*> keepInSight)
    : platform_(platform), mainWindow_(mainWindow), keepInSight_(std::move(keepInSight)), opener_(platform)
{
}

// QPointer does not own its target, so windows still open are not deleted here.
ToolCommands::~ToolCommands() = default;

Question* ToolCommands::exerciseWindow() const
{
    return question_.data();
}

frmAbout* ToolCommands::aboutWindow() const
{
    return about_.data();
}

void ToolCommands::goToProgramFolder()
{
    const QString folder = platform_.files.programFolder();
    platform_.files.setCurrentFolder(folder);
    platform_.files.setCurrentDrive(folder);
}

void ToolCommands::openFile(const QString& name)
{
    if (!opener_.open(name))
        reportNotOpened(name);
}

void ToolCommands::startProgram(const QString& program)
{
    if (!platform_.programs.start(program, platform::NormalFocus))
        reportNotOpened(program);
}

void ToolCommands::reportNotOpened(const QString& name)
{
    // Help files are told apart by name, so this one method serves both openFile and startProgram.
    const QString text = PlatformFileOpener::isHelpFile(name)
        ? QStringLiteral("Не удалось открыть файл справки «%1». Он должен лежать в папке программы.").arg(name)
        : notStartedMessage(name, platform_.programs);
    platform_.messages.show(mainWindow_, text, QString(), platform::ExclamationIcon);
}

void ToolCommands::FlatBar1_Click(int index)
{
    goToProgramFolder();
    switch (index) {
    case 0: openFile(Explanation); break;
    case 1:
        // QPointer turns null once the window is destroyed, so the next click builds a new one.
        // Placement happens only on creation; later clicks leave the window where the user moved
        // it.
        if (!question_) {
            question_ = new Question(platform_);
            if (mainWindow_)
                platform_.windows.placeSecondaryWindow(question_, mainWindow_, keepInSight_);
        }
        bringToFront(question_);
        break;
    case 2: openFile(Calculator); break;
    case 3: openFile(TextEditor); break;
    case 4: openFile(ProgramHelp); break;
    default: break;
    }
}

void ToolCommands::mnuCalc_Click()
{
    goToProgramFolder();
    startProgram(Calculator);
}

void ToolCommands::mnuNotebk_Click()
{
    goToProgramFolder();
    startProgram(TextEditor);
}

void ToolCommands::mnuContent_Click()
{
    // Index 4 opens ProgramHelp, so the menu item and the toolbar command stay the same.
    FlatBar1_Click(4);
}

void ToolCommands::mnuAbout_Click()
{
    if (!about_)
        about_ = new frmAbout(platform_);
    bringToFront(about_);
}

} // namespace tools
