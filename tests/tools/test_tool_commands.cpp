/*
 * Drives tools::ToolCommands against a FakePlatform that records folder changes, opened help
 * files, started programs and messages. Toolbar commands enter through FlatBar1_Click with an
 * index and menu commands through their own handlers; run picks between the two from a table's
 * text. The exercise and About windows are real top-level widgets, counted by type, so cleanup has
 * to remove them before the next test counts again. The last test starts from Form1 and checks
 * that its buttons and menu actions reach the same commands.
 */
#include "exercise/question.h"
#include "main_window/form1.h"
#include "platform/testing/fake_platform.h"
#include "tools/frm_about.h"
#include "tools/tool_commands.h"
#include "forms/flat_bar.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>

#include "tests/window_support.h"

using testing_support::deleteTopLevelWindows;
using testing_support::settleDeletes;
#include <QToolButton>

using platform::testing::FakePlatform;

namespace {

// No test sets this folder on the fake, so it must agree with the program folder that FakePlatform
// reports by itself.
const QString ProgramFolder = QStringLiteral("/opt/telvaro");

// Lists the started programs, adding an entry after any that did not start with NormalFocus. A
// start of CALC.EXE with style 2 gives {"CALC.EXE", "style 2"}, so comparing with bare names
// checks the window style too.
QStringList startedPrograms(const FakePlatform& fake)
{
    QStringList names;
    for (const auto& started : fake.programs.started) {
        names << started.program;
        if (started.windowStyle != platform::NormalFocus)
            names << QStringLiteral("style %1").arg(started.windowStyle);
    }
    return names;
}

template <typename Window>
int openWindows()
{
    int count = 0;
    // topLevelWidgets also returns hidden windows, so one that was closed but not yet deleted
    // still counts. The cast accepts classes derived from Window as well.
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<Window*>(widget) != nullptr;
    return count;
}

} // namespace

// Runs a menu command by its name; a number is a toolbar button index.
void run(tools::ToolCommands& commands, const QString& command)
{
    bool isIndex = false;
    // For text that is no number toInt returns 0, which is also a valid index, so only the flag
    // can decide. "-1" parses as a number and goes to the toolbar.
    const int index = command.toInt(&isIndex);
    if (isIndex)
        commands.FlatBar1_Click(index);
    else if (command == "mnuCalc")
        commands.mnuCalc_Click();
    else if (command == "mnuNotebk")
        commands.mnuNotebk_Click();
    else if (command == "mnuContent")
        commands.mnuContent_Click();
    else if (command == "mnuAbout")
        commands.mnuAbout_Click();
    else
        qFatal("unknown command %s", qPrintable(command));
}

class ToolCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void toolbarDispatch_data();
    void toolbarDispatch();
    void menuCommands_data();
    void menuCommands();
    void toolbarAndMenuTakeDifferentPaths();
    void failureMessages_data();
    void failureMessages();
    void pageStartsNoProgram();
    void pageMessages_data();
    void pageMessages();
    void oneExerciseWindowAtATime();
    void oneAboutWindowAtATime();
    void mainWindowWiring();
};

void ToolCommandsTest::cleanup()
{
    // Qt Test calls this after each test function and after each row of its data, also when a
    // check failed and the function returned early.
    deleteTopLevelWindows();
}

void ToolCommandsTest::toolbarDispatch_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("helpOpened");
    QTest::addColumn<QStringList>("started");
    QTest::addColumn<int>("exerciseWindows");

    const QStringList none;
    QTest::newRow("0 explanation") << 0 << QStringList{ProgramFolder + "/TELVARO.HLP"} << none << 0;
    QTest::newRow("1 exercise") << 1 << none << none << 1;
    QTest::newRow("2 calculator") << 2 << none << QStringList{"CALC.EXE"} << 0;
    QTest::newRow("3 text editor") << 3 << none << QStringList{"NOTEPAD.EXE"} << 0;
    // Index 4 lies beyond the toolbar's four buttons, yet the handler answers it. Here it can only
    // be reached by calling FlatBar1_Click directly.
    QTest::newRow("4 program help") << 4 << QStringList{ProgramFolder + "/HELP.HLP"} << none << 0;
    // The indices on either side of the handled range must do nothing beyond the change of folder
    // that each index causes.
    QTest::newRow("-1 nothing") << -1 << none << none << 0;
    QTest::newRow("5 nothing") << 5 << none << none << 0;
    QTest::newRow("32767 nothing") << 32767 << none << none << 0;
}

