/*
 * Runs the About window's registry lookup and its system-information launcher against the registry
 * and processes that Wine provides, with only the surrounding services faked. Fixture values are
 * written once under a private key. One group of tests then reads them through GetKeyValue,
 * another through the reader alone, so the raw bytes and the window's interpretation of them are
 * checked apart. The launcher test rewrites the real system-information keys for each row, then
 * compares the child processes and recorded messages. The run depends on the private Wine prefix,
 * because it writes below HKEY_LOCAL_MACHINE.
 */
#include "platform/system_platform.h"
#include "platform/testing/fake_platform.h"
#include "platform/windows/win_registry.h"
#include "platform/windows/windows_backends.h"
#include "tests/window_support.h"
#include "tests/windows/wine_support.h"
#include "tools/frm_about.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using platform::Registry;
using platform::testing::FakePlatform;

namespace {

// Our own key for the reader's table; the system-information keys are the real ones.
const QString TestKey = QStringLiteral("SOFTWARE\\TelvaroTests");
// reg.exe takes the root as part of the key path, while the registry API and the reader take it
// separately, hence the two forms of one key.
const QString TestKeyPath = QStringLiteral("HKLM\\") + TestKey;
const QString SysInfoKey = QStringLiteral("HKLM\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString LocationKey = QStringLiteral("HKLM\\SOFTWARE\\Microsoft\\Shared Tools Location");

// These two sit on either side of the window's limit of 1024 bytes: 1101 is over it and counts as
// not found, 1024 is still accepted.
const QString LongText = QString(1100, QLatin1Char('a'));        // 1101 bytes with its NUL
const QString FullBufferText = QString(1023, QLatin1Char('b'));  // 1024 bytes with its NUL

// The /f switch overwrites without asking; a prompt would leave reg.exe waiting for an answer. The
// data is given as text even for numbers, so "10" with REG_DWORD is stored as the number ten.
bool add(const QString& key, const QString& name, const QString& type, const QString& data)
{
    return wine::reg({QStringLiteral("add"), key, QStringLiteral("/v"), name, QStringLiteral("/t"), type,
                      QStringLiteral("/d"), data, QStringLiteral("/f")});
}

// A text value of exactly these bytes, with no NUL added.
bool setExactText(const QString& key, const wchar_t* name, const char16_t* text, DWORD bytes)
{
    HKEY handle = nullptr;
    // Opens the key, or creates it when missing. The key text must come without "HKLM\", since the
    // root is the first argument.
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, reinterpret_cast<const wchar_t*>(key.utf16()), 0, nullptr, 0,
                        KEY_SET_VALUE, nullptr, &handle, nullptr) != ERROR_SUCCESS)
        return false;
    // The size counts bytes, not characters: 6 bytes are three UTF-16 units. The status is kept so
    // that the handle is closed on failure too.
    const LONG status = RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), bytes);
    RegCloseKey(handle);
    return status == ERROR_SUCCESS;
}

// The result is ignored on purpose: the value may not exist, and then there is nothing to remove.
void removeValue(const QString& key, const QString& name)
{
    wine::reg({QStringLiteral("delete"), key, QStringLiteral("/v"), name, QStringLiteral("/f")});
}

// The About window over the real registry and the real program start; messages recorded.
struct RealAbout {
    FakePlatform fake;
    platform::win::WindowsRegistry registry;
    platform::WindowsProgramStarter programs;
    platform::WindowsFileSystem files;
    // Declared last, so it is destroyed before the services handed to it. The window sets
    // WA_DeleteOnClose while this pointer owns it, so tests call its methods directly and do not
    // close it.
    std::unique_ptr<frmAbout> window;

    RealAbout()
    {
        window = std::make_unique<frmAbout>(platform::Platform{fake.clock, fake.messages, programs, files, fake.help,
                                                               registry, fake.random, fake.exit, fake.windows, fake.build});
    }
};

} // namespace

class WindowsRegistryTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void getKeyValue_data();
    void getKeyValue();
    void valueOfNoBytesIsAnError();
    void readerValues_data();
    void readerValues();
    void desktopRegistryIsTheSystems();
    void startSysInfo_data();
    void startSysInfo();

