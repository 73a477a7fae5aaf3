/*
 * Checks the two bundled help files and the viewer that shows them. The files are read as XML
 * straight from the source folder to prove their anchors and links, and their bytes are compared
 * with the copies beside the program. The viewer tests each make their own HtmlHelpViewer, open a
 * path and ask the viewer for the window that belongs to it; expected titles come from the same
 * XML reading. Windows are counted across the whole application, so windows left over from one
 * test would upset the counts of the next.
 */
#include "platform/qt/help_viewer.h"
#include "platform/system_platform.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "tests/window_support.h"

using testing_support::deleteTopLevelWindows;
using testing_support::settleDeletes;
#include <QTextBlock>
#include <QTextBrowser>
#include <QXmlStreamReader>

namespace {

const QString SourceFolder = QStringLiteral(HELP_SOURCE_DIR);

QString sourceFile(const QString& name)
{
    return SourceFolder + QLatin1Char('/') + name;
}

// Help windows of the type the program's own have on this system.
Qt::WindowType systemWindowType()
{
    return platform::makeSystemPlatform()->platform().windows.secondaryWindowType();
}

// Result of readHelp(). A non-empty error means reading failed or stopped early, so the lists then
// hold at most what stood before the fault.
struct HelpDocument {
    QString error;
    QString title;
    QStringList ids;       // in document order
    QStringList sections;  // ids of the h2 headings
    QStringList links;     // every href
};

HelpDocument readHelp(const QString& path)
{
    HelpDocument document;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        document.error = file.errorString();
        return document;
    }
    QXmlStreamReader xml(&file);
    // atEnd() also turns true after a parse error, so a malformed file ends the loop and is
    // reported below.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = xml.attributes();
        const QString id = attributes.value(QLatin1String("id")).toString();
        if (!id.isEmpty())
            document.ids << id;
        // A heading without an id still adds an entry, an empty one, so bundledFiles() sees a
        // differing section list instead of missing the heading.
        if (xml.name() == QLatin1String("h2"))
            document.sections << id;
        if (xml.name() == QLatin1String("a") && attributes.hasAttribute(QLatin1String("href")))
            document.links << attributes.value(QLatin1String("href")).toString();
        // Handled last because readElementText() moves the reader on to the closing tag. It also
        // raises an error if the title contains another element.
        if (xml.name() == QLatin1String("title"))
            document.title = xml.readElementText().trimmed();
    }
    if (xml.hasError())
        document.error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return document;
}

// Each help window adds 1 and any other widget 0, as qobject_cast gives null for it. Hidden and
// minimised windows count too.
int helpWindows()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<platform::HelpWindow*>(widget) != nullptr;
    return count;
}

// Where the link to an anchor is drawn in the browser's viewport.
QPoint linkPosition(QTextBrowser* browser, const QString& href)
{
    // The first fragment with this href wins, and the point is its middle: a link of 10 characters
    // at position 120 puts the cursor at 125. cursorRect() answers in viewport coordinates, so the
    // result holds only until the browser scrolls.
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref() == href) {
                QTextCursor cursor(browser->document());
                cursor.setPosition(fragment.position() + fragment.length() / 2);
                return browser->cursorRect(cursor).center();
            }
        }
    }
    // No such link: the point lies outside any viewport, so the caller's rect().contains() check
    // fails.
    return {-1, -1};
}

} // namespace

class HelpTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void bundledFiles_data();
    void bundledFiles();
    void buildPutsThemBesideTheProgram_data();
    void buildPutsThemBesideTheProgram();
    void viewerShowsTheFile_data();
    void viewerShowsTheFile();
    void oneWindowPerFile();
    void unreadableFiles();
    void untitledFileIsNamedByItsFile();
    void escapeCloses();
    void linksJumpToSections();
};

// Qt Test calls this after each test function and each data row, also when a check failed and
// returned early.
void HelpTest::cleanup()
{
    deleteTopLevelWindows();
}

// The ids are listed in document order, because bundledFiles() compares the whole list. A section
// added, renamed or moved in a help file needs the same change here, and contents must stay first.
void HelpTest::bundledFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("sections");
    QTest::newRow("physical explanation")
        << "TELVARO.HLP"
        << QStringList{"contents", "pendulum", "forces", "period", "damping", "energy", "model", "check", "limits"};
    QTest::newRow("program help")
        << "HELP.HLP"
        << QStringList{"contents", "window", "toolbar", "scene", "parameters", "readouts", "run", "graphs",
                       "energy", "status", "menus", "exercise", "about", "keys", "viewer"};
}