void ToolCommandsTest::toolbarDispatch()
{
    QFETCH(int, index);
    QFETCH(QStringList, helpOpened);
    QFETCH(QStringList, started);
    QFETCH(int, exerciseWindows);

    FakePlatform fake;
    tools::ToolCommands commands(fake.platform(), nullptr);
    commands.FlatBar1_Click(index);

    // Every index goes to the program's folder first; the help path shows it was current by then.
    QCOMPARE(fake.files.folderChanges, QStringList{ProgramFolder});
    // The change of drive is handed the whole folder path, not just a drive letter.
    QCOMPARE(fake.files.driveChanges, QStringList{ProgramFolder});
    QCOMPARE(fake.files.currentFolder(), ProgramFolder);
    QCOMPARE(fake.help.opened, helpOpened);
    QCOMPARE(startedPrograms(fake), started);
    QCOMPARE(openWindows<Question>(), exerciseWindows);
    // The accessor and the count must agree: a window that exists but is not remembered, or the
    // reverse, fails here.
    QCOMPARE(commands.exerciseWindow() != nullptr, exerciseWindows == 1);
    QCOMPARE(openWindows<frmAbout>(), 0);
    QVERIFY(fake.messages.shown.empty());
}

void ToolCommandsTest::menuCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("folderChanges");
    QTest::addColumn<QStringList>("helpOpened");
    QTest::addColumn<QStringList>("started");
    QTest::addColumn<int>("aboutWindows");

    const QStringList none;
    // The list serves for both folder and drive changes, since each of these commands makes one of
    // each with the same path.
    const QStringList folder{ProgramFolder};
    QTest::newRow("calculator") << "mnuCalc" << folder << none << QStringList{"CALC.EXE"} << 0;
    QTest::newRow("text editor") << "mnuNotebk" << folder << none << QStringList{"NOTEPAD.EXE"} << 0;
    QTest::newRow("contents opens HELP.HLP")
        << "mnuContent" << folder << QStringList{ProgramFolder + "/HELP.HLP"} << none << 0;
    // About is the one menu command here that opens no file and starts no program, and it leaves
    // the current folder alone.
    QTest::newRow("about") << "mnuAbout" << none << none << none << 1;
}

void ToolCommandsTest::menuCommands()
{
    QFETCH(QString, command);
    QFETCH(QStringList, folderChanges);
    QFETCH(QStringList, helpOpened);
    QFETCH(QStringList, started);
    QFETCH(int, aboutWindows);

    FakePlatform fake;
    tools::ToolCommands commands(fake.platform(), nullptr);
    run(commands, command);

    QCOMPARE(fake.files.folderChanges, folderChanges);
    QCOMPARE(fake.files.driveChanges, folderChanges);
    QCOMPARE(fake.help.opened, helpOpened);
    QCOMPARE(startedPrograms(fake), started);
    QCOMPARE(openWindows<frmAbout>(), aboutWindows);
    QCOMPARE(openWindows<Question>(), 0);
    QVERIFY(fake.messages.shown.empty());
}

// The toolbar opens every name through its file opening, the Tools menu
// starts programs: a help name goes to the help viewer only from the toolbar,
// and both paths start the programs with a normal window that has the focus.
void ToolCommandsTest::toolbarAndMenuTakeDifferentPaths()
{
    FakePlatform fake;
    tools::ToolCommands commands(fake.platform(), nullptr);

    commands.FlatBar1_Click(2);
    commands.FlatBar1_Click(3);
    commands.FlatBar1_Click(0);
    commands.FlatBar1_Click(4);
    // The two help names sent between the checks must not appear among the started programs, and
    // the programs must not appear among the opened help files.
    QCOMPARE(startedPrograms(fake), (QStringList{"CALC.EXE", "NOTEPAD.EXE"}));
    QCOMPARE(fake.help.opened, (QStringList{ProgramFolder + "/TELVARO.HLP", ProgramFolder + "/HELP.HLP"}));

    commands.mnuCalc_Click();
    commands.mnuNotebk_Click();
    QCOMPARE(startedPrograms(fake), (QStringList{"CALC.EXE", "NOTEPAD.EXE", "CALC.EXE", "NOTEPAD.EXE"}));
    // The menu commands add two programs but no help file, so the count stays at the two opened
    // from the toolbar.
    QCOMPARE(fake.help.opened.size(), 2);
}