private:
    // Lives as long as the test object, so the tool copied by one startSysInfo row is still there
    // for the next.
    QTemporaryDir folder_;
};

void WindowsRegistryTest::initTestCase()
{
    // A skip here also skips the test functions, so none of them needs its own check.
    SKIP_UNLESS_WINE();
    QVERIFY(folder_.isValid());
    QVERIFY(add(TestKeyPath, "Text", "REG_SZ", "C:\\Program Files\\Tools\\msinfo32.exe"));
    QVERIFY(add(TestKeyPath, "Russian", "REG_SZ", QStringLiteral("C:\\Программы\\Сведения о системе")));
    QVERIFY(add(TestKeyPath, "Ten", "REG_DWORD", "10"));
    // QProcess starts reg.exe without a shell, so the percent signs reach the registry unexpanded.
    QVERIFY(add(TestKeyPath, "Expandable", "REG_EXPAND_SZ", "%SystemRoot%\\system32\\msinfo32.exe"));
    QVERIFY(add(TestKeyPath, "Long", "REG_SZ", LongText));
    QVERIFY(add(TestKeyPath, "FullBuffer", "REG_SZ", FullBufferText));
    // reg add always stores the final NUL, and Wine's reg import widens hex(1)
    // bytes as 8-bit text; these two values need their exact bytes.
    // The registry counts a NUL that follows the given bytes in, so one must not follow.
    QVERIFY(setExactText(TestKey, L"NoNul", u"abc!", 6));
    // The value exists and has the text type, but holds zero bytes, which is different from a
    // missing value.
    QVERIFY(setExactText(TestKey, L"NoData", u"", 0));
}

void WindowsRegistryTest::cleanupTestCase()
{
    // Qt Test calls this even after initTestCase has skipped. Without the check, the deletions
    // below would hit the registry of whatever system runs the test.
    if (!wine::inPrivatePrefix())
        return;
    wine::reg({QStringLiteral("delete"), TestKeyPath, QStringLiteral("/f")});
    removeValue(SysInfoKey, QStringLiteral("PATH"));
    wine::reg({QStringLiteral("delete"), LocationKey, QStringLiteral("/f")});
}

void WindowsRegistryTest::cleanup()
{
    // Runs after each data row. A program left running would be counted among the children of the
    // next row.
    wine::endChildren();
    testing_support::deleteTopLevelWindows();
}

void WindowsRegistryTest::getKeyValue_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("text");

    const QString passed = QStringLiteral("as passed");
    QTest::newRow("text with its final NUL")
        << TestKey << "Text" << true << "C:\\Program Files\\Tools\\msinfo32.exe";
    QTest::newRow("text without a final NUL, kept whole") << TestKey << "NoNul" << true << "abc";
    QTest::newRow("Russian text") << TestKey << "Russian" << true << QStringLiteral("C:\\Программы\\Сведения о системе");
    QTest::newRow("32-bit number 10") << TestKey << "Ten" << true << "10";
    // Found is true although the text is untouched: GetKeyValue handles only the text and 32-bit
    // number types, and other types fall through to success.
    QTest::newRow("expandable text leaves the text as passed") << TestKey << "Expandable" << true << passed;
    QTest::newRow("1024 bytes fill the buffer") << TestKey << "FullBuffer" << true << FullBufferText;
    // Failure empties the text instead of leaving it as passed, so the rows that are not found
    // expect an empty string.
    QTest::newRow("more than 1024 bytes") << TestKey << "Long" << false << "";
    QTest::newRow("missing value") << TestKey << "Nothing" << false << "";
    QTest::newRow("missing key") << QStringLiteral("SOFTWARE\\TelvaroTests\\Nowhere") << "Text" << false << "";
    QTest::newRow("value names ignore case") << TestKey << "TEXT" << true
                                             << "C:\\Program Files\\Tools\\msinfo32.exe";
}

