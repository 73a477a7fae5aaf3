#include "platform/desktop_registry.h"
#include "platform/testing/fake_platform.h"
#include "tools/frm_about.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

using platform::DesktopRegistry;
using platform::Registry;

namespace {

const std::string SysInfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";

// A finder that knows a fixed set of installed tools and notes what it was asked.
struct Installed {
    QMap<QString, QString> paths;
    QStringList asked;

    DesktopRegistry::ProgramFinder finder()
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
    void honoursTheBufferSize();
    void reportsEverythingElseMissing_data();
    void reportsEverythingElseMissing();
    void refusesWriteAccess();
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
    for (const QString& name : installed)
        tools.paths.insert(name, QStringLiteral("/usr/bin/") + name);
    DesktopRegistry registry(tools.finder());

    // Read through the About window's reader, as the program does.
    platform::testing::FakePlatform fake;
    platform::Platform desktop = fake.platform();
    platform::Platform withView{desktop.clock, desktop.messages, desktop.programs, desktop.files,
                                desktop.help,  registry,         desktop.random,   desktop.exit};
    frmAbout window(withView);
    QString KeyVal;
    const bool found = window.GetKeyValue(Registry::LocalMachine, QString::fromStdString(SysInfoKey),
                                          QStringLiteral("PATH"), KeyVal);
    QCOMPARE(found, !expected.isEmpty());
    QCOMPARE(KeyVal, expected);

    // The tools are tried in a fixed order, stopping at the first found.
    const QStringList order{"hardinfo", "hardinfo2", "kinfocenter"};
    QVERIFY(!tools.asked.isEmpty());
    QCOMPARE(tools.asked, order.mid(0, tools.asked.size()));
    if (expected.isEmpty())
        QCOMPARE(tools.asked, order);
}

void DesktopRegistryTest::honoursTheBufferSize()
{
    Installed tools;
    tools.paths.insert("hardinfo", "/usr/bin/hardinfo");  // 17 bytes and the terminator
    DesktopRegistry registry(tools.finder());

    Registry::Key key = 0;
    QCOMPARE(registry.openKey(Registry::LocalMachine, SysInfoKey, Registry::ReadAccess, &key), Registry::Success);

    // Size only.
    std::uint32_t type = 0;
    std::uint32_t size = 0;
    QCOMPARE(registry.queryValue(key, "PATH", &type, nullptr, &size), Registry::Success);
    QCOMPARE(type, Registry::TextType);
    QCOMPARE(size, 18u);

    // A buffer one byte short: more data, the needed size, nothing written.
    unsigned char small[17];
    std::memset(small, 0x55, sizeof small);
    size = sizeof small;
    QCOMPARE(registry.queryValue(key, "PATH", &type, small, &size), Registry::MoreData);
    QCOMPARE(size, 18u);
    QCOMPARE(small[0], static_cast<unsigned char>(0x55));

    // Exactly large enough: the text with its terminator.
    unsigned char exact[18];
    std::memset(exact, 0x55, sizeof exact);
    size = sizeof exact;
    QCOMPARE(registry.queryValue(key, "PATH", &type, exact, &size), Registry::Success);
    QCOMPARE(size, 18u);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(exact), 18), QByteArray("/usr/bin/hardinfo", 18));

    QCOMPARE(registry.closeKey(key), Registry::Success);
}

void DesktopRegistryTest::reportsEverythingElseMissing_data()
{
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
    tools.paths.insert("hardinfo", "/usr/bin/hardinfo");
    DesktopRegistry registry(tools.finder());

    Registry::Key opened = 0;
    const long status = registry.openKey(Registry::Key(root), key.toStdString(), Registry::ReadAccess, &opened);
    if (status == Registry::Success) {
        std::uint32_t type = 0;
        unsigned char data[1024] = {};
        std::uint32_t size = sizeof data;
        QCOMPARE(registry.queryValue(opened, value.toStdString(), &type, data, &size), Registry::FileNotFound);
        QCOMPARE(registry.closeKey(opened), Registry::Success);
    } else {
        QCOMPARE(status, Registry::FileNotFound);
    }
}

void DesktopRegistryTest::refusesWriteAccess()
{
    Installed tools;
    tools.paths.insert("hardinfo", "/usr/bin/hardinfo");
    DesktopRegistry registry(tools.finder());

    Registry::Key key = 0;
    // Read control with every specific key right: more than a read-only view grants.
    QCOMPARE(registry.openKey(Registry::LocalMachine, SysInfoKey, 0x2003F, &key), Registry::AccessDenied);
    QCOMPARE(registry.openKey(Registry::LocalMachine, "software\\microsoft\\shared tools\\msinfo",
                              Registry::ReadAccess, &key),
             Registry::Success);
    QCOMPARE(registry.closeKey(key), Registry::Success);
}

void DesktopRegistryTest::findsToolsOnPath()
{
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QString tool = QDir(bin.path()).filePath(QStringLiteral("kinfocenter"));
    QFile file(tool);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()));
    DesktopRegistry registry;
    Registry::Key key = 0;
    QCOMPARE(registry.openKey(Registry::LocalMachine, SysInfoKey, Registry::ReadAccess, &key), Registry::Success);
    unsigned char data[1024] = {};
    std::uint32_t type = 0;
    std::uint32_t size = sizeof data;
    const long status = registry.queryValue(key, "PATH", &type, data, &size);
    registry.closeKey(key);
    qputenv("PATH", savedPath);

    QCOMPARE(status, Registry::Success);
    QCOMPARE(QString::fromUtf8(reinterpret_cast<const char*>(data)), tool);
}

QTEST_MAIN(DesktopRegistryTest)
#include "test_desktop_registry.moc"