void ToolCommandsTest::failureMessages_data()
{
    QTest::addColumn<QString>("command");
    // Chooses the one service that fails: help when true, programs when false.
    QTest::addColumn<bool>("helpFails");
    QTest::addColumn<bool>("standIns"); // the desktop stands in for the system's programs, as on Linux
    QTest::addColumn<QString>("text");

    QTest::newRow("explanation missing")
        << "0" << true << false << "Не удалось открыть файл справки «TELVARO.HLP». Он должен лежать в папке программы.";
    QTest::newRow("program help missing")
        << "4" << true << false << "Не удалось открыть файл справки «HELP.HLP». Он должен лежать в папке программы.";
    QTest::newRow("contents, help missing") << "mnuContent" << true << false
                                            << "Не удалось открыть файл справки «HELP.HLP». Он должен лежать в папке программы.";
    // Windows: the system's own program, by its name.
    QTest::newRow("toolbar calculator")
        << "2" << false << false << "Не удалось запустить программу «CALC.EXE»: на компьютере не найден калькулятор.";
    QTest::newRow("toolbar text editor")
        << "3" << false << false
        << "Не удалось запустить программу «NOTEPAD.EXE»: на компьютере не найден текстовый редактор.";
    QTest::newRow("menu calculator")
        << "mnuCalc" << false << false << "Не удалось запустить программу «CALC.EXE»: на компьютере не найден калькулятор.";
    QTest::newRow("menu text editor")
        << "mnuNotebk" << false << false
        << "Не удалось запустить программу «NOTEPAD.EXE»: на компьютере не найден текстовый редактор.";
    // Linux: the kind of program and the desktop programs searched for, no Windows name.
    QTest::newRow("toolbar calculator, stand-ins")
        << "2" << false << true << "Не удалось запустить калькулятор. Нужна одна из программ: kcalc, xcalc.";
    QTest::newRow("menu text editor, stand-ins")
        << "mnuNotebk" << false << true << "Не удалось запустить текстовый редактор. Нужна одна из программ: kate.";
}

void ToolCommandsTest::failureMessages()
{
    QFETCH(QString, command);
    QFETCH(bool, helpFails);
    QFETCH(bool, standIns);
    QFETCH(QString, text);

    FakePlatform fake;
    if (standIns) {
        fake.programs.standInsByName.insert(QStringLiteral("CALC.EXE"), {QStringLiteral("kcalc"), QStringLiteral("xcalc")});
        fake.programs.standInsByName.insert(QStringLiteral("NOTEPAD.EXE"), {QStringLiteral("kate")});
    }
    // Only the service the command needs fails; the other would still succeed.
    (helpFails ? fake.help.succeeds : fake.programs.succeeds) = false;
    // Made after the fake is set up; the later changes to the same fake still take effect, because
    // the commands work through its services.
    tools::ToolCommands commands(fake.platform(), nullptr);
    run(commands, command);

    // The count comes first because a failing QCOMPARE returns, which keeps the lines below from
    // indexing an empty list.
    QCOMPARE(fake.messages.shown.size(), std::size_t(1));
    QCOMPARE(fake.messages.shown[0].text, text);
    QCOMPARE(fake.messages.shown[0].title, QString()); // the application title shows
    QCOMPARE(fake.messages.shown[0].style, int(platform::ExclamationIcon));

    // Nothing to open, nothing to report: the exercise and an unused index stay silent.
    fake.messages.shown.clear();
    // Both services now fail, so an attempt to open or start anything would leave a message.
    // Silence therefore means that nothing was attempted.
    fake.help.succeeds = fake.programs.succeeds = false;
    commands.FlatBar1_Click(1);
    commands.FlatBar1_Click(-1);
    commands.FlatBar1_Click(5);
    QVERIFY(fake.messages.shown.empty());
}

