#include "platform/linux/linux_backends.h"
#include "platform/testing/fake_platform.h"
#include "tools/frm_about.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

// About names where the licence texts of the package it came in are: one
// program goes into the tarball, the RPM and the .deb, each keeping the texts
// elsewhere. A scratch program folder holds what each package puts there.

using platform::testing::FakePlatform;

namespace {

// The rights notice as a screen reader reads it.
QString noticeAsRead(frmAbout& window)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&window);
    if (!face)
        return {};
    for (int i = 0; i < face->childCount(); ++i) {
        const QString name = face->child(i)->text(QAccessible::Name);
        if (name.startsWith(QStringLiteral("©")))
            return name;
    }
    return {};
}

} // namespace

class LicencePlaceTest : public QObject {
    Q_OBJECT
private slots:
    void namesThePackagesFolder_data();
    void namesThePackagesFolder();
};

void LicencePlaceTest::namesThePackagesFolder_data()
{
    QTest::addColumn<QByteArray>("placeFile"); // the package's note; empty: none
    QTest::addColumn<bool>("textsBeside");     // LICENSE.TXT beside the program
    QTest::addColumn<QString>("expected");

    const QString beside =
        QStringLiteral("Тексты лицензий: LICENSE.TXT, LGPL-3.TXT и THIRD-PARTY.TXT в папке программы.");
    QTest::newRow("RPM") << QByteArray("/usr/share/licenses/telvaro\n") << false
                         << QStringLiteral("Тексты лицензий: /usr/share/licenses/telvaro.");
    QTest::newRow("portable .deb") << QByteArray("/usr/share/doc/telvaro-portable") << false
                                   << QStringLiteral("Тексты лицензий: /usr/share/doc/telvaro-portable.");
    QTest::newRow("tarball") << QByteArray() << true << beside;
    QTest::newRow("Debian 12 package") << QByteArray() << false
                                       << QStringLiteral("Тексты лицензий: /usr/share/doc/telvaro.");
    // The package's note wins over texts someone copied beside the program.
    QTest::newRow("note and texts") << QByteArray("/usr/share/licenses/telvaro/\n") << true
                                    << QStringLiteral("Тексты лицензий: /usr/share/licenses/telvaro.");
    // A note that names no absolute folder is not taken.
    QTest::newRow("relative note") << QByteArray("doc\n") << true << beside;
    QTest::newRow("empty note") << QByteArray("\n") << false
                                << QStringLiteral("Тексты лицензий: /usr/share/doc/telvaro.");
}

void LicencePlaceTest::namesThePackagesFolder()
{
    QFETCH(QByteArray, placeFile);
    QFETCH(bool, textsBeside);
    QFETCH(QString, expected);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    if (!placeFile.isEmpty()) {
        QFile note(QDir(folder.path()).filePath(platform::LinuxBuildInfo::LicencePlaceFile));
        QVERIFY(note.open(QIODevice::WriteOnly));
        note.write(placeFile);
    }
    if (textsBeside) {
        QFile licence(QDir(folder.path()).filePath(QStringLiteral("LICENSE.TXT")));
        QVERIFY(licence.open(QIODevice::WriteOnly));
        licence.write("GNU GENERAL PUBLIC LICENSE\n");
    }

    FakePlatform fake;
    fake.files.programFolder_ = folder.path();
    platform::LinuxBuildInfo build(fake.files);
    platform::Platform services = fake.platform();
    frmAbout window(platform::Platform{services.clock, services.messages, services.programs, services.files,
                                       services.help, services.registry, services.random, services.exit,
                                       services.windows, build});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QString notice = noticeAsRead(window);
    QVERIFY2(notice.endsWith(expected), qPrintable(notice));
    QVERIFY2(notice.count(QStringLiteral("Тексты лицензий")) == 1, qPrintable(notice));
    // The longest of them still fits in its corner, wrapped.
    auto* label = window.findChild<QLabel*>(QStringLiteral("lblCopyright"));
    QVERIFY(label);
    QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
             qPrintable(QStringLiteral("%1 > %2").arg(label->heightForWidth(label->width())).arg(label->height())));
}

QTEST_MAIN(LicencePlaceTest)
#include "test_licence_place.moc"
