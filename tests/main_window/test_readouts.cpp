// The readouts keep a picture of their panel and of the group box behind them;
// what the window shows of them must still be, pixel for pixel, what a plain
// line edit with the same settings shows in their place.
#include "form_fixture.h"

#include <QLineEdit>
#include <QScreen>
#include <QTest>

namespace {

const char* const Readouts[] = {"Text1", "Text2", "Text3", "Text4"};

// The readout as the window shows it on the screen, after the repaints that
// its changes asked for: a new text repaints the readout alone, over what the
// window showed there before.
QImage windowPicture(QWidget& window, const QLineEdit* readout)
{
    QCoreApplication::processEvents();
    const QPoint place = readout->mapTo(&window, QPoint(0, 0));
    return window.screen()
        ->grabWindow(window.winId(), place.x(), place.y(), readout->width(), readout->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// What the window shows in the readout's place when a plain line edit, alike
// in every setting, stands there instead.
QImage plainLineEditPicture(QWidget& window, QLineEdit* readout)
{
    QLineEdit plain(readout->parentWidget());
    plain.setGeometry(readout->geometry());
    plain.setFont(readout->font());
    plain.setPalette(readout->palette());
    plain.setAlignment(readout->alignment());
    plain.setEnabled(readout->isEnabled());
    plain.setReadOnly(readout->isReadOnly());
    plain.setTextMargins(readout->textMargins());
    plain.setText(readout->text());
    plain.setCursorPosition(readout->cursorPosition());
    plain.show();
    readout->hide();
    const QImage picture = windowPicture(window, readout);
    readout->show();
    return picture;
}

void compareEveryReadout(FormFixture& f, const char* when)
{
    for (const char* name : Readouts) {
        auto* readout = f.find<QLineEdit>(name);
        const QImage shown = windowPicture(f.window, readout);
        const QImage plain = plainLineEditPicture(f.window, readout);
        if (shown != plain)
            QFAIL(qPrintable(QStringLiteral("%1 \"%2\" differs %3").arg(name, readout->text(), when)));
    }
}

} // namespace

class ReadoutsTest : public QObject {
    Q_OBJECT
private slots:
    void textsPaintAsAPlainLineEdit_data();
    void textsPaintAsAPlainLineEdit();
    void aRunPaintsAsAPlainLineEdit();
};

void ReadoutsTest::textsPaintAsAPlainLineEdit_data()
{
    QTest::addColumn<QStringList>("texts"); // shown one after the other
    QTest::newRow("time") << QStringList{"0.00", "16.98"};
    QTest::newRow("signed") << QStringList{"-0.31", "1.11", "-19.97"};
    QTest::newRow("below a hundredth") << QStringList{".", "-."};
    QTest::newRow("decimal comma") << QStringList{"-7,05", "1,79"};
    QTest::newRow("too wide, scrolled, then short") << QStringList{"123456789012345", "1.5"};
    QTest::newRow("cleared") << QStringList{"-0.42", ""};
}

void ReadoutsTest::textsPaintAsAPlainLineEdit()
{
    QFETCH(QStringList, texts);
    FormFixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    compareEveryReadout(f, "before any text");
    for (const QString& text : texts) {
        for (const char* name : Readouts)
            f.find<QLineEdit>(name)->setText(text);
        compareEveryReadout(f, "after a new text");
    }
}

void ReadoutsTest::aRunPaintsAsAPlainLineEdit()
{
    FormFixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    f.window.Start_Click();
    f.tickAfter(0.05);
    compareEveryReadout(f, "on the first tick");
    for (int i = 0; i < 30; ++i)
        f.tickAfter(0.05);
    compareEveryReadout(f, "after 1.55 s");
    f.window.Pause_Click();
    compareEveryReadout(f, "while paused");
    f.window.Pause_Click();
    f.window.Start_Click();
    compareEveryReadout(f, "after the stop");
}

QTEST_MAIN(ReadoutsTest)
#include "test_readouts.moc"
