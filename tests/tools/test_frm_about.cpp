/*
 * Checks the About window: how GetKeyValue turns stored bytes into text, which program the system
 * information button starts, which keys close the window, and where its parts sit. Each test that
 * opens the window gives it a fresh FakePlatform, prepares the registry, files and program starter
 * there, and afterwards inspects what was read, started or shown. A click first reads PATH of the
 * MSINFO key; only if that is missing does it read the folder from the second key and look for
 * MSINFO32.EXE there. When no start succeeds, a message appears and the window stays open.
 */
#include "platform/testing/fake_platform.h"
#include "tests/browser_support.h"
#include "tools/frm_about.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QAccessible>
#include <QSysInfo>
#include <QTest>

using platform::Registry;
using platform::testing::FakePlatform;
using platform::testing::MemoryRegistry;

namespace {

const std::string SysInfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
// The second place to look. Its MSINFO value holds a folder, not the path of a program.
const std::string LocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
// Spelled with a lower-case file name, while the path built from the folder ends in MSINFO32.EXE;
// the name that was started therefore tells which of the two ways was taken.
const QString ToolPath = QStringLiteral("C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo\\msinfo32.exe");
const QString ToolFolder = QStringLiteral("C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo");
const QString Unavailable = QStringLiteral("System Information Is Unavailable At This Time");

// Stores the bytes exactly as given and adds no terminator, so a row can choose text with a final
// NUL, without one, or with no data at all.
MemoryRegistry::Value value(std::uint32_t type, const QByteArray& bytes)
{
    MemoryRegistry::Value v;
    v.type = type;
    v.data.assign(bytes.begin(), bytes.end());
    return v;
}

// Built with a count because a NUL in a plain literal would be taken as its end and add nothing.
QByteArray withNul(const QByteArray& text)
{
    return text + QByteArray(1, '\0');
}

// How the About window's registry values are set up for one row.
enum class Stored { Missing, Text, Expandable, NoData };

// Prepares one value below the local machine root. Missing writes nothing, so the key itself does
// not come into being either; NoData writes a text value of zero bytes, which exists and yet
// cannot be read.
void store(MemoryRegistry& registry, const std::string& key, const std::string& name, Stored kind,
           const QString& text)
{
    switch (kind) {
    case Stored::Missing: break;
    case Stored::Text: registry.setText(Registry::LocalMachine, key, name, text.toStdString()); break;
    case Stored::Expandable:
        registry.setValue(Registry::LocalMachine, key, name,
                          value(Registry::ExpandableTextType, withNul(text.toUtf8())));
        break;
    case Stored::NoData: registry.setValue(Registry::LocalMachine, key, name, value(Registry::TextType, {})); break;
    }
}

// What the platform line must name, as the running system reports itself.
QString platformName()
{
    // The first match wins, and whatever is neither a browser build nor Windows is expected to be
    // called Linux.
    if (QSysInfo::buildAbi().startsWith(QLatin1String("wasm")))
        return QStringLiteral("браузера");
    if (QSysInfo::kernelType() == QLatin1String("winnt"))
        return QStringLiteral("Windows");
    return QStringLiteral("Linux");
}

QRect rectOf(QWidget* widget)
{
    // A null rectangle intersects nothing, so callers can compare without testing the widget
    // first.
    return widget ? widget->geometry() : QRect();
}

} // namespace

// Lets the test data columns carry the enum, which they store as a QVariant.
Q_DECLARE_METATYPE(Stored)

class FrmAboutTest : public QObject {
    Q_OBJECT
private slots:
    void readsRegistryValues_data();
    void readsRegistryValues();
    void startsSystemInformation_data();
    void startsSystemInformation();
    void okKeysCloseTheWindow_data();
    void okKeysCloseTheWindow();
    void focusedSysInfoButtonTakesEnter();
    void accessKeyPressesSysInfo();
    void layout();
    void lines();
    void versionAsAScreenReaderReadsIt();
};

// The three ways GetKeyValue can end: it returns true, returns false, or throws
// RegistryValueError.
enum Outcome { Found, NotFound, Error };