void HelpTest::bundledFiles()
{
    QFETCH(QString, name);
    QFETCH(QStringList, sections);

    const HelpDocument document = readHelp(sourceFile(name));
    QVERIFY2(document.error.isEmpty(), qPrintable(document.error));
    QVERIFY(!document.title.isEmpty());
    QCOMPARE(document.sections, sections);

    // The set keeps one copy of each id: 16 ids with one repeated leave 15, and the sizes differ.
    const QSet<QString> ids(document.ids.begin(), document.ids.end());
    QCOMPARE(ids.size(), document.ids.size()); // no anchor twice

    QSet<QString> linked;
    for (const QString& link : document.links) {
        // Links may only point inside the file. With the leading # certain, mid(1) turns "#keys"
        // into "keys"; a bare "#" gives an empty name, which readHelp() never stores as an id.
        QVERIFY2(link.startsWith(QLatin1Char('#')), qPrintable(link));
        QVERIFY2(ids.contains(link.mid(1)), qPrintable(link));
        linked << link.mid(1);
    }
    // The contents reach every section.
    for (const QString& section : sections.mid(1))
        QVERIFY2(linked.contains(section), qPrintable(section));
}

void HelpTest::buildPutsThemBesideTheProgram_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("physical explanation") << "TELVARO.HLP";
    QTest::newRow("program help") << "HELP.HLP";
}

// The tests are built into the program's folder, so the copies lie beside this test too.
void HelpTest::buildPutsThemBesideTheProgram()
{
    QFETCH(QString, name);
    QFile source(sourceFile(name));
    // Built from the program's folder, not the current one, so the test can be started from
    // anywhere.
    QFile copy(QCoreApplication::applicationDirPath() + QLatin1Char('/') + name);
    QVERIFY(source.open(QIODevice::ReadOnly));
    QVERIFY2(copy.open(QIODevice::ReadOnly), qPrintable(copy.fileName()));
    // Neither file is opened in text mode, so even a changed line ending makes the copy differ.
    QCOMPARE(copy.readAll(), source.readAll());
}

void HelpTest::viewerShowsTheFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("heading");
    QTest::newRow("physical explanation") << "TELVARO.HLP" << "Период колебаний";
    QTest::newRow("program help") << "HELP.HLP" << "Панель инструментов";
}

void HelpTest::viewerShowsTheFile()
{
    QFETCH(QString, name);
    QFETCH(QString, heading);

    platform::HtmlHelpViewer viewer{systemWindowType()};
    QVERIFY(viewer.open(sourceFile(name)));
    platform::HelpWindow* window = viewer.window(sourceFile(name));
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->parentWidget() == nullptr);
    QVERIFY(!window->isModal());
    QCOMPARE(window->windowTitle(), readHelp(sourceFile(name)).title);
    // Screen readers announce it as a window, named by the document's title.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window);
    QVERIFY(face->role() == QAccessible::Window || face->role() == QAccessible::Dialog);
    QCOMPARE(face->text(QAccessible::Name), readHelp(sourceFile(name)).title);
    QVERIFY(window->browser()->toPlainText().contains(heading));
    // Either string in the visible text would mean the XML prolog or character references were
    // shown raw instead of being interpreted.
    QVERIFY(!window->browser()->toPlainText().contains(QLatin1String("<?xml")));
    QVERIFY(!window->browser()->toPlainText().contains(QLatin1String("&#")));
}

void HelpTest::oneWindowPerFile()
{
    platform::HtmlHelpViewer viewer{systemWindowType()};
    QVERIFY(viewer.open(sourceFile("HELP.HLP")));
    // QPointer turns null when its window is deleted, which the closing part below relies on; a
    // plain pointer would dangle.
    QPointer<platform::HelpWindow> help = viewer.window(sourceFile("HELP.HLP"));
    QVERIFY(viewer.open(sourceFile("TELVARO.HLP")));
    QPointer<platform::HelpWindow> explanation = viewer.window(sourceFile("TELVARO.HLP"));
    QVERIFY(help && explanation && help != explanation);
    QVERIFY(QTest::qWaitForWindowActive(explanation));

    // The same file by another spelling of its path: its window comes back to the front.
    help->showMinimized();
    // The detour through /../help/ leads back to the same file only while the source folder is
    // itself called help.
    QVERIFY(viewer.open(SourceFolder + QStringLiteral("/../help/HELP.HLP")));
    QCOMPARE(viewer.window(sourceFile("HELP.HLP")), help.data());
    QCOMPARE(helpWindows(), 2);
    QVERIFY(!help->isMinimized());
    QVERIFY(QTest::qWaitForWindowActive(help));

    // Closed, a window goes; opening the file again makes a new one.
    QVERIFY(help->close());
    // The window's deletion is still pending after close(), so it has to be carried out before the
    // pointer is checked.
    settleDeletes();
    QVERIFY(help.isNull());
    QVERIFY(viewer.window(sourceFile("HELP.HLP")) == nullptr);
    QVERIFY(viewer.open(sourceFile("HELP.HLP")));
    QVERIFY(viewer.window(sourceFile("HELP.HLP")) != nullptr);
    // The explanation window was never closed, so it and the new help window make 2.
    QCOMPARE(helpWindows(), 2);
}

