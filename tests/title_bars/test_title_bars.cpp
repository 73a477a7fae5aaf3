// What each title bar reads, as the X server holds it for the window manager.
// Qt formats a window's title on its way to the window system (on X11 and on
// Windows alike), so the caption a widget holds is not yet the proof.
#include "exercise/question.h"
#include "main_window/form1.h"
#include "platform/qt/help_viewer.h"
#include "platform/qt/message_boxes.h"
#include "platform/system_platform.h"
#include "platform/testing/fake_platform.h"
#include "tests/window_support.h"
#include "tools/frm_about.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cctype>

namespace {

const QString HelpFolder = QStringLiteral(HELP_SOURCE_DIR);

// xprop writes a title in the locale's encoding, or with octal escapes where
// the locale cannot show it; either way the bytes are UTF-8.
QString unescaped(const QByteArray& quoted)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < quoted.size(); ++i) {
        if (quoted[i] == '\\' && i + 3 < quoted.size() && std::isdigit(static_cast<unsigned char>(quoted[i + 1]))) {
            bytes += static_cast<char>(quoted.mid(i + 1, 3).toInt(nullptr, 8));
            i += 3;
        } else if (quoted[i] == '\\' && i + 1 < quoted.size()) {
            bytes += quoted[++i];
        } else {
            bytes += quoted[i];
        }
    }
    return QString::fromUtf8(bytes);
}

// The window's _NET_WM_NAME, read by an outside client.
QString netWmName(const QWidget* window)
{
    QProcess xprop;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    xprop.setProcessEnvironment(environment);
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window->winId()), QStringLiteral("-notype"),
                 QStringLiteral("_NET_WM_NAME")});
    if (!xprop.waitForFinished(30000))
        return QStringLiteral("(xprop did not answer)");
    const QByteArray line = xprop.readAllStandardOutput().trimmed(); // _NET_WM_NAME = "…"
    const qsizetype open = line.indexOf('"');
    if (open < 0 || !line.endsWith('"'))
        return QString::fromLocal8Bit(line);
    return unescaped(line.mid(open + 1, line.size() - open - 2));
}

} // namespace

class TitleBarsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void windows_data();
    void windows();
    void messageBoxes_data();
    void messageBoxes();
};

void TitleBarsTest::initTestCase()
{
    QVERIFY(QGuiApplication::platformName() == QLatin1String("xcb"));
    platform::nameApplication(); // as the program names itself
}

void TitleBarsTest::cleanup()
{
    testing_support::deleteTopLevelWindows();
}

void TitleBarsTest::windows_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::newRow("main window") << "Form1" << "Телваро";
    QTest::newRow("exercise") << "Question" << "Задача";
    QTest::newRow("About") << "frmAbout" << "О программе...";
    QTest::newRow("physical explanation") << "TELVARO.HLP"
                                          << "Физическое пояснение: колебания математического маятника";
    QTest::newRow("program help") << "HELP.HLP" << "Справка по программе «Телваро»";
}

void TitleBarsTest::windows()
{
    QFETCH(QString, window);
    QFETCH(QString, title);

    platform::testing::FakePlatform fake;
    platform::HtmlHelpViewer viewer{fake.windows.secondaryWindowType()};
    QWidget* shown = nullptr;
    if (window == "Form1")
        shown = new Form1(fake.platform());
    else if (window == "Question")
        shown = new Question(fake.platform());
    else if (window == "frmAbout")
        shown = new frmAbout(fake.platform());
    else {
        const QString path = HelpFolder + QLatin1Char('/') + window;
        QVERIFY(viewer.open(path));
        shown = viewer.window(path);
    }
    QVERIFY(shown);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QCOMPARE(netWmName(shown), title);
}

void TitleBarsTest::messageBoxes_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("title");
    QTest::newRow("no title: the application title") << "" << "Telvaro";
    QTest::newRow("answer check") << "Проверка ответа" << "Проверка ответа";
    QTest::newRow("solution") << "Решение" << "Решение";
}

void TitleBarsTest::messageBoxes()
{
    QFETCH(QString, given);
    QFETCH(QString, title);

    // The box is modal: read its title bar while it is up, then close it.
    QString seen = QStringLiteral("(no message box appeared)");
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->windowHandle() || !box->windowHandle()->isExposed())
            return;
        poll.stop();
        seen = netWmName(box);
        box->close();
    });
    poll.start();
    QTimer::singleShot(60000, this, [] { // never hang the run
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    platform::DesktopMessageBoxes boxes;
    boxes.show(nullptr, QStringLiteral("Период T = 2,01 с"), given, platform::InformationIcon);
    QCOMPARE(seen, title);
}

QTEST_MAIN(TitleBarsTest)
#include "test_title_bars.moc"