void WindowsRegistryTest::getKeyValue()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, found);
    QFETCH(QString, text);

    RealAbout about;
    // The starting text differs from every stored value, which lets a row tell "left alone" from
    // "emptied".
    QString received = QStringLiteral("as passed");
    QCOMPARE(about.window->GetKeyValue(Registry::LocalMachine, key, value, received), found);
    QCOMPARE(received, text);
}

void WindowsRegistryTest::valueOfNoBytesIsAnError()
{
    RealAbout about;
    QString received;
    // The exception comes before GetKeyValue looks at the last byte for a NUL, which an empty
    // vector does not have.
    QVERIFY_THROWS_EXCEPTION(RegistryValueError,
                             about.window->GetKeyValue(Registry::LocalMachine, TestKey, "NoData", received));
}

// The reader alone: the type and bytes a client of it sees.
void WindowsRegistryTest::readerValues_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("found");
    // These are the Windows type numbers: 1 is REG_SZ, 2 is REG_EXPAND_SZ, 4 is REG_DWORD. The 0
    // of the missing row is not compared.
    QTest::addColumn<std::uint32_t>("type");
    QTest::addColumn<QByteArray>("bytes");

    // 35 characters and the NUL.
    QTest::newRow("text, its NUL one byte") << "Text" << true << 1u
                                            << QByteArray("C:\\Program Files\\Tools\\msinfo32.exe", 36);
    QTest::newRow("text without NUL") << "NoNul" << true << 1u << QByteArray("abc");
    // 25 Cyrillic letters of two bytes each, 6 other characters, the NUL: 57 bytes.
    QTest::newRow("Russian text in UTF-8")
        << "Russian" << true << 1u << (QStringLiteral("C:\\Программы\\Сведения о системе").toUtf8() + '\0');
    QTest::newRow("expandable text in UTF-8, unexpanded")
        << "Expandable" << true << 2u << QByteArray("%SystemRoot%\\system32\\msinfo32.exe", 35);
    // The length is given because the literal contains NULs; without it QByteArray would stop
    // after the first byte.
    QTest::newRow("number, four bytes low first") << "Ten" << true << 4u << QByteArray("\x0a\0\0\0", 4);
    QTest::newRow("no data") << "NoData" << true << 1u << QByteArray();
    // Longer than the About window takes: the reader still gives all of it.
    QTest::newRow("long text whole") << "Long" << true << 1u << (LongText.toUtf8() + '\0');
    QTest::newRow("missing value") << "Nothing" << false << 0u << QByteArray();
}

void WindowsRegistryTest::readerValues()
{
    QFETCH(QString, value);
    QFETCH(bool, found);
    QFETCH(std::uint32_t, type);
    QFETCH(QByteArray, bytes);

    platform::win::WindowsRegistry registry;
    const std::optional<platform::RegistryValue> got =
        registry.read(Registry::LocalMachine, TestKey.toStdString(), value.toStdString());
    QCOMPARE(bool(got), found);
    if (got) {
        QCOMPARE(got->type, type);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(got->data.data()), qsizetype(got->data.size())), bytes);
    }
}

// The program's own registry on Windows is the system's.
void WindowsRegistryTest::desktopRegistryIsTheSystems()
{
    // Must stay alive while the registry reference taken from it is in use.
    const std::unique_ptr<platform::SystemPlatform> system = platform::makeSystemPlatform();
    Registry& registry = system->platform().registry;
    const std::optional<platform::RegistryValue> got =
        registry.read(Registry::LocalMachine, TestKey.toStdString(), "NoNul");
    QVERIFY(got);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(got->data.data()), qsizetype(got->data.size())),
             QByteArray("abc"));
    // The value exists only under the local machine, so finding it here would mean that the root
    // is ignored.
    QVERIFY(!registry.read(Registry::CurrentUser, TestKey.toStdString(), "NoNul"));
}