// Each row gives the stored value and what KeyVal holds before the call, then how the call ends
// and what KeyVal holds after it. The type numbers are those of the Windows registry: 1 text, 2
// expandable text, 3 binary, 4 DWORD.
void FrmAboutTest::readsRegistryValues_data()
{
    QTest::addColumn<bool>("keyExists");
    QTest::addColumn<bool>("valueExists");
    QTest::addColumn<uint>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("passed");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("expected");

    const QByteArray path = "C:\\Tools\\msinfo32.exe";
    const QString pathText = QString::fromLatin1(path);
    // A non-empty start value shows what happens to KeyVal. "Not found" clears it, while an
    // unsupported type or an error leaves it untouched.
    const QString before = QStringLiteral("before");

    QTest::newRow("text with final NUL loses it") << true << true << 1u << withNul(path) << QString() << int(Found)
                                                  << pathText;
    QTest::newRow("text without final NUL kept whole") << true << true << 1u << path << QString() << int(Found)
                                                       << pathText;
    // The length is given because the literal would otherwise end at its first NUL. Five bytes go
    // in and four characters come out, "abc" and one NUL.
    QTest::newRow("only the last of two NULs is cut")
        << true << true << 1u << QByteArray("abc\0\0", 5) << QString() << int(Found)
        << QString(QStringLiteral("abc") + QChar(0));
    // After the terminator is cut nothing is left, yet the value counts as found and replaces the
    // passed text.
    QTest::newRow("a lone NUL is the empty text") << true << true << 1u << QByteArray(1, '\0') << before
                                                  << int(Found) << QString();
    QTest::newRow("DWORD 10") << true << true << 4u << QByteArray("\x0a\0\0\0", 4) << QString() << int(Found)
                              << QStringLiteral("10");
    // 0x12345678 stored little-endian.
    QTest::newRow("DWORD byte order") << true << true << 4u << QByteArray("\x78\x56\x34\x12", 4) << QString()
                                      << int(Found) << QStringLiteral("305419896");
    // A number of fewer than four bytes reads as if the missing high bytes were zero.
    QTest::newRow("DWORD of two bytes") << true << true << 4u << QByteArray("\x34\x12", 2) << QString()
                                        << int(Found) << QStringLiteral("4660");
    // Read as an unsigned number; a signed one would give -1.
    QTest::newRow("DWORD all bits set") << true << true << 4u << QByteArray("\xff\xff\xff\xff", 4) << QString()
                                        << int(Found) << QStringLiteral("4294967295");
    QTest::newRow("expandable text leaves empty text") << true << true << 2u << withNul("%SystemRoot%\\x.exe")
                                                       << QString() << int(Found) << QString();
    QTest::newRow("expandable text leaves passed text") << true << true << 2u << withNul("%SystemRoot%\\x.exe")
                                                        << before << int(Found) << before;
    QTest::newRow("binary value leaves passed text") << true << true << 3u << QByteArray("\x01\x02", 2) << before
                                                     << int(Found) << before;
    // The limit of 1024 bytes includes the terminator: 1023 characters and the NUL just fit.
    QTest::newRow("exactly 1024 bytes with NUL") << true << true << 1u << withNul(QByteArray(1023, 'x'))
                                                 << QString() << int(Found) << QString(1023, QLatin1Char('x'));
    // Without a terminator all 1024 bytes are text, and the last one must not be cut off.
    QTest::newRow("exactly 1024 bytes without NUL") << true << true << 1u << QByteArray(1024, 'y') << QString()
                                                    << int(Found) << QString(1024, QLatin1Char('y'));
    // One byte above the limit: 1024 characters and the NUL. The value is not shortened but
    // reported as not found, and KeyVal is cleared.
    QTest::newRow("1025 bytes is not found") << true << true << 1u << withNul(QByteArray(1024, 'x')) << before
                                             << int(NotFound) << QString();
    // A value that exists but holds no bytes is an error, unlike one that is missing, so KeyVal
    // keeps "before".
    QTest::newRow("no data is an error") << true << true << 1u << QByteArray() << before << int(Error) << before;
    QTest::newRow("no data of another type is an error") << true << true << 2u << QByteArray() << before
                                                         << int(Error) << before;
    QTest::newRow("missing key") << false << false << 1u << QByteArray() << before << int(NotFound) << QString();
    QTest::newRow("missing value") << true << false << 1u << QByteArray() << before << int(NotFound) << QString();
}

