/*
 * Checks the registry view that LinuxRegistry offers: reading PATH below the MSINFO key of the
 * local machine gives the path of an installed system information tool, and the other roots, keys
 * and names tried here give nothing. All tests but the last pass in a finder made by Installed, so
 * the result depends on a fixed map and not on the machine. One test reads through
 * frmAbout::GetKeyValue, the rest call read directly. The last test uses the default finder
 * instead, changes PATH for the whole process and must restore it before its first check on the
 * results.
 */
#include "platform/linux/linux_registry.h"
#include "platform/system_platform.h"
#include "platform/testing/fake_platform.h"
#include "tools/frm_about.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>


using platform::Registry;
using platform::LinuxRegistry;

namespace {

const std::string SysInfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";

// A finder that knows a fixed set of installed tools and notes what it was asked.
struct Installed {
    // Tool name to full path. A name that is not in the map yields an empty string, which is how
    // the finder says "not installed".
    QMap<QString, QString> paths;
    // Names in the order they were asked for, found or not, so a test can tell where the search
    // stopped.
    QStringList asked;

    // The returned function holds this object's address. The Installed must therefore stay in
    // place and outlive the registry; the tests declare it first, so it is destroyed last.
    LinuxRegistry::ProgramFinder finder()
    {
        return [this](const QString& name) {
            asked << name;
            return paths.value(name);
        };
    }
};

} // namespace

class DesktopRegistryTest : public QObject {
    Q_OBJECT
private slots:
    void answersPathWithTheFirstToolFound_data();
    void answersPathWithTheFirstToolFound();
    void givesTheTextWithItsTerminator();
    void reportsEverythingElseMissing_data();
    void reportsEverythingElseMissing();
    void namesIgnoreCase();
    void findsToolsOnPath();
};

void DesktopRegistryTest::answersPathWithTheFirstToolFound_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("expected");

    QTest::newRow("all three") << QStringList{"hardinfo", "hardinfo2", "kinfocenter"} << "/usr/bin/hardinfo";
    QTest::newRow("hardinfo2 before kinfocenter") << QStringList{"hardinfo2", "kinfocenter"} << "/usr/bin/hardinfo2";
    QTest::newRow("kinfocenter alone") << QStringList{"kinfocenter"} << "/usr/bin/kinfocenter";
    QTest::newRow("none") << QStringList{} << QString();
}

void DesktopRegistryTest::answersPathWithTheFirstToolFound()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, expected);

    Installed tools;
    // The paths need not exist on disk, because the finder only looks them up in the map.
    for (const QString& name : installed)
        tools.paths.insert(name, QStringLiteral("/usr/bin/") + name);
    LinuxRegistry registry(tools.finder());

    // Read through the About window's reader, as the program does.
    platform::testing::FakePlatform fake;
    platform::Platform desktop = fake.platform();
    // The services are matched by position: all are the fake's own except the registry, which is
    // the one under test.
    platform::Platform withView{desktop.clock, desktop.messages, desktop.programs, desktop.files,
                                desktop.help,  registry,         desktop.random,   desktop.exit,
                                desktop.windows, desktop.build};
    frmAbout window(withView);
    QString KeyVal;
    const bool found = window.GetKeyValue(Registry::LocalMachine, QString::fromStdString(SysInfoKey),
                                          QStringLiteral("PATH"), KeyVal);
    // An empty expected path stands for "no tool": the call must then return false and also leave
    // KeyVal empty.
    QCOMPARE(found, !expected.isEmpty());
    QCOMPARE(KeyVal, expected);

    // The tools are tried in a fixed order, stopping at the first found.
    const QStringList order{"hardinfo", "hardinfo2", "kinfocenter"};
    QVERIFY(!tools.asked.isEmpty());
    // With hardinfo2 and kinfocenter installed, the finder is asked for hardinfo and then
    // hardinfo2. That is two names, compared with the first two of the order; a third question
    // would fail here.
    QCOMPARE(tools.asked, order.mid(0, tools.asked.size()));
    // When nothing is found all three must have been asked. The prefix check above would also
    // accept a search that gave up after the first.
    if (expected.isEmpty())
        QCOMPARE(tools.asked, order);
}

