/*
 * Checks on Wine which program a name leads to, and that the tool commands really start programs,
 * change the folder and open help. The lookup is tested by calling findProgram directly; the other
 * tests click through RealCommands and read the result from child processes, recorded messages,
 * the process's current folder or the open help windows. Before each test the current folder is
 * one holding look-alike programs and PATH begins with a relative entry, so a lookup that trusted
 * either would be caught. Cleanup ends the children, deletes the windows and puts both settings
 * back.
 */
#include "platform/qt/help_viewer.h"
#include "platform/testing/fake_platform.h"
#include "platform/windows/win_programs.h"
#include "platform/windows/windows_backends.h"
#include "tests/window_support.h"
#include "tests/windows/wine_support.h"
#include "tools/tool_commands.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

using platform::testing::FakePlatform;

namespace {

// Asks Windows itself, since the test of folder and drive is about the state of the process. On
// success the returned length leaves out the closing null, so it is the exact number of characters
// to copy.
QString currentFolder()
{
    wchar_t buffer[MAX_PATH];
    const DWORD length = GetCurrentDirectoryW(MAX_PATH, buffer);
    return QString::fromWCharArray(buffer, int(length));
}

// Compares the text of two paths, with slashes made alike and case ignored, so "C:/Tools/A.EXE"
// equals "c:\tools\a.exe". Nothing is resolved on disk: a short name or a trailing slash makes the
// paths differ.
bool sameFile(const QString& a, const QString& b)
{
    return QDir::toNativeSeparators(a).compare(QDir::toNativeSeparators(b), Qt::CaseInsensitive) == 0;
}

// The tool commands over the real program start, folders and help viewer;
// messages recorded.
struct RealCommands {
    // Members are built in the order they are declared: help takes its window type from fake, and
    // commands is given all the others, so fake stays first and commands last.
    FakePlatform fake;
    platform::WindowsProgramStarter programs;
    platform::WindowsFileSystem files;
    platform::HtmlHelpViewer help{fake.windows.secondaryWindowType()};
    QWidget mainWindow;
    tools::ToolCommands commands{
        platform::Platform{fake.clock, fake.messages, programs, files, help, fake.registry, fake.random, fake.exit,
                           fake.windows, fake.build},
        &mainWindow};
};

} // namespace

class WindowsProgramsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void findProgram_data();
    void findProgram();
    void startsOnlyWhatExists_data();
    void startsOnlyWhatExists();
    void commandsChangeFolderAndDrive();
    void helpFilesBesideTheProgram();

private:
    QTemporaryDir planted_;   // the current folder, holding look-alikes
    QTemporaryDir onPath_;    // a folder put on PATH
    QString savedPath_;
    QString savedFolder_;
};

void WindowsProgramsTest::initTestCase()
{
    // Comes before the copying, which needs the Wine system folder. A skip here also keeps the
    // tests themselves from running.
    SKIP_UNLESS_WINE();
    QVERIFY(planted_.isValid() && onPath_.isValid());
    const QString notepad = wine::systemFolder() + QStringLiteral("\\notepad.exe");
    // Programs of the system's names where nobody should look, and one of our own on PATH.
    QVERIFY(QFile::copy(notepad, planted_.filePath(QStringLiteral("CALC.EXE"))));
    // The planted files are copies of a real program, and the scripts below really exist on PATH.
    // An empty answer therefore means that the lookup refused them, not that there was nothing to
    // find.
    QVERIFY(QFile::copy(notepad, planted_.filePath(QStringLiteral("HERE.EXE"))));
    QVERIFY(QFile::copy(notepad, onPath_.filePath(QStringLiteral("TOOL.EXE"))));
    for (const QString& script : {QStringLiteral("RUN.BAT"), QStringLiteral("RUN.CMD")}) {
        QFile file(onPath_.filePath(script));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("@echo off\r\n");
    }
    savedPath_ = qEnvironmentVariable("PATH");
    savedFolder_ = QDir::currentPath();
}

void WindowsProgramsTest::init()
{
    // PATH as Windows has it, with one folder of ours and a relative entry in front.
    qputenv("PATH", (QStringLiteral(".;") + QDir::toNativeSeparators(onPath_.path()) + ';' + savedPath_).toLocal8Bit());
    // The "." at the head of PATH now means this folder too, so HERE.EXE could be reached in two
    // ways and must be found by neither.
    QDir::setCurrent(planted_.path());
}

void WindowsProgramsTest::cleanup()
{
    // A child left running would break the next row of startsOnlyWhatExists, which begins by
    // expecting none; a window left open would upset the counts of top-level and help windows.
    wine::endChildren();
    testing_support::deleteTopLevelWindows();
    qputenv("PATH", savedPath_.toLocal8Bit());
    // Windows will not remove a folder that is some process's current one, so this also lets the
    // temporary folder be deleted at the end.
    QDir::setCurrent(savedFolder_);
}