void FrmAboutTest::readsRegistryValues()
{
    QFETCH(bool, keyExists);
    QFETCH(bool, valueExists);
    QFETCH(uint, type);
    QFETCH(QByteArray, data);
    QFETCH(QString, passed);
    QFETCH(int, outcome);
    QFETCH(QString, expected);

    FakePlatform fake;
    const std::string key = "SOFTWARE\\Telvaro Test";
    // Another value under the same key makes the key exist, so that "missing value" differs from
    // "missing key".
    if (keyExists)
        fake.registry.setText(Registry::LocalMachine, key, "Other", "other");
    if (valueExists)
        fake.registry.setValue(Registry::LocalMachine, key, "Value", value(type, data));

    frmAbout window(fake.platform());
    QString KeyVal = passed;
    // Matches none of the outcomes, so a result that was not set cannot pass for one.
    int got = -1;
    try {
        got = window.GetKeyValue(Registry::LocalMachine, QString::fromStdString(key), QStringLiteral("Value"), KeyVal)
                  ? Found
                  : NotFound;
    } catch (const RegistryValueError&) {
        got = Error;
    }
    QCOMPARE(got, outcome);
    QCOMPARE(KeyVal, expected);
    // One read of the one value asked for.
    QCOMPARE(fake.registry.keysRequested, std::vector<std::string>{key});
}

// The first five columns describe the machine: the two stored values, whether the MSINFO key
// exists, whether the tool lies in the folder, and whether a start succeeds. The last three are
// the expected effects: the programs started, whether the second key was read, and whether the
// message appeared.
void FrmAboutTest::startsSystemInformation_data()
{
    QTest::addColumn<Stored>("pathValue");
    QTest::addColumn<bool>("sysInfoKeyExists");
    QTest::addColumn<Stored>("folderValue");
    QTest::addColumn<bool>("toolInFolder");
    QTest::addColumn<bool>("startSucceeds");
    QTest::addColumn<QStringList>("started");
    QTest::addColumn<bool>("folderTried");
    QTest::addColumn<bool>("message");

    const QString inFolder = ToolFolder + QStringLiteral("\\MSINFO32.EXE");

    // The stored path is started unchanged, without looking for the file.
    QTest::newRow("PATH started as stored") << Stored::Text << true << Stored::Text << true << true
                                            << QStringList{ToolPath} << false << false;
    // A failed start of the stored path is final: the folder is not tried, although the tool lies
    // in it.
    QTest::newRow("PATH start fails") << Stored::Text << true << Stored::Text << true << false
                                      << QStringList{ToolPath} << false << true;
    QTest::newRow("no PATH key, folder with tool") << Stored::Missing << false << Stored::Text << true << true
                                                   << QStringList{inFolder} << true << false;
    QTest::newRow("no PATH value, folder with tool") << Stored::Missing << true << Stored::Text << true << true
                                                     << QStringList{inFolder} << true << false;
    // Here the file is looked for before it is started, so nothing reaches the program starter.
    QTest::newRow("folder without tool") << Stored::Missing << false << Stored::Text << false << true
                                         << QStringList{} << true << true;
    QTest::newRow("folder tool start fails") << Stored::Missing << false << Stored::Text << true << false
                                             << QStringList{inFolder} << true << true;
    QTest::newRow("both missing") << Stored::Missing << false << Stored::Missing << false << true << QStringList{}
                                  << true << true;
    // An expandable PATH reads as found but empty: nothing to start, and the folder is not tried.
    QTest::newRow("expandable PATH") << Stored::Expandable << true << Stored::Text << true << true << QStringList{}
                                     << false << true;
    // A PATH that exists without data raises the error in GetKeyValue, which leads straight to the
    // message and not on to the folder.
    QTest::newRow("PATH without data") << Stored::NoData << true << Stored::Text << true << true << QStringList{}
                                       << false << true;
    // The same error on the second read: both keys have been asked for by then, and nothing is
    // started.
    QTest::newRow("folder without data") << Stored::Missing << false << Stored::NoData << true << true
                                         << QStringList{} << true << true;
}

