// Started from another working folder, through a link, or through a link found
// on PATH, the program still finds its help files beside the program file. Each
// case starts this test program again as the program would be started; the
// child opens both help files through the main window and reports what it met.

#include "main_window/form1.h"
#include "platform/qt/help_viewer.h"
#include "platform/testing/fake_platform.h"
#include "tools/tool_commands.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

using platform::testing::FakePlatform;

namespace {

constexpr const char* ChildSwitch = "--open-help-and-report";

// The child: the real file system and help viewer, the rest faked.
int openHelpAndReport(int argc, char** argv)
{
    QApplication app(argc, argv);
    FakePlatform fake;
    platform::FileSystem& files = fake.system->platform().files; // the system's own
    platform::HtmlHelpViewer help{fake.windows.secondaryWindowType()};
    platform::Platform p = fake.platform();
    Form1 window({p.clock, p.messages, p.programs, files, help, p.registry, p.random, p.exit, p.windows, p.build});
    window.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
    window.commands().FlatBar1_Click(0);
    window.commands().mnuContent_Click();

    const QString folder = files.programFolder();
    QStringList report{QStringLiteral("folder ") + QFileInfo(folder).canonicalFilePath()};
    for (const char* name : {"TELVARO.HLP", "HELP.HLP"})
        if (help.window(QDir(folder).filePath(QString::fromLatin1(name))))
            report << QStringLiteral("shown ") + QString::fromLatin1(name);
    for (const auto& message : fake.messages.shown)
        report << QStringLiteral("message ") + message.text;
    std::fputs(qPrintable(report.join(QLatin1Char('\n')) + QLatin1Char('\n')), stdout);
    return 0;
}

} // namespace

class ProgramFolderTest : public QObject {
    Q_OBJECT
private slots:
    void findsItsHelpFiles_data();
    void findsItsHelpFiles();
};

void ProgramFolderTest::findsItsHelpFiles_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("from another working folder") << "folder";
#ifndef Q_OS_WIN
    QTest::newRow("through a link") << "link";
    QTest::newRow("through a link to a link") << "link to link";
    QTest::newRow("through a link found on PATH") << "path";
#endif
}

void ProgramFolderTest::findsItsHelpFiles()
{
    QFETCH(QString, how);
    const QString program = QCoreApplication::applicationFilePath();
    const QString programFolder = QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath();
    QVERIFY(QFileInfo::exists(QDir(programFolder).filePath(QStringLiteral("TELVARO.HLP"))));

    QTemporaryDir elsewhere; // the working folder, with no help files of its own
    QTemporaryDir links;
    QVERIFY(elsewhere.isValid() && links.isValid());
    QProcess child;
    child.setWorkingDirectory(elsewhere.path());
    QString started = program;
    if (how != "folder") {
        started = links.filePath(QStringLiteral("telvaro"));
        QVERIFY(QFile::link(program, how == "link to link" ? links.filePath(QStringLiteral("first")) : started));
        if (how == "link to link")
            QVERIFY(QFile::link(links.filePath(QStringLiteral("first")), started));
    }
    if (how == "path") {
        // A shell finds it by name, so the program's own name is all it is given.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATH"), links.path());
        child.setProcessEnvironment(environment);
        child.setProgram(QStringLiteral("/bin/sh"));
        child.setArguments({QStringLiteral("-c"), QStringLiteral("exec telvaro %1").arg(ChildSwitch)});
    } else {
        child.setProgram(started);
        child.setArguments({QString::fromLatin1(ChildSwitch)});
    }
    child.start();
    QVERIFY2(child.waitForFinished(60000), "the child ends");
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);

    // The child's stdout is a text stream: its lines end in CR LF on Windows.
    const QStringList report = QString::fromUtf8(child.readAllStandardOutput())
                                   .split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    QCOMPARE(report, (QStringList{"folder " + programFolder, "shown TELVARO.HLP", "shown HELP.HLP"}));
}

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], ChildSwitch) == 0)
        return openHelpAndReport(argc, argv);
    QApplication app(argc, argv);
    ProgramFolderTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_program_folder.moc"