// Where the system starts no program at all (a browser's page), the message
// says so and what to do; a missing help file keeps its own.
void ToolCommandsTest::pageStartsNoProgram()
{
    FakePlatform fake;
    fake.programs.succeeds = fake.help.succeeds = false;
    // This flag, not the failure itself, selects the browser wording: with succeeds false alone
    // the text is the one that failureMessages expects.
    fake.programs.startsAny = false;
    // Stand-ins would not be named where nothing can be started.
    fake.programs.standInsByName.insert(QStringLiteral("CALC.EXE"), {QStringLiteral("kcalc")});
    tools::ToolCommands commands(fake.platform(), nullptr);
    // One failure each from the toolbar, the menu and the help path. Their order fixes which
    // message is found at index 0, 1 and 2 below.
    commands.FlatBar1_Click(2);
    commands.mnuNotebk_Click();
    commands.FlatBar1_Click(0);
    QCOMPARE(fake.messages.shown.size(), std::size_t(3));
    QCOMPARE(fake.messages.shown[0].text,
             QStringLiteral("Не удалось запустить программу «CALC.EXE»: из браузера другие программы не запускаются. "
                            "Откройте калькулятор на своём устройстве."));
    QCOMPARE(fake.messages.shown[1].text,
             QStringLiteral("Не удалось запустить программу «NOTEPAD.EXE»: из браузера другие программы не запускаются. "
                            "Откройте текстовый редактор на своём устройстве."));
    QCOMPARE(fake.messages.shown[2].text,
             QStringLiteral("Не удалось открыть файл справки «TELVARO.HLP». Он должен лежать в папке программы."));
}

void ToolCommandsTest::pageMessages_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("message");
    QTest::newRow("calculator") << "CALC.EXE"
        << "Не удалось запустить программу «CALC.EXE»: из браузера другие программы не запускаются. "
           "Откройте калькулятор на своём устройстве.";
    // The program is recognised without regard to case, while the message repeats the name just as
    // it was given.
    QTest::newRow("editor, in lower case") << "notepad.exe"
        << "Не удалось запустить программу «notepad.exe»: из браузера другие программы не запускаются. "
           "Откройте текстовый редактор на своём устройстве.";
    // Neither the calculator nor the text editor, so the sentence advising what to open on the
    // device is left out. The path is shown whole.
    QTest::newRow("any other") << "C:\\WINDOWS\\MSINFO32.EXE"
        << "Не удалось запустить программу «C:\\WINDOWS\\MSINFO32.EXE»: из браузера другие программы не запускаются.";
}

// The page's wording for each program it cannot start.
void ToolCommandsTest::pageMessages()
{
    QFETCH(QString, program);
    QFETCH(QString, message);
    FakePlatform fake;
    fake.programs.startsAny = false;
    // Calls the message function directly, with no command or window involved. It needs only the
    // name and the programs service, which tells it that nothing can be started.
    QCOMPARE(tools::notStartedMessage(program, fake.programs), message);
}

