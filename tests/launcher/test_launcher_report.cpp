/*
 * Checks the launcher's report functions on fixed input: the family told from os-release text, the
 * install command for that family, and the messages in Russian and English about libraries or the
 * display. A slot ending in _data fills a table, and Qt Test runs the slot of the same name once
 * per row. The same sample libraries serve the command rows and the message test, so a change to
 * one of them shifts expected strings in several places.
 */
#include "packaging/portable/launcher_report.h"

#include <QStringList>
#include <QTest>

using launcher::Family;
using launcher::Lack;

// Both types travel through QVariant in the test tables, which needs this declaration, at global
// scope and before the first addColumn that uses them.
Q_DECLARE_METATYPE(Family)
Q_DECLARE_METATYPE(std::vector<Lack>)

namespace {

// os-release files as these systems ship them (the keys that matter).
const char* const Astra = "PRETTY_NAME=\"Astra Linux\"\nNAME=\"Astra Linux\"\nID=astra\nID_LIKE=debian\n"
                          "VERSION_ID=1.7_x86-64\n";
// Here ID is quoted and ID_LIKE holds several words, while other samples leave ID bare: both
// spellings have to be read.
const char* const RedOs = "NAME=\"RED OS\"\nVERSION=\"7.3\"\nID=\"redos\"\nID_LIKE=\"rhel fedora centos\"\n";
// Without ID_LIKE the family has to be told from the system's own keys.
const char* const Alt = "NAME=\"ALT Workstation\"\nVERSION=\"10.1\"\nID=altlinux\nVERSION_ID=10.1\n";
// VERSION_ID comes before ID, so a search for the bare text "ID=" would meet the value 11 first.
const char* const Debian11 = "PRETTY_NAME=\"Debian GNU/Linux 11 (bullseye)\"\nNAME=\"Debian GNU/Linux\"\n"
                             "VERSION_ID=\"11\"\nID=debian\n";

// The fields are the library's file name, its Debian package and, for a library that is too old,
// the versioned symbol it fails to give. Debian commands are built from the second, the other
// families' from the first.
const Lack Icccm{"libxcb-icccm.so.4", "libxcb-icccm4", ""};
const Lack KeySyms{"libxcb-keysyms.so.1", "libxcb-keysyms1", ""};
const Lack OldXkb{"libxkbcommon.so.0", "libxkbcommon0", "xkb_keymap_key_get_mods_for_level@V_1.0.0"};

// fromStdString reads the bytes as UTF-8, which the Russian half of the messages depends on.
QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

class LauncherReportTest : public QObject {
    Q_OBJECT
private slots:
    void familyFromOsRelease_data();
    void familyFromOsRelease();
    void installCommandForEachFamily_data();
    void installCommandForEachFamily();
    void messageNamesEveryLack();
    void displayTroubles();
};

void LauncherReportTest::familyFromOsRelease_data()
{
    QTest::addColumn<QByteArray>("osRelease");
    QTest::addColumn<Family>("family");
    QTest::newRow("Astra Linux SE 1.7") << QByteArray(Astra) << Family::Debian;
    QTest::newRow("Debian 11") << QByteArray(Debian11) << Family::Debian;
    QTest::newRow("Ubuntu, by ID_LIKE") << QByteArray("ID=linuxmint\nID_LIKE=\"ubuntu debian\"\n") << Family::Debian;
    QTest::newRow("РЕД ОС") << QByteArray(RedOs) << Family::RedOs;
    // Single quotes around a value have to be stripped just as double ones are.
    QTest::newRow("a dnf system by ID_LIKE") << QByteArray("ID=rosa\nID_LIKE='fedora'\n") << Family::RedOs;
    QTest::newRow("«Альт»") << QByteArray(Alt) << Family::Alt;
    // Rejected: nothing known, or a key that only ends like ID.
    QTest::newRow("unknown system") << QByteArray("ID=gentoo\n") << Family::Unknown;
    // An empty text stands for the absent file and must give Unknown.
    QTest::newRow("no file") << QByteArray() << Family::Unknown;
    QTest::newRow("VARIANT_ID is not ID") << QByteArray("VARIANT_ID=debian\n") << Family::Unknown;
    // One name ends in "debian" and the other begins with it, so a match has to be bounded on both
    // sides.
    QTest::newRow("debian inside a word") << QByteArray("ID=notdebian\nID_LIKE=debianish\n") << Family::Unknown;
}

void LauncherReportTest::familyFromOsRelease()
{
    QFETCH(QByteArray, osRelease);
    QFETCH(Family, family);
    QCOMPARE(launcher::familyOf(osRelease.toStdString()), family);
}

void LauncherReportTest::installCommandForEachFamily_data()
{
    QTest::addColumn<Family>("family");
    QTest::addColumn<std::vector<Lack>>("missing");
    QTest::addColumn<std::vector<Lack>>("old");
    QTest::addColumn<QString>("command"); // empty: none can be given

    QTest::newRow("Astra: Debian's names") << Family::Debian << std::vector<Lack>{Icccm, KeySyms}
                                           << std::vector<Lack>{}
                                           << QStringLiteral("apt-get install libxcb-icccm4 libxcb-keysyms1");
    // Missing libraries come first in the command, then the old ones.
    QTest::newRow("Astra: an old one updated too") << Family::Debian << std::vector<Lack>{Icccm}
                                                   << std::vector<Lack>{OldXkb}
                                                   << QStringLiteral("apt-get install libxcb-icccm4 libxkbcommon0");
    // Repeats are dropped by package, not by file: two different files here give one name.
    QTest::newRow("Debian: two libraries of one package, named once")
        << Family::Debian
        << std::vector<Lack>{Lack{"libglib-2.0.so.0", "libglib2.0-0", ""},
                             Lack{"libgobject-2.0.so.0", "libglib2.0-0", ""}}
        << std::vector<Lack>{} << QStringLiteral("apt-get install libglib2.0-0");
    // The longer name comes first on purpose: looking for "libfoo1" as a substring of the command
    // built so far would find it inside "libfoo1-extra" and drop it.
    QTest::newRow("Debian: a package named like the start of another")
        << Family::Debian
        << std::vector<Lack>{Lack{"libfoo-extra.so.1", "libfoo1-extra", ""}, Lack{"libfoo.so.1", "libfoo1", ""}}
        << std::vector<Lack>{} << QStringLiteral("apt-get install libfoo1-extra libfoo1");
    // The provide is the file name with "()(64bit)" added. It is quoted because a shell would
    // otherwise interpret the parentheses.
    QTest::newRow("РЕД ОС: the provide") << Family::RedOs << std::vector<Lack>{Icccm} << std::vector<Lack>{}
                                         << QStringLiteral("dnf install 'libxcb-icccm.so.4()(64bit)'");
    QTest::newRow("РЕД ОС: two") << Family::RedOs << std::vector<Lack>{Icccm} << std::vector<Lack>{OldXkb}
                                 << QStringLiteral(
                                        "dnf install 'libxcb-icccm.so.4()(64bit)' 'libxkbcommon.so.0()(64bit)'");
    QTest::newRow("«Альт»: the provide through apt-get")
        << Family::Alt << std::vector<Lack>{Icccm, KeySyms} << std::vector<Lack>{}
        << QStringLiteral("apt-get install 'libxcb-icccm.so.4()(64bit)' 'libxcb-keysyms.so.1()(64bit)'");
    // Rejected: no family, or a Debian package name the build did not know.
    QTest::newRow("unknown system") << Family::Unknown << std::vector<Lack>{Icccm} << std::vector<Lack>{}
                                    << QString();
    // One library without a package name withdraws the whole command, even though the other could
    // be installed: a partial command would not let the program start.
    QTest::newRow("Debian, a package unknown")
        << Family::Debian << std::vector<Lack>{Icccm, Lack{"libfoo.so.1", "", ""}} << std::vector<Lack>{}
        << QString();
    QTest::newRow("nothing lacks") << Family::Debian << std::vector<Lack>{} << std::vector<Lack>{} << QString();
}

void LauncherReportTest::installCommandForEachFamily()
{
    QFETCH(Family, family);
    QFETCH(std::vector<Lack>, missing);
    QFETCH(std::vector<Lack>, old);
    QFETCH(QString, command);
    QCOMPARE(text(launcher::installCommand(family, missing, old)), command);

    // The whole message gives that command on a line of its own in both
    // languages, or else names the files.
    const QStringList lines = text(launcher::librariesMessage(family, missing, old)).split(u'\n');
    // With nothing lacking, only the empty command is checked; the message is left unexamined.
    if (missing.empty() && old.empty())
        return;
    if (!command.isEmpty()) {
        // count() matches whole lines, so the command must stand after exactly four spaces with
        // nothing behind it, once per language.
        QCOMPARE(lines.count(QStringLiteral("    ") + command), 2);
    } else {
        // filter() matches substrings, so more files may follow on the line. Any row with
        // libraries but no command must list libxcb-icccm.so.4 first to pass here.
        QVERIFY(lines.filter(QStringLiteral("64-разрядные файлы: libxcb-icccm.so.4")).size() == 1);
        QVERIFY(lines.filter(QStringLiteral("64-bit files: libxcb-icccm.so.4")).size() == 1);
    }
}

void LauncherReportTest::messageNamesEveryLack()
{
    const QString message = text(launcher::librariesMessage(Family::Debian, {Icccm, KeySyms}, {OldXkb}));
    // Blank lines are skipped so that they do not shift the indexes below.
    const QStringList lines = message.split(u'\n', Qt::SkipEmptyParts);
    // Russian first, each line of it starting as the launcher's lines start.
    QCOMPARE(lines.value(0),
             QStringLiteral("Телваро не может запуститься: в системе нет библиотек libxcb-icccm.so.4, "
                            "libxcb-keysyms.so.1."));
    // Old libraries get a line apart from the missing ones, with the symbol in parentheses.
    // value() gives an empty string for an absent line, so a short message fails the comparison
    // instead of stopping the program.
    QCOMPARE(lines.value(1), QStringLiteral("Телваро не может запуститься: слишком старая библиотека (обновите её): "
                                            "libxkbcommon.so.0 (xkb_keymap_key_get_mods_for_level@V_1.0.0)."));
    QVERIFY(message.contains(
        QStringLiteral("Telvaro cannot start: the system lacks the libraries libxcb-icccm.so.4, libxcb-keysyms.so.1.")));
    QVERIFY(message.contains(QStringLiteral("Telvaro cannot start: the library is too old (update it): libxkbcommon.so.0")));
    QVERIFY(message.endsWith(u'\n'));
    // The first Latin spelling of the name comes after the last Cyrillic one, so the two languages
    // are not interleaved.
    QVERIFY(message.indexOf(QStringLiteral("Telvaro")) > message.lastIndexOf(QStringLiteral("Телваро")));
}

void LauncherReportTest::displayTroubles()
{
    // The two calls differ in trouble and display name, so each message must repeat the display it
    // was given.
    const QString none = text(launcher::displayMessage(launcher::XTrouble::NoServer, ":4711", "teacher"));
    const QString refused = text(launcher::displayMessage(launcher::XTrouble::Refused, ":0", "teacher"));
    QVERIFY(none.contains(QStringLiteral("нет связи с X-сервером по адресу DISPLAY=:4711")));
    QVERIFY(none.contains(QStringLiteral("no X server answers at DISPLAY=:4711")));
    QVERIFY(!none.contains(QStringLiteral("XAUTHORITY")));
    // A refusal is no missing server: it says what to check and how to allow.
    QVERIFY(!refused.contains(QStringLiteral("нет связи")));
    QVERIFY(refused.contains(QStringLiteral("DISPLAY=:0")));
    QCOMPARE(refused.count(QStringLiteral("XAUTHORITY")), 2);
    // The user name from the third argument ends up in the command, once for each language.
    QCOMPARE(refused.count(QStringLiteral("xhost +SI:localuser:teacher")), 2);
}

// No GUI application is created, so the test runs without a display.
QTEST_GUILESS_MAIN(LauncherReportTest)
#include "test_launcher_report.moc"