void WindowsProgramsTest::findProgram_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("found"); // "system", "path", an absolute path, or empty

    QTest::newRow("text editor in the system folder") << "NOTEPAD.EXE" << "system";
    QTest::newRow("lower case, no extension") << "notepad" << "system";
    QTest::newRow("calculator: Wine has none, the current folder's is ignored") << "CALC.EXE" << "";
    QTest::newRow("a program only in the current folder") << "HERE.EXE" << "";
    QTest::newRow("a program in a PATH folder") << "TOOL.EXE" << "path";
    QTest::newRow("a batch file is no program") << "RUN.BAT" << "";
    QTest::newRow("a command script is no program") << "RUN.CMD" << "";
    // "@system" stands for the system folder, whose path is known at run time; findProgram() puts
    // it into both columns.
    QTest::newRow("full path of a program") << "@system\\notepad.exe" << "@system\\notepad.exe";
    QTest::newRow("full path of nothing") << "C:\\Nowhere\\NOTEPAD.EXE" << "";
    QTest::newRow("quotes around a name") << "\"NOTEPAD.EXE\"" << "";
    // The whole string is taken as one program name: it is not split into a program and its
    // arguments, just as the quotes in the row above are not stripped.
    QTest::newRow("a name with an argument") << "NOTEPAD.EXE C:\\boot.ini" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blank") << "   " << "";
}

void WindowsProgramsTest::findProgram()
{
    QFETCH(QString, name);
    QFETCH(QString, found);

    name.replace(QStringLiteral("@system"), wine::systemFolder());
    found.replace(QStringLiteral("@system"), wine::systemFolder());
    // The short words stand for one file each, "system" for notepad.exe and "path" for TOOL.EXE. A
    // row that expects another program has to spell out its path.
    if (found == QLatin1String("system"))
        found = wine::systemFolder() + QStringLiteral("\\notepad.exe");
    else if (found == QLatin1String("path"))
        found = QDir::toNativeSeparators(onPath_.filePath(QStringLiteral("TOOL.EXE")));

    const QString got = QString::fromStdWString(platform::win::findProgram(name.toStdWString()));
    if (found.isEmpty())
        QCOMPARE(got, QString());
    else
        QVERIFY2(sameFile(got, found), qPrintable(got));
}

// The Tools menu and the toolbar start the text editor for real; the calculator,
// which Wine lacks, ends in one message and nothing else.
void WindowsProgramsTest::startsOnlyWhatExists_data()
{
    QTest::addColumn<int>("command"); // a toolbar index, or -1 and -2 for the menu items
    QTest::addColumn<QStringList>("started");
    QTest::addColumn<int>("messages");

    QTest::newRow("menu, text editor") << -2 << QStringList{"NOTEPAD.EXE"} << 0;
    QTest::newRow("toolbar, text editor") << 3 << QStringList{"NOTEPAD.EXE"} << 0;
    QTest::newRow("menu, calculator") << -1 << QStringList{} << 1;
    QTest::newRow("toolbar, calculator") << 2 << QStringList{} << 1;
}

void WindowsProgramsTest::startsOnlyWhatExists()
{
    QFETCH(int, command);
    QFETCH(QStringList, started);
    QFETCH(int, messages);

    RealCommands real;
    QCOMPARE(wine::childNames(), QStringList{});
    switch (command) {
    case -1: real.commands.mnuCalc_Click(); break;
    case -2: real.commands.mnuNotebk_Click(); break;
    default: real.commands.FlatBar1_Click(command); break;
    }
    // A process takes time to appear among the children, so the list is polled for up to ten
    // seconds instead of being read once.
    QTRY_COMPARE_WITH_TIMEOUT(wine::childNames(), started, 10000);
    QCOMPARE(int(real.fake.messages.shown.size()), messages);
    // Reading the first message is sound because the count was compared just before, and a failed
    // comparison leaves the function.
    if (messages)
        QCOMPARE(real.fake.messages.shown[0].style, int(platform::ExclamationIcon));
    QVERIFY(QApplication::topLevelWidgets().size() <= 1); // only our stand-in main window
}

// From a folder on another drive, any command goes to the program's folder and drive.
void WindowsProgramsTest::commandsChangeFolderAndDrive()
{
    const QString program = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    const QString system = wine::systemFolder();
    // Windows keeps a drive as well as a folder, and changing the folder alone would pass
    // unnoticed if both lay on one drive. The first two characters, such as "C:", are the drive.
    QVERIFY2(program.left(2).compare(system.left(2), Qt::CaseInsensitive) != 0,
             "the program must lie on another drive than the system");
    QVERIFY(SetCurrentDirectoryW(reinterpret_cast<const wchar_t*>(system.utf16())));

    RealCommands real;
    real.commands.FlatBar1_Click(7); // an index that does nothing else
    QVERIFY2(sameFile(currentFolder(), program), qPrintable(currentFolder()));
    QCOMPARE(currentFolder().left(2).toUpper(), program.left(2).toUpper());
}

// The help files are found beside the program, whatever the folder was.
void WindowsProgramsTest::helpFilesBesideTheProgram()
{
    QDir::setCurrent(wine::systemFolder());
    RealCommands real;
    real.commands.FlatBar1_Click(0);
    real.commands.mnuContent_Click();
    QCOMPARE(int(real.fake.messages.shown.size()), 0);
    int helpWindows = 0;
    // The product is a bool, so each visible help window adds 1 and other widgets 0. The toolbar's
    // first button and the menu item must have opened one window apiece to reach 2.
    for (QWidget* widget : QApplication::topLevelWidgets())
        helpWindows += qobject_cast<platform::HelpWindow*>(widget) && widget->isVisible();
    QCOMPARE(helpWindows, 2);
}

QTEST_MAIN(WindowsProgramsTest)
#include "test_windows_programs.moc"