void ToolCommandsTest::oneExerciseWindowAtATime()
{
    FakePlatform fake;
    tools::ToolCommands commands(fake.platform(), nullptr);

    commands.FlatBar1_Click(1);
    // QPointer turns null when the window is deleted, which lets the checks further down tell a
    // deleted window from one that is merely closed.
    QPointer<Question> first = commands.exerciseWindow();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    // Without a parent it is a window of its own and is not tied to another one's place in the
    // stacking order.
    QVERIFY(first->parentWidget() == nullptr);
    QVERIFY(QTest::qWaitForWindowActive(first));

    // Another window takes the front; the button brings the same exercise back, restored.
    commands.mnuAbout_Click();
    // Waits until About really has the front. Otherwise the exercise might still be active, and
    // its return below would prove nothing.
    QVERIFY(QTest::qWaitForWindowActive(commands.aboutWindow()));
    // Minimised as well as covered, so the click has to restore the window and not only raise it.
    first->showMinimized();
    commands.FlatBar1_Click(1);
    QCOMPARE(commands.exerciseWindow(), first.data());
    QCOMPARE(openWindows<Question>(), 1);
    QVERIFY(!first->isMinimized());
    QVERIFY(QTest::qWaitForWindowActive(first));

    // Closed, it goes away; the next click makes a new one.
    QVERIFY(first->close());
    // A window that deletes itself on closing does so through a deferred delete and outlives
    // close() for a while, so the pointer is checked only after this.
    settleDeletes();
    QVERIFY(first.isNull());
    QVERIFY(commands.exerciseWindow() == nullptr);
    commands.FlatBar1_Click(1);
    QVERIFY(commands.exerciseWindow() != nullptr);
    QCOMPARE(openWindows<Question>(), 1);
    // The three clicks on index 1 each change the folder, even the one that only brings back an
    // open window. The About command adds none.
    QCOMPARE(fake.files.folderChanges.size(), 3);
}

void ToolCommandsTest::oneAboutWindowAtATime()
{
    FakePlatform fake;
    tools::ToolCommands commands(fake.platform(), nullptr);

    commands.mnuAbout_Click();
    QPointer<frmAbout> first = commands.aboutWindow();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QVERIFY(first->parentWidget() == nullptr);

    // Opens the exercise to take the front from About, so the second About command must reactivate
    // the window that is already there.
    commands.FlatBar1_Click(1);
    QVERIFY(QTest::qWaitForWindowActive(commands.exerciseWindow()));
    commands.mnuAbout_Click();
    QCOMPARE(commands.aboutWindow(), first.data());
    // The same pointer alone would not rule out a second, forgotten window; the count does.
    QCOMPARE(openWindows<frmAbout>(), 1);
    QVERIFY(QTest::qWaitForWindowActive(first));

    QVERIFY(first->close());
    settleDeletes();
    // A null pointer shows that the old window is really gone, so the one found after the next
    // command must be new.
    QVERIFY(first.isNull());
    commands.mnuAbout_Click();
    QVERIFY(commands.aboutWindow() != nullptr);
    QCOMPARE(openWindows<frmAbout>(), 1);
}

// The main window's toolbar and menus reach these commands.
void ToolCommandsTest::mainWindowWiring()
{
    FakePlatform fake;
    Form1 window(fake.platform());
    // The bar and the actions are looked up by object name, so renaming one in Form1 breaks this
    // test even if the wiring still works.
    auto* bar = window.findChild<forms::FlatBar*>("FlatBar1");
    QVERIFY(bar);

    QTest::mouseClick(bar->button(0), Qt::LeftButton);
    QTest::mouseClick(bar->button(2), Qt::LeftButton);
    // trigger() fires the action just as choosing it would, without opening the menu on screen.
    window.findChild<QAction*>("mnuContent")->trigger();
    window.findChild<QAction*>("mnuNotebk")->trigger();
    QCOMPARE(fake.help.opened, (QStringList{ProgramFolder + "/TELVARO.HLP", ProgramFolder + "/HELP.HLP"}));
    QCOMPARE(startedPrograms(fake), (QStringList{"CALC.EXE", "NOTEPAD.EXE"}));
    // Two clicks and two menu commands so far, one folder change each. The check stands before the
    // exercise click, which would add a fifth.
    QCOMPARE(fake.files.folderChanges.size(), 4);

    QTest::mouseClick(bar->button(1), Qt::LeftButton);
    QCOMPARE(openWindows<Question>(), 1);
    window.findChild<QAction*>("mnuAbout")->trigger();
    QCOMPARE(openWindows<frmAbout>(), 1);
    // Every service of the fake succeeded, so no command on the way from the main window may have
    // reported a failure.
    QVERIFY(fake.messages.shown.empty());
}

QTEST_MAIN(ToolCommandsTest)
#include "test_tool_commands.moc"
