// The layout table the scripts click the program by: its rows for a small
// widget tree, and what the tool writes for the real main window.
#include "devtools/layout_table.h"

#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {

using Rows = QMap<QString, QString>;

// name -> "left top width height", from a table's text.
Rows rowsOf(const QString& table)
{
    Rows rows;
    for (const QString& line : table.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1Char('#')))
            continue;
        QStringList fields = line.split(QLatin1Char('\t'));
        const QString name = fields.takeFirst();
        rows.insert(name, fields.join(QLatin1Char(' ')));
    }
    return rows;
}

} // namespace

class TestLayoutTable : public QObject {
    Q_OBJECT

private slots:
    void fixtureRows_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("row"); // empty: no row
        // Pixels times 15; nested widgets summed up to the area.
        QTest::newRow("the area itself") << "area" << "0 0 3000 1500";
        QTest::newRow("a child") << "frame" << "300 450 750 600";
        QTest::newRow("a grandchild, on the area") << "inner" << "375 540 105 120";
        QTest::newRow("the first of two alike") << "twin" << "15 30 45 60";
        QTest::newRow("Qt's own inner widget") << "qt_viewport" << "";
    }
    void fixtureRows()
    {
        QFETCH(QString, name);
        QFETCH(QString, row);
        QWidget area;
        area.resize(200, 100);
        auto* frame = new QWidget(&area);
        frame->setObjectName(QStringLiteral("frame"));
        frame->setGeometry(20, 30, 50, 40);
        auto* inner = new QWidget(frame);
        inner->setObjectName(QStringLiteral("inner"));
        inner->setGeometry(5, 6, 7, 8);
        for (const QRect& place : {QRect(1, 2, 3, 4), QRect(9, 9, 9, 9)}) {
            auto* twin = new QWidget(&area);
            twin->setObjectName(QStringLiteral("twin"));
            twin->setGeometry(place);
        }
        (new QWidget(frame))->setObjectName(QStringLiteral("qt_viewport"));
        new QWidget(&area); // unnamed: no row

        const QString table = layout::twipsTable(area, QStringLiteral("area"));
        const Rows rows = rowsOf(table);
        QCOMPARE(rows.value(name), row);
        QCOMPARE(rows.size(), 4);
        QVERIFY(table.startsWith(QLatin1Char('#')));
    }

    // The tool's table for the main window: the layout's twips, each rounded
    // to the whole pixel the window shows it at (15 twips a pixel).
    void mainWindow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("row");
        QTest::newRow("client area, 7092 x 5928") << "client" << "0 0 7095 5925";
        QTest::newRow("toolbar") << "FlatBar1" << "120 120 2415 570";
        QTest::newRow("scene") << "Majatnik" << "120 720 2415 2775";
        QTest::newRow("Start") << "Start" << "5640 3000 1335 495";
        QTest::newRow("Pause") << "Pause" << "5640 3600 1335 375";
        QTest::newRow("gr1, inside Frame3") << "gr1" << "5880 4440 495 375";
        QTest::newRow("gr2, inside Frame3") << "gr2" << "5880 5040 735 255";
    }
    void mainWindow()
    {
        QFETCH(QString, name);
        QFETCH(QString, row);
        QCOMPARE(program_.value(name), row);
    }

    // Written once, by the tool as the scripts run it.
    void initTestCase()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString out = dir.filePath(QStringLiteral("layout.tsv"));
        QProcess tool;
        tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/main_window_layout"), {out});
        QVERIFY2(tool.waitForFinished(60000), qPrintable(tool.errorString()));
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), 0);
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        program_ = rowsOf(QString::fromUtf8(file.readAll()));
    }

private:
    Rows program_;
};

QTEST_MAIN(TestLayoutTable)
#include "test_layout_table.moc"