// The three ways of the system-information launcher, with the real tools
// stored where the registry points.
void WindowsRegistryTest::startSysInfo_data()
{
    QTest::addColumn<QString>("pathValue");      // empty: no PATH value; @ marks a special one
    QTest::addColumn<bool>("locationValue");     // a folder holding MSINFO32.EXE
    QTest::addColumn<QStringList>("started");    // the children seen afterwards
    QTest::addColumn<bool>("message");

    const QString notepad = wine::systemFolder() + QStringLiteral("\\notepad.exe");
    QTest::newRow("PATH names a program") << notepad << true << QStringList{"NOTEPAD.EXE"} << false;
    // A PATH that is found decides the outcome even if its program fails to start. The location
    // value is set as well, so an MSINFO32.EXE among the children would show that the folder was
    // tried.
    QTest::newRow("PATH names no program: message, folder not tried")
        << QStringLiteral("C:\\Nowhere\\msinfo32.exe") << true << QStringList{} << true;
    QTest::newRow("PATH an expandable text: nothing to start, folder not tried")
        << "@expandable" << true << QStringList{} << true;
    // GetKeyValue throws, and StartSysInfo catches it and shows the same message as for a missing
    // tool.
    QTest::newRow("PATH of no bytes: an error, folder not tried") << "@no data" << true << QStringList{} << true;
    QTest::newRow("folder value with MSINFO32.EXE") << QString() << true << QStringList{"MSINFO32.EXE"} << false;
    QTest::newRow("neither value") << QString() << false << QStringList{} << true;
}

void WindowsRegistryTest::startSysInfo()
{
    QFETCH(QString, pathValue);
    QFETCH(bool, locationValue);
    QFETCH(QStringList, started);
    QFETCH(bool, message);

    // Rows share one registry, so both sources are cleared first. Otherwise the notepad path of
    // the first row would still win in the row that tests the folder.
    removeValue(SysInfoKey, QStringLiteral("PATH"));
    wine::reg({QStringLiteral("delete"), LocationKey, QStringLiteral("/f")});
    // The marked values cannot be written as plain REG_SZ text. In the no-data case mid(5) cuts
    // the five characters "HKLM\" off, as setExactText names the root itself.
    if (pathValue == QLatin1String("@expandable"))
        QVERIFY(add(SysInfoKey, "PATH", "REG_EXPAND_SZ", wine::systemFolder() + QStringLiteral("\\notepad.exe")));
    else if (pathValue == QLatin1String("@no data"))
        QVERIFY(setExactText(SysInfoKey.mid(5), L"PATH", u"", 0));
    else if (!pathValue.isEmpty())
        QVERIFY(add(SysInfoKey, "PATH", "REG_SZ", pathValue));
    if (locationValue) {
        // A folder with a Russian name and a program of the tool's name in it.
        const QString tools = QDir(folder_.path()).filePath(QStringLiteral("Сведения"));
        QVERIFY(QDir().mkpath(tools));
        const QString tool = QDir(tools).filePath(QStringLiteral("MSINFO32.EXE"));
        // QFile::copy refuses to overwrite, so a copy left by an earlier row is accepted as it is.
        QVERIFY(QFile::exists(tool) || QFile::copy(wine::systemFolder() + QStringLiteral("\\msinfo32.exe"), tool));
        // Stored with backslashes and no trailing one, because the window appends "\MSINFO32.EXE"
        // to this text.
        QVERIFY(add(LocationKey, "MSINFO", "REG_SZ", QDir::toNativeSeparators(tools)));
    }

    RealAbout about;
    about.window->StartSysInfo();

    // A started program may take a moment to appear in the process list, so the comparison is
    // retried for up to ten seconds. Names are in upper case on both sides.
    QTRY_COMPARE_WITH_TIMEOUT(wine::childNames(), started, 10000);
    // Exactly one message on failure and none on success, so a launch that also complained would
    // fail here.
    QCOMPARE(about.fake.messages.shown.size(), std::size_t(message ? 1 : 0));
    if (message)
        QCOMPARE(about.fake.messages.shown[0].style, int(platform::NoIcon));
}

// Creates the application object that widgets need before the slots run. The moc file is included
// below because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(WindowsRegistryTest)
#include "test_windows_registry.moc"