void FrmAboutTest::startsSystemInformation()
{
    QFETCH(Stored, pathValue);
    QFETCH(bool, sysInfoKeyExists);
    QFETCH(Stored, folderValue);
    QFETCH(bool, toolInFolder);
    QFETCH(bool, startSucceeds);
    QFETCH(QStringList, started);
    QFETCH(bool, folderTried);
    QFETCH(bool, message);

    FakePlatform fake;
    // An unrelated value creates the key without PATH, which separates "no PATH value" from "no
    // PATH key".
    if (sysInfoKeyExists)
        fake.registry.setText(Registry::LocalMachine, SysInfoKey, "Version", "1");
    store(fake.registry, SysInfoKey, "PATH", pathValue, ToolPath);
    store(fake.registry, LocationKey, "MSINFO", folderValue, ToolFolder);
    if (toolInFolder)
        fake.files.existingFiles.insert(ToolFolder + QStringLiteral("\\MSINFO32.EXE"));
    fake.programs.succeeds = startSucceeds;

    // Created with new because the window deletes itself when closed. The guard turns null if that
    // happens, so the end of the test can tell that the click left the window alone.
    auto* window = new frmAbout(fake.platform());
    QPointer<frmAbout> guard(window);
    window->show();
    auto* button = window->findChild<QPushButton*>(QStringLiteral("cmdSysInfo"));
    QVERIFY(button);
    button->click();

    QStringList programs;
    for (const auto& program : fake.programs.started) {
        QCOMPARE(program.windowStyle, 1);
        // An expandable PATH is read as found but empty, so an empty name may reach the starter;
        // it does not count as a started program.
        if (!program.program.isEmpty())
            programs << program.program;
    }
    QCOMPARE(programs, started);

    // The order counts: the key with the full path comes first, the one with the folder second and
    // only where the row expects it.
    std::vector<std::string> keys{SysInfoKey};
    if (folderTried)
        keys.push_back(LocationKey);
    QCOMPARE(fake.registry.keysRequested, keys);

    if (message) {
        QCOMPARE(fake.messages.shown.size(), std::size_t(1));
        QCOMPARE(fake.messages.shown[0].text, Unavailable);
        QCOMPARE(fake.messages.shown[0].title, QString());
        QCOMPARE(fake.messages.shown[0].style, 0);
    } else {
        QVERIFY(fake.messages.shown.empty());
    }

    // Deletion after a close waits for the event loop, which is not running here. Sending those
    // events now makes a wrongly closed window show up as a null guard.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard.isNull());
    QVERIFY(window->isVisible());
    // Still open, so it has not deleted itself and the test has to.
    delete window;
}

// The second column says where the key press goes: to the OK button, which has the focus, or to
// the window itself. Both must close it.
void FrmAboutTest::okKeysCloseTheWindow_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("toButton");

    QTest::newRow("Return on OK") << int(Qt::Key_Return) << true;
    QTest::newRow("Enter on OK") << int(Qt::Key_Enter) << true;
    QTest::newRow("Esc on OK") << int(Qt::Key_Escape) << true;
    QTest::newRow("Return on window") << int(Qt::Key_Return) << false;
    QTest::newRow("Esc on window") << int(Qt::Key_Escape) << false;
}

void FrmAboutTest::okKeysCloseTheWindow()
{
    QFETCH(int, key);
    QFETCH(bool, toButton);

    FakePlatform fake;
    QPointer<frmAbout> window = new frmAbout(fake.platform());
    window->show();
    // A focus widget is reported only for an active window, so the focus check below has to wait
    // for this.
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* ok = window->findChild<QPushButton*>(QStringLiteral("cmdOK"));
    QVERIFY(ok);
    QCOMPARE(QApplication::focusWidget(), ok);

    // The cast gives both branches of the conditional the same pointer type.
    QWidget* target = toButton ? static_cast<QWidget*>(ok) : window.data();
    QTest::keyClick(target, Qt::Key(key));
    // The closed window is deleted by a posted event; it has to be delivered by hand before the
    // pointer can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
    // No message means the key did not press the system information button, which would have shown
    // one with this empty registry.
    QVERIFY(fake.messages.shown.empty());
}

// Return must press the focused button and not the default one. The registry is empty, so the
// click shows itself by the message, and the window staying open shows that OK was not pressed.
void FrmAboutTest::focusedSysInfoButtonTakesEnter()
{
    FakePlatform fake;
    frmAbout window(fake.platform());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* sysInfo = window.findChild<QPushButton*>(QStringLiteral("cmdSysInfo"));
    QVERIFY(sysInfo);
    sysInfo->setFocus();
    QTest::keyClick(sysInfo, Qt::Key_Return);
    QCOMPARE(fake.messages.shown.size(), std::size_t(1));
    QVERIFY(window.isVisible());
}