void HelpTest::unreadableFiles()
{
    platform::HtmlHelpViewer viewer{systemWindowType()};
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(!viewer.open(folder.filePath(QStringLiteral("MISSING.HLP"))));
    QVERIFY(!viewer.open(folder.path())); // a folder is no file
    QVERIFY(!viewer.open(QString()));

    QFile locked(folder.filePath(QStringLiteral("LOCKED.HLP")));
    QVERIFY(locked.open(QIODevice::WriteOnly));
    locked.write("<html><body>x</body></html>");
    locked.close();
    QVERIFY(locked.setPermissions(QFile::WriteOwner));
    // The viewer is asked only if a plain QFile cannot read the file either; otherwise this case
    // proves nothing and is passed over.
    if (!QFile(locked.fileName()).open(QIODevice::ReadOnly)) // the super-user reads anything
        QVERIFY(!viewer.open(locked.fileName()));
    locked.setPermissions(QFile::ReadOwner | QFile::WriteOwner);

    // One count at the end covers all the failed openings above: none may leave a window behind.
    QCOMPARE(helpWindows(), 0);
}

void HelpTest::untitledFileIsNamedByItsFile()
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("NOTES.HLP")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // No title and no named encoding: the window has to fall back on the file name, and the
    // Cyrillic text has to be decoded without a hint.
    file.write("<html><body><p>Маятник</p></body></html>");
    file.close();

    platform::HtmlHelpViewer viewer{systemWindowType()};
    QVERIFY(viewer.open(file.fileName()));
    QCOMPARE(viewer.window(file.fileName())->windowTitle(), QStringLiteral("NOTES.HLP"));
    QCOMPARE(viewer.window(file.fileName())->browser()->toPlainText(), QStringLiteral("Маятник"));
}

void HelpTest::escapeCloses()
{
    platform::HtmlHelpViewer viewer{systemWindowType()};
    QVERIFY(viewer.open(sourceFile("HELP.HLP")));
    QPointer<platform::HelpWindow> window = viewer.window(sourceFile("HELP.HLP"));
    QVERIFY(QTest::qWaitForWindowActive(window));

    // Keys go to the browser, not to the window, so Escape has to work while the text has the
    // focus.
    QTest::keyClick(window->browser(), Qt::Key_PageDown); // reading keys leave it open
    QVERIFY(window->isVisible());
    QTest::keyClick(window->browser(), Qt::Key_Escape);
    // Right after the key the window may be deleted already or just hidden; both count as closed.
    QVERIFY(!window || !window->isVisible());
    settleDeletes();
    QVERIFY(window.isNull());
}

void HelpTest::linksJumpToSections()
{
    platform::HtmlHelpViewer viewer{systemWindowType()};
    QVERIFY(viewer.open(sourceFile("HELP.HLP")));
    platform::HelpWindow* window = viewer.window(sourceFile("HELP.HLP"));
    // The scroll range and the link's position depend on the laid-out size, so the window must be
    // on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTextBrowser* browser = window->browser();
    QScrollBar* scroll = browser->verticalScrollBar();
    QVERIFY2(scroll->maximum() > 0, "the help is longer than its window");
    QCOMPARE(scroll->value(), 0);

    const QPoint link = linkPosition(browser, QStringLiteral("#keys"));
    QVERIFY(browser->viewport()->rect().contains(link));
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, link);
    QTRY_VERIFY(scroll->value() > 0);

    // The section's heading is now at the top of the view.
    QTextCursor section;
    // The heading is matched by level and exact text, so an entry in the contents with the same
    // words is not taken for it.
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 2 && block.text() == QStringLiteral("Клавиши"))
            section = QTextCursor(block);
    }
    QVERIFY(!section.isNull());
    const int top = browser->cursorRect(section).top();
    // Some space above the heading is allowed: in a viewport 400 pixels high, a top from 0 to 99
    // passes.
    QVERIFY2(top >= 0 && top < browser->viewport()->height() / 4, qPrintable(QString::number(top)));
}

QTEST_MAIN(HelpTest)
#include "test_help.moc"
