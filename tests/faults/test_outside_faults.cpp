// Faults of the world outside the program, met through the real desktop
// services: help files that are missing or cannot be read, and a calculator or
// editor that is missing, cannot run or exits at once with an error. Each ends
// in a clear message or a sane window, never a crash or a hang.

#include "main_window/form1.h"
#include "platform/qt/help_viewer.h"
#include "platform/testing/fake_platform.h"
#include "tests/window_support.h"
#include "tools/tool_commands.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#ifndef Q_OS_WIN
#include <cerrno>
#include <sys/stat.h>
#include <sys/wait.h>
#endif

using platform::testing::FakePlatform;
using testing_support::deleteTopLevelWindows;

namespace {

const QString HelpMissing =
    QStringLiteral("Не удалось открыть файл справки «TELVARO.HLP». Он должен лежать в папке программы.");

// A main window whose help viewer and program start are the real ones; the
// program folder is a scratch folder the test fills.
struct World {
    explicit World(const QString& programFolder)
    {
        fake.files.programFolder_ = programFolder;
        window.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
    }

    platform::Platform services()
    {
        platform::Platform p = fake.platform();
        return {p.clock, p.messages, programs, p.files, help, p.registry, p.random, p.exit, p.windows, p.build};
    }

    QStringList messages() const
    {
        QStringList texts;
        for (const auto& shown : fake.messages.shown)
            texts << shown.text;
        return texts;
    }

    // The window still works: a run starts, shows its time and stops.
    void checkStillWorks()
    {
        window.Start_Click();
        fake.clock.advance(1.5);
        window.Timer1_Timer();
        QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("Text1"))->text(), QStringLiteral("1,5"));
        window.Start_Click();
        QVERIFY(!window.runClock().running());
    }

    FakePlatform fake;
    platform::HtmlHelpViewer help{fake.windows.secondaryWindowType()};
    platform::ProgramStarter& programs = fake.system->platform().programs; // the system's own
    Form1 window{services()};
};

int helpWindows()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<platform::HelpWindow*>(widget) != nullptr;
    return count;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Sets PATH for as long as it lives.
class PathSetting {
public:
    explicit PathSetting(const QString& path) : saved_(qgetenv("PATH")) { qputenv("PATH", QFile::encodeName(path)); }
    ~PathSetting() { qputenv("PATH", saved_); }
    PathSetting(const PathSetting&) = delete;
    PathSetting& operator=(const PathSetting&) = delete;

private:
    QByteArray saved_;
};

} // namespace

class OutsideFaultsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void helpFileFaults_data();
    void helpFileFaults();
#ifndef Q_OS_WIN
    void toolFaults_data();
    void toolFaults();
#endif
};

void OutsideFaultsTest::init()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void OutsideFaultsTest::cleanup()
{
    deleteTopLevelWindows();
}

void OutsideFaultsTest::helpFileFaults_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("opens"); // a window shows it; otherwise the message

    QTest::newRow("missing") << "missing" << false;
    QTest::newRow("a folder in its place") << "folder" << false;
    QTest::newRow("not readable") << "locked" << false;
#ifndef Q_OS_WIN
    QTest::newRow("a named pipe in its place") << "pipe" << false; // reading would wait for a writer
    QTest::newRow("a dangling link") << "dangling" << false;
#endif
    QTest::newRow("empty") << "empty" << true;
    QTest::newRow("not text") << "binary" << true;
    QTest::newRow("broken markup") << "broken" << true;
}

void OutsideFaultsTest::helpFileFaults()
{
    QFETCH(QString, kind);
    QFETCH(bool, opens);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("TELVARO.HLP"));
    if (kind == "folder") {
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("TELVARO.HLP")));
    } else if (kind == "locked") {
        QVERIFY(writeFile(path, "<html><body>Маятник</body></html>"));
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
        if (QFile(path).open(QIODevice::ReadOnly))
            QSKIP("this user reads files without read permission (the super-user)");
#ifndef Q_OS_WIN
    } else if (kind == "pipe") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "dangling") {
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("gone.html")), path));
#endif
    } else if (kind == "empty") {
        QVERIFY(writeFile(path, QByteArray()));
    } else if (kind == "binary") {
        QByteArray bytes;
        for (int i = 0; i < 4096; ++i)
            bytes += char((i * 7919) % 256);
        QVERIFY(writeFile(path, bytes));
    } else if (kind == "broken") {
        QVERIFY(writeFile(path, "<html><head><title>Маятник</title><body><h2 id=\"a\">Период<p><a href=\"#"));
    }

    World world(folder.path());
    world.window.commands().FlatBar1_Click(0);
    if (opens) {
        QVERIFY(world.messages().isEmpty());
        platform::HelpWindow* shown = world.help.window(path);
        QVERIFY(shown);
        QVERIFY(shown->isVisible());
        QVERIFY(!shown->windowTitle().isEmpty());
        QVERIFY(QTest::qWaitForWindowExposed(shown));
    } else {
        QCOMPARE(world.messages(), QStringList{HelpMissing});
        QCOMPARE(helpWindows(), 0);
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    world.checkStillWorks();
}