void FrmAboutTest::accessKeyPressesSysInfo()
{
    SKIP_IN_BROWSER(BROWSER_TIMERS);
    FakePlatform fake;
    frmAbout window(fake.platform());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Alt + the Cyrillic ES of "О &системе...".
    QTest::sendKeyEvent(QTest::Click, &window, Qt::Key(0x0421), QStringLiteral("с"), Qt::AltModifier);
    // An access key presses the button with its short animation, so the click comes a moment later.
    QTRY_COMPARE(fake.messages.shown.size(), std::size_t(1));
    // With nothing in the registry this message is the visible sign that the button was pressed.
    QCOMPARE(fake.messages.shown[0].text, Unavailable);
    QVERIFY(window.isVisible());
}

void FrmAboutTest::layout()
{
    FakePlatform fake;
    frmAbout window(fake.platform());

    QCOMPARE(window.windowTitle(), QStringLiteral("О программе..."));
    // With this attribute a close deletes the window, so a test that keeps one on the stack, as
    // this one does, must not close it.
    QVERIFY(window.testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(window.isWindow());
    // 5880 x 3564 twips at 15 twips a pixel, fixed.
    QCOMPARE(window.minimumSize(), QSize(392, 238));
    // Equal minimum and maximum sizes keep the window from being resized. The height is 3564 / 15
    // = 237.6, rounded to 238.
    QCOMPARE(window.maximumSize(), QSize(392, 238));
    QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!window.windowIcon().isNull());
    // Screen readers announce it as a dialog, by its title.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&window);
    QCOMPARE(face->role(), QAccessible::Dialog);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("О программе..."));

    auto* ok = window.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    auto* sysInfo = window.findChild<QPushButton*>(QStringLiteral("cmdSysInfo"));
    QVERIFY(ok && sysInfo);
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(sysInfo->text(), QStringLiteral("О &системе..."));
    QVERIFY(ok->isDefault());
    QCOMPARE(ok->geometry(), QRect(288, 175, 84, 23));       // 4320, 2625; 1260 x 345
    QCOMPARE(sysInfo->geometry(), QRect(288, 205, 83, 23));  // 4320, 3075; 1245 x 345
    // Tab leads from OK to the system information button.
    QCOMPARE(ok->nextInFocusChain(), sysInfo);

    auto* image = window.findChild<QLabel*>(QStringLiteral("Image1"));
    QVERIFY(image);
    QCOMPARE(image->geometry(), QRect(8, 8, 103, 145));  // 120, 120; 1545 x 2175
    QVERIFY(image->hasScaledContents());
    // The picture is larger than its label, 132 x 185 against 103 x 145, so it has to be scaled
    // down to be seen whole.
    QCOMPARE(image->pixmap().size(), QSize(132, 185));

    // One expected label: its object name, text, top left corner and font. The size is left out
    // because it depends on how the font renders the text.
    struct Text {
        const char* name;
        QString text;
        QPoint at;
        QString face;
        // A fraction, since two of the labels use 13.8 and 10.8 points.
        double points;
        bool bold;
        bool italic;
    };
    const Text texts[] = {
        {"Label4", QStringLiteral("Приложение для ") + platformName(), {120, 16}, "Arial", 6, true, false},
        {"Label5", QStringLiteral("Телваро"), {120, 41}, "Times New Roman", 13.8, true, false},
        {"Label6", QStringLiteral("(свободные колебания)"), {120, 64}, "Arial", 10.8, true, true},
        {"lblVersion", QStringLiteral("Версия " PROJECT_VERSION), {120, 88}, "Arial", 8, false, false},
    };
    // Position and font are compared exactly, but for the extent it is enough that the label stays
    // inside the window.
    for (const Text& expected : texts) {
        auto* label = window.findChild<QLabel*>(QLatin1String(expected.name));
        QVERIFY2(label, expected.name);
        QCOMPARE(label->text(), expected.text);
        QCOMPARE(label->pos(), expected.at);
        QCOMPARE(label->font().family(), expected.face);
        QCOMPARE(label->font().pointSizeF(), expected.points);
        QCOMPARE(label->font().bold(), expected.bold);
        QCOMPARE(label->font().italic(), expected.italic);
        // Sized to the text, and inside the window.
        QVERIFY2(window.rect().contains(label->geometry()), expected.name);
    }

    // The information lines stay clear of the picture and the buttons.
    for (const char* name : {"lblSubject", "lblSubject2", "lblPurpose", "lblCopyright"}) {
        // For these labels no exact place is demanded, only that they have text and overlap
        // neither the picture nor a button.
        auto* label = window.findChild<QLabel*>(QLatin1String(name));
        QVERIFY2(label, name);
        QVERIFY2(!label->text().isEmpty(), name);
        QVERIFY2(window.rect().contains(label->geometry()), name);
        QVERIFY2(!label->geometry().intersects(rectOf(image)), name);
        QVERIFY2(!label->geometry().intersects(ok->geometry()), name);
        QVERIFY2(!label->geometry().intersects(sysInfo->geometry()), name);
    }

    // The rights notice names the holder and both licences, and its wrapped
    // lines all fit in its corner.
    auto* copyright = window.findChild<QLabel*>(QStringLiteral("lblCopyright"));
    // Looks for the parts that must be named, so the wording between them is free to change.
    for (const QString& part : {QStringLiteral("© 2026 Авторы программы «Телваро»"),
                                QStringLiteral("GNU GPL-3.0 или более поздняя"), QStringLiteral("Qt"),
                                QStringLiteral("GNU LGPL-3"), QStringLiteral("Тексты лицензий")})
        QVERIFY2(copyright->text().contains(part), qPrintable(part));
    QVERIFY(copyright->wordWrap());
    // The height the wrapped text needs at the label's width; if it exceeded the label's own
    // height, the last lines would be cut off.
    QVERIFY2(copyright->heightForWidth(copyright->width()) <= copyright->height(),
             qPrintable(QStringLiteral("%1 > %2").arg(copyright->heightForWidth(copyright->width())).arg(copyright->height())));
    QVERIFY(copyright->geometry().bottom() < window.height());
}