void DesktopRegistryTest::givesTheTextWithItsTerminator()
{
    Installed tools;
    tools.paths.insert("hardinfo", "/usr/bin/hardinfo");  // 17 bytes and the terminator
    LinuxRegistry registry(tools.finder());

    const std::optional<platform::RegistryValue> value = registry.read(Registry::LocalMachine, SysInfoKey, "PATH");
    QVERIFY(value);
    QCOMPARE(value->type, Registry::TextType);
    // The literal has 17 characters and a closing NUL, and the explicit size of 18 makes that NUL
    // part of the comparison.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(value->data.data()), qsizetype(value->data.size())),
             QByteArray("/usr/bin/hardinfo", 18));
}

void DesktopRegistryTest::reportsEverythingElseMissing_data()
{
    // The root travels as a plain number, so a row can also hold one written as a literal; the
    // test casts it back to Registry::Root.
    QTest::addColumn<qulonglong>("root");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    const QString location = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
    QTest::newRow("folder value") << qulonglong(Registry::LocalMachine) << location << "MSINFO";
    QTest::newRow("other value of the key") << qulonglong(Registry::LocalMachine)
                                            << QString::fromStdString(SysInfoKey) << "MSINFO";
    QTest::newRow("default value of the key") << qulonglong(Registry::LocalMachine)
                                              << QString::fromStdString(SysInfoKey) << "";
    QTest::newRow("same key below the current user") << qulonglong(0x80000001u)
                                                     << QString::fromStdString(SysInfoKey) << "PATH";
    QTest::newRow("parent key") << qulonglong(Registry::LocalMachine)
                                << QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools") << "PATH";
    QTest::newRow("sub key") << qulonglong(Registry::LocalMachine)
                             << QString::fromStdString(SysInfoKey) + QStringLiteral("\\More") << "PATH";
}

void DesktopRegistryTest::reportsEverythingElseMissing()
{
    QFETCH(qulonglong, root);
    QFETCH(QString, key);
    QFETCH(QString, value);

    Installed tools;
    // A tool is installed for every row, so an empty answer must come from the root, key or value
    // name and not from a failed search.
    tools.paths.insert("hardinfo", "/usr/bin/hardinfo");
    LinuxRegistry registry(tools.finder());

    QVERIFY(!registry.read(Registry::Root(root), key.toStdString(), value.toStdString()));
}

// Registry names are compared without regard to case, as the system does. (The
// view is read-only by its interface: there is nothing to ask for write access.)
void DesktopRegistryTest::namesIgnoreCase()
{
    Installed tools;
    tools.paths.insert("hardinfo", "/usr/bin/hardinfo");
    LinuxRegistry registry(tools.finder());

    const std::optional<platform::RegistryValue> value =
        registry.read(Registry::LocalMachine, "software\\microsoft\\shared tools\\msinfo", "path");
    QVERIFY(value);
    QCOMPARE(value->type, Registry::TextType);
}

void DesktopRegistryTest::findsToolsOnPath()
{
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    // kinfocenter is the last name tried, so finding it also shows that the search goes on past
    // the two missing ones.
    const QString tool = QDir(bin.path()).filePath(QStringLiteral("kinfocenter"));
    QFile file(tool);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    // A search for programs on PATH passes over files that are not executable, so the owner's
    // execute bit is needed. The script itself is not run here.
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    // The view searches PATH, and it is the program's own registry.
    const QByteArray savedPath = qgetenv("PATH");
    // PATH holds the scratch folder alone. A real hardinfo on the machine would otherwise be found
    // before the kinfocenter made here.
    qputenv("PATH", QFile::encodeName(bin.path()));
    const std::optional<platform::RegistryValue> value = LinuxRegistry().read(Registry::LocalMachine, SysInfoKey, "PATH");
    const std::unique_ptr<platform::SystemPlatform> system = platform::makeSystemPlatform();
    const std::optional<platform::RegistryValue> own =
        system->platform().registry.read(Registry::LocalMachine, SysInfoKey, "PATH");
    // Restored before the checks, because a failing QVERIFY returns from the function at once and
    // would leave the rest of the run with the scratch PATH.
    qputenv("PATH", savedPath);

    QVERIFY(value);
    // Read as a C string, which relies on the terminator that givesTheTextWithItsTerminator
    // checks.
    QCOMPARE(QString::fromUtf8(reinterpret_cast<const char*>(value->data.data())), tool);
    QVERIFY(own);
    QCOMPARE(QString::fromUtf8(reinterpret_cast<const char*>(own->data.data())), tool);
}

QTEST_MAIN(DesktopRegistryTest)
#include "test_desktop_registry.moc"