#ifndef Q_OS_WIN
// The Linux stand-ins for CALC.EXE and NOTEPAD.EXE are found on PATH, so a folder
// of scripts decides what the program meets.
void OutsideFaultsTest::toolFaults_data()
{
    QTest::addColumn<QString>("command");   // toolbar index or menu item
    QTest::addColumn<QString>("installed"); // the script under the first name searched, or none
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("message");   // empty: started, nothing to say

    // The message names the kind of program and what would do, not a Windows file name.
    const QString noCalculator = QStringLiteral("Не удалось запустить калькулятор. Нужна одна из программ: "
                                                "gnome-calculator, kcalc, galculator, mate-calc, qalculate-gtk, xcalc.");
    const QString noEditor =
        QStringLiteral("Не удалось запустить текстовый редактор. Нужна одна из программ: gnome-text-editor, gedit, "
                       "kate, kwrite, mousepad, pluma, xed, featherpad, leafpad.");
    const QByteArray failsAtOnce = "#!/bin/sh\necho ran >\"$MARKER\"\necho 'cannot open display' >&2\nexit 3\n";
    const QByteArray noInterpreter = "#!/nonexistent/interpreter\n";

    QTest::newRow("calculator missing, toolbar") << "2" << "" << QByteArray() << noCalculator;
    QTest::newRow("calculator missing, menu") << "mnuCalc" << "" << QByteArray() << noCalculator;
    QTest::newRow("editor missing, toolbar") << "3" << "" << QByteArray() << noEditor;
    QTest::newRow("editor missing, menu") << "mnuNotebk" << "" << QByteArray() << noEditor;
    QTest::newRow("calculator cannot run, toolbar")
        << "2" << "gnome-calculator" << noInterpreter << noCalculator;
    QTest::newRow("editor cannot run, menu") << "mnuNotebk" << "gnome-text-editor" << noInterpreter << noEditor;
    QTest::newRow("calculator exits at once, toolbar") << "2" << "gnome-calculator" << failsAtOnce << "";
    QTest::newRow("calculator exits at once, menu") << "mnuCalc" << "gnome-calculator" << failsAtOnce << "";
    QTest::newRow("editor exits at once, toolbar") << "3" << "gnome-text-editor" << failsAtOnce << "";
    QTest::newRow("editor exits at once, menu") << "mnuNotebk" << "gnome-text-editor" << failsAtOnce << "";
}

void OutsideFaultsTest::toolFaults()
{
    QFETCH(QString, command);
    QFETCH(QString, installed);
    QFETCH(QByteArray, script);
    QFETCH(QString, message);

    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    if (!installed.isEmpty()) {
        const QString path = bin.filePath(installed);
        QVERIFY(writeFile(path, script));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    const QString marker = bin.filePath(QStringLiteral("marker"));
    qputenv("MARKER", QFile::encodeName(marker));

    World world(bin.path());
    {
        const PathSetting path(bin.path());
        if (command == "mnuCalc")
            world.window.commands().mnuCalc_Click();
        else if (command == "mnuNotebk")
            world.window.commands().mnuNotebk_Click();
        else
            world.window.commands().FlatBar1_Click(command.toInt());
    }
    qunsetenv("MARKER");

    QCOMPARE(world.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    if (message.isEmpty()) {
        // It ran and ended on its own; the program keeps no child behind.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 10000);
        int status = 0;
        QTRY_VERIFY(::waitpid(-1, &status, WNOHANG) == -1 && errno == ECHILD);
    }
    world.checkStillWorks();
}
#endif

QTEST_MAIN(OutsideFaultsTest)
#include "test_outside_faults.moc"
