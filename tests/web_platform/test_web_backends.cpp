// The browser's backends, in a real page: message boxes that do not block,
// the program starts that a page cannot make, the program's
// folder with its help files, and the end of the program handed to the page.
#include "platform/system_platform.h"
#include "platform/web/web_backends.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <emscripten.h>

using namespace platform;

class WebBackendsTest : public QObject {
    Q_OBJECT
private slots:
    void messageBoxDoesNotWait();
    void pageStartsNoProgram_data();
    void pageStartsNoProgram();
    void programFolderHoldsTheHelp();
    void pageHasNoRegistry();
    void endTellsThePage();
};

namespace {

QMessageBox* shownBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

} // namespace

// show() returns with the box open; OK closes and deletes it.
void WebBackendsTest::messageBoxDoesNotWait()
{
    QWidget owner;
    owner.show();
    WebMessageBoxes messages;
    messages.show(&owner, QStringLiteral("Верно!"), QString(), ExclamationIcon);
    QPointer<QMessageBox> box = shownBox();
    QVERIFY2(box, "the box is open when show() returns");
    QCOMPARE(box->windowTitle(), ApplicationTitle);
    QCOMPARE(box->text(), QStringLiteral("Верно!"));
    QCOMPARE(box->icon(), QMessageBox::Warning);
    QVERIFY(box->windowFlags().testFlag(Qt::Dialog));
    box->button(QMessageBox::Ok)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(box.isNull(), "OK closes the box and it goes away");
}

void WebBackendsTest::pageStartsNoProgram_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("calculator") << "CALC.EXE";
    QTest::newRow("editor, in lower case") << "notepad.exe";
    QTest::newRow("any other") << "C:\\WINDOWS\\MSINFO32.EXE";
}

// Every start fails, and the starter says that none can succeed, for the
// message to say why (tools/tool_commands.cpp words it).
void WebBackendsTest::pageStartsNoProgram()
{
    QFETCH(QString, program);
    WebProgramStarter programs;
    QVERIFY(!programs.start(program, NormalFocus));
    QVERIFY(!programs.startsPrograms());
    QVERIFY(programs.standIns(program).isEmpty());
}

// The program's folder inside the page holds both help files, and the real
// platform's help viewer opens them there, as dialogs over the main window.
void WebBackendsTest::programFolderHoldsTheHelp()
{
    const std::unique_ptr<SystemPlatform> system = makeSystemPlatform();
    Platform p = system->platform();
    QVERIFY(p.files.setCurrentFolder(p.files.programFolder()));
    for (const QString name : {QStringLiteral("TELVARO.HLP"), QStringLiteral("HELP.HLP")}) {
        QCOMPARE(p.files.lookUp(QDir(p.files.currentFolder()).filePath(name)), name);
        QVERIFY2(p.help.open(QDir(p.files.currentFolder()).filePath(name)), qPrintable(name));
    }
    int helpWindows = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("HelpWindow")) {
            ++helpWindows;
            QVERIFY(widget->isVisible());
            QVERIFY(widget->windowFlags().testFlag(Qt::Dialog));
            QVERIFY(!widget->isFullScreen());
        }
    QCOMPARE(helpWindows, 2);
}

// The About window's system-information key, and any other, reads as missing:
// About offers no system information on a page.
void WebBackendsTest::pageHasNoRegistry()
{
    const std::unique_ptr<SystemPlatform> system = makeSystemPlatform();
    Registry& registry = system->platform().registry;
    QVERIFY(!registry.read(Registry::LocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH"));
    QVERIFY(!registry.read(Registry::CurrentUser, "Software", ""));
}

// «Выход» hands the end to the page, which shows its closing words.
void WebBackendsTest::endTellsThePage()
{
    emscripten_run_script("window.telvaroEndedWith = undefined;"
                          "window.telvaroEnded = function (status) { window.telvaroEndedWith = status; };");
    WebProgramExit exit;
    exit.exitNow(0);
    QCOMPARE(emscripten_run_script_int("window.telvaroEndedWith === 0 ? 1 : 0"), 1);
}

QTEST_MAIN(WebBackendsTest)
#include "test_web_backends.moc"
