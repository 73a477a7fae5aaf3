// The faces the windows ask for (Arial, Arial Black, MS Sans Serif) are not
// installed, and no alias names a stand-in: the windows must still open and
// draw every character of every text in some font that has it.

#include "exercise/question.h"
#include "forms/layout_kit.h"
#include "main_window/form1.h"
#include "platform/qt/help_viewer.h"
#include "platform/testing/fake_platform.h"
#include "tests/window_support.h"
#include "tools/frm_about.h"
#include "tools/tool_commands.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>
#include <QTimer>

#include <memory>

using platform::testing::FakePlatform;

namespace {

const QStringList AskedFaces{"Arial", "Arial Black", "MS Sans Serif"};

// A font folder that Debian's fonts-liberation fills, and one more to fall back on.
const QStringList FontFolders{"/usr/share/fonts/truetype/liberation", "/usr/share/fonts/truetype/dejavu"};

std::unique_ptr<QTemporaryDir> fontConfigFolder;

// Characters of text that no font in the fallback chain of font can draw.
QString undrawn(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    int missing = 0;
    for (const QGlyphRun& run : layout.glyphRuns())
        for (quint32 glyph : run.glyphIndexes())
            missing += glyph == 0;
    return missing ? QStringLiteral("%1 of «%2» in %3").arg(missing).arg(text, font.family()) : QString();
}

// Every text a window shows, with the font it is drawn in.
QStringList undrawnTexts(QWidget* window)
{
    QStringList problems;
    auto check = [&problems](const QString& text, const QFont& font) {
        QString stripped = text;
        stripped.remove(QLatin1Char('&'));
        if (!stripped.trimmed().isEmpty()) {
            const QString problem = undrawn(stripped, font);
            if (!problem.isEmpty())
                problems << problem;
        }
    };
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets << window;
    for (QWidget* widget : widgets) {
        if (auto* label = qobject_cast<QLabel*>(widget))
            check(label->text(), label->font());
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            check(button->text(), button->font());
        else if (auto* box = qobject_cast<QGroupBox*>(widget))
            check(box->title(), box->font());
        else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            check(edit->text(), edit->font());
        else if (auto* menu = qobject_cast<QMenu*>(widget)) {
            check(menu->title(), menu->font());
            for (QAction* action : menu->actions())
                check(action->text(), menu->font());
        } else if (auto* browser = qobject_cast<QTextBrowser*>(widget)) {
            for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next())
                for (auto it = block.begin(); !it.atEnd(); ++it)
                    check(it.fragment().text(), it.fragment().charFormat().font());
        }
        check(widget->windowTitle(), QApplication::font("QMdiSubWindowTitleBar"));
    }
    return problems;
}

} // namespace

class MissingFontsTest : public QObject {
    Q_OBJECT
public:
    // Before the application starts: a font configuration with one folder of
    // fonts that carry none of the asked faces' names, and no aliases.
    static void initMain()
    {
#ifdef Q_OS_LINUX
        QString folder;
        for (const QString& candidate : FontFolders)
            if (QDir(candidate).exists() && folder.isEmpty())
                folder = candidate;
        if (folder.isEmpty())
            return;
        fontConfigFolder = std::make_unique<QTemporaryDir>();
        QFile config(fontConfigFolder->filePath(QStringLiteral("fonts.conf")));
        if (!config.open(QIODevice::WriteOnly))
            return;
        config.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                    "<fontconfig><dir>%1</dir><cachedir>%2</cachedir></fontconfig>\n")
                         .arg(folder, fontConfigFolder->path())
                         .toUtf8());
        config.close();
        qputenv("FONTCONFIG_FILE", QFile::encodeName(config.fileName()));
#endif
    }

private slots:
    void initTestCase();
    void everyWindowDrawsEveryText();
};

void MissingFontsTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
#ifdef Q_OS_LINUX
    if (!fontConfigFolder)
        QSKIP("none of the font folders is installed");
    const QStringList families = QFontDatabase::families();
    QVERIFY2(!families.isEmpty(), "the one font folder is seen");
    for (const QString& face : AskedFaces)
        QVERIFY2(!families.contains(face, Qt::CaseInsensitive), qPrintable(face));
#endif
    // The check sees a character that no font has (a private-use one).
    QVERIFY(!undrawn(QString::fromUcs4(U"\U0010FFFD"), forms::formFont()).isEmpty());
    qInfo("Arial is drawn in %s", qPrintable(QFontInfo(forms::formFont()).family()));
}

void MissingFontsTest::everyWindowDrawsEveryText()
{
    FakePlatform fake;
    fake.files.programFolder_ = QCoreApplication::applicationDirPath();
    platform::HtmlHelpViewer help{fake.windows.secondaryWindowType()};
    platform::Platform p = fake.platform();
    Form1 window({p.clock, p.messages, p.programs, p.files, help, p.registry, p.random, p.exit, p.windows, p.build});
    window.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // A run shows its readouts; then the other windows open beside it.
    window.Start_Click();
    fake.clock.advance(2.5);
    window.Timer1_Timer();
    window.commands().FlatBar1_Click(1);
    window.commands().mnuAbout_Click();
    window.commands().FlatBar1_Click(0);
    window.commands().mnuContent_Click();
    QVERIFY2(fake.messages.shown.empty(), "the help files open");

    int windows = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        ++windows;
        QVERIFY(QTest::qWaitForWindowExposed(top));
        const QStringList problems = undrawnTexts(top);
        QVERIFY2(problems.isEmpty(), qPrintable(top->objectName() + ": " + problems.join("; ")));
    }
    QCOMPARE(windows, 5); // main, exercise, About and the two help windows
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != &window)
            top->close();
    testing_support::settleDeletes();
}

QTEST_MAIN(MissingFontsTest)
#include "test_missing_fonts.moc"
