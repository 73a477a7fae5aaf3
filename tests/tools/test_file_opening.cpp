/*
 * Checks where a file name is sent when it is opened: names ending in .HLP, in either case, go to
 * the help service, other names to the program starter, and blank ones nowhere. The fake platform
 * records what reached each service and can be told to fail. Where the Linux backend is built, a
 * second group checks how program names are resolved to executables on PATH. Those tests change
 * PATH for the whole process, so they put it back before they check anything.
 */
#include "platform/testing/fake_platform.h"
#include "tools/file_opener.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#if !defined(Q_OS_WIN) && !defined(Q_OS_WASM)
#include "platform/linux/linux_backends.h"
#endif

using platform::testing::FakePlatform;

class FileOpeningTest : public QObject {
    Q_OBJECT
private slots:
    void opensByKind_data();
    void opensByKind();
    void resultFollowsTheService();
#if !defined(Q_OS_WIN) && !defined(Q_OS_WASM) // a browser has no PATH and starts no program
    void desktopProgramSearch_data();
    void desktopProgramSearch();
#endif
};

void FileOpeningTest::opensByKind_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("helpOpened");
    QTest::addColumn<QStringList>("started");

    const QStringList none;
    // A relative help name is joined to the current folder, which the test sets to /opt/telvaro;
    // an absolute one is passed on as it is.
    QTest::newRow("explanation") << "TELVARO.HLP" << QStringList{"/opt/telvaro/TELVARO.HLP"} << none;
    QTest::newRow("help, lower case") << "help.hlp" << QStringList{"/opt/telvaro/help.hlp"} << none;
    QTest::newRow("help, absolute path") << "/usr/share/x/A.HLP" << QStringList{"/usr/share/x/A.HLP"} << none;
    QTest::newRow("calculator") << "CALC.EXE" << none << QStringList{"CALC.EXE"};
    QTest::newRow("text editor") << "NOTEPAD.EXE" << none << QStringList{"NOTEPAD.EXE"};
    // The end of the name decides, not an .HLP somewhere inside it, so this one counts as a
    // program.
    QTest::newRow("not quite a help name") << "HELP.HLP.EXE" << none << QStringList{"HELP.HLP.EXE"};
    // For an empty or blank name neither service is called and open returns false.
    QTest::newRow("empty") << "" << none << none;
    QTest::newRow("blank") << "   " << none << none;
}

void FileOpeningTest::opensByKind()
{
    QFETCH(QString, name);
    QFETCH(QStringList, helpOpened);
    QFETCH(QStringList, started);

    FakePlatform fake;
    // Must agree with the folder in the expected paths of the data rows.
    fake.files.setCurrentFolder(QStringLiteral("/opt/telvaro"));
    tools::PlatformFileOpener opener(fake.platform());
    const bool opened = opener.open(name);

    // A row fills at most one of the two lists; with both empty, open has to report failure.
    QCOMPARE(opened, !helpOpened.isEmpty() || !started.isEmpty());
    QCOMPARE(fake.help.opened, helpOpened);
    QStringList programs;
    for (const auto& program : fake.programs.started) {
        programs << program.program;
        QCOMPARE(program.windowStyle, int(platform::NormalFocus));
    }
    QCOMPARE(programs, started);
}

// Fails one service at a time, so a result taken from the wrong one shows: CALC.EXE still opens
// while help fails, and HELP.HLP opens while programs fail.
void FileOpeningTest::resultFollowsTheService()
{
    FakePlatform fake;
    tools::PlatformFileOpener opener(fake.platform());
    fake.help.succeeds = false;
    QVERIFY(!opener.open(QStringLiteral("HELP.HLP")));
    QVERIFY(opener.open(QStringLiteral("CALC.EXE")));
    fake.programs.succeeds = false;
    QVERIFY(!opener.open(QStringLiteral("CALC.EXE")));
    fake.help.succeeds = true;
    QVERIFY(opener.open(QStringLiteral("HELP.HLP")));
}

#if !defined(Q_OS_WIN) && !defined(Q_OS_WASM) // a browser has no PATH and starts no program
// The program search looks only at PATH, so a folder of stand-in executables decides
// what it finds. Nothing is started.
void FileOpeningTest::desktopProgramSearch_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("found");

    // xcalc is created first but gnome-calculator is expected: the preference lies in the search,
    // not in the order of the files.
    QTest::newRow("calculator, first choice present")
        << QStringList{"xcalc", "gnome-calculator", "kcalc"} << "CALC.EXE" << "gnome-calculator";
    QTest::newRow("calculator, later choice") << QStringList{"xcalc", "galculator"} << "CALC.EXE" << "galculator";
    QTest::newRow("calculator, lower case name") << QStringList{"mate-calc"} << "calc.exe" << "mate-calc";
    // An editor is present, but it must not be accepted as a calculator.
    QTest::newRow("calculator, none") << QStringList{"gedit"} << "CALC.EXE" << "";
    QTest::newRow("editor, first choice present")
        << QStringList{"leafpad", "gnome-text-editor", "gedit"} << "NOTEPAD.EXE" << "gnome-text-editor";
    QTest::newRow("editor, last choice") << QStringList{"leafpad", "xcalc"} << "NOTEPAD.EXE" << "leafpad";
    QTest::newRow("editor, none") << QStringList{"kcalc"} << "NOTEPAD.EXE" << "";
    // A name that is neither the calculator nor the editor is looked up on PATH as it stands.
    QTest::newRow("other name, on PATH") << QStringList{"hardinfo"} << "hardinfo" << "hardinfo";
    QTest::newRow("other name, missing") << QStringList{"kcalc"} << "MSINFO32.EXE" << "";
    QTest::newRow("empty name") << QStringList{"kcalc"} << "" << "";
}

// Resolves the name with PATH holding just the temporary folder. If nothing is to be found, it
// also checks that start reports failure.
void FileOpeningTest::desktopProgramSearch()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, program);
    QFETCH(QString, found);

    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    for (const QString& name : installed) {
        QFile file(bin.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    // Not executable: the search must pass it by.
    QFile plain(bin.filePath(QStringLiteral("kate")));
    // Creating a file this way gives it no execute permission. It lies in the folder for all rows,
    // so "editor, none" must find nothing in spite of it.
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();

    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()));
    const QString resolved = platform::LinuxProgramStarter::resolve(program);
    // Put back before the comparison, since a failing check leaves the function at once.
    qputenv("PATH", savedPath);

    // A hit is the full path inside the folder; a miss is a null string.
    QCOMPARE(resolved, found.isEmpty() ? QString() : bin.filePath(found));
    if (found.isEmpty()) {
        // start is tried just for rows without a match, so no process is launched.
        platform::LinuxProgramStarter starter;
        qputenv("PATH", QFile::encodeName(bin.path()));
        const bool started = starter.start(program, platform::NormalFocus);
        qputenv("PATH", savedPath);
        QVERIFY(!started);
    }
}
#endif

QTEST_MAIN(FileOpeningTest)
#include "test_file_opening.moc"