void FrmAboutTest::lines()
{
    FakePlatform fake;
    frmAbout window(fake.platform());

    // The lines are frames filled with their background colour, so the palette's window colour is
    // the one that is seen.
    auto colourOf = [](QWidget* w) { return w->palette().color(QPalette::Window); };

    auto* line2 = window.findChild<QFrame*>(QStringLiteral("Line2"));
    auto* line3 = window.findChild<QFrame*>(QStringLiteral("Line3"));
    QVERIFY(line2 && line3);
    // 1800 / 15 = 120 and 481 / 15 = 32.07, rounded to 32; the width is (5760 - 1800) / 15 = 264.
    QCOMPARE(line2->geometry(), QRect(120, 32, 264, 1));   // 1800..5760 at 481
    QCOMPARE(line3->geometry(), QRect(120, 104, 264, 1));  // 1800..5760 at 1564
    QCOMPARE(colourOf(line2), QColor(Qt::black));

    QFrame* grey = nullptr;
    QFrame* white = nullptr;
    // Two frames share the name Line1 and are told apart by their index property: 1 is the grey
    // one, any other value or none the white one.
    for (auto* line : window.findChildren<QFrame*>(QStringLiteral("Line1"))) {
        if (line->property("index").toInt() == 1)
            grey = line;
        else
            white = line;
    }
    QVERIFY(grey && white);
    QCOMPARE(grey->geometry(), QRect(6, 163, 378, 1));   // 90..5760 at 2451, 1 pixel
    // 2466 / 15 = 164.4 gives 164, directly below the grey line at 163. The two touch without
    // overlapping.
    QCOMPARE(white->geometry(), QRect(8, 164, 376, 2));  // 120..5760 at 2466, 2 pixels
    QCOMPARE(colourOf(grey), QColor(0x80, 0x80, 0x80));
    QCOMPARE(colourOf(white), QColor(Qt::white));
}

// The version a user reads is the project's: found through the accessibility
// tree, as a screen reader finds it, not through the label's object.
void FrmAboutTest::versionAsAScreenReaderReadsIt()
{
    FakePlatform fake;
    frmAbout window(fake.platform());
    window.show();
    SKIP_IN_BROWSER(BROWSER_EXPOSE);
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&window);
    QVERIFY(face);
    // Collected in a list so that the comparison also fails if the version is announced twice or
    // not at all.
    QStringList versions;
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* child = face->child(i);
        QVERIFY(child);
        const QString name = child->text(QAccessible::Name);
        // Both conditions are needed: the role leaves out buttons and the picture, the beginning
        // of the name leaves out the other text labels.
        if (child->role() == QAccessible::StaticText && name.startsWith(QStringLiteral("Версия")))
            versions << name;
    }
    QCOMPARE(versions, QStringList{QStringLiteral("Версия ") + QStringLiteral(PROJECT_VERSION)});
}

QTEST_MAIN(FrmAboutTest)
#include "test_frm_about.moc"
