// The cost of one tick of a run with both curves on, long into the run: each
// tick should stay one segment per curve, however long the curves already are.
#include "main_window/form1.h"
#include "platform/testing/fake_platform.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>

class TickBench : public QObject {
    Q_OBJECT
private slots:
    void tick_data();
    void tick();
};

void TickBench::tick_data()
{
    QTest::addColumn<bool>("repaint");
    QTest::newRow("tick alone") << false;
    QTest::newRow("tick and the repaint it causes") << true;
}

void TickBench::tick()
{
    QFETCH(bool, repaint);
    platform::testing::FakePlatform fake;
    Form1 window(fake.platform());
    window.findChild<QTimer*>(QStringLiteral("Timer1"))->blockSignals(true); // only the ticks measured here
    window.findChild<QCheckBox*>(QStringLiteral("gr1"))->setChecked(true);
    window.findChild<QCheckBox*>(QStringLiteral("gr2"))->setChecked(true);
    window.show();
    window.Start_Click();
    // A long curve first, so the measured ticks extend it rather than start it.
    for (int i = 0; i < 5000; ++i) {
        fake.clock.advance(0.001);
        window.Timer1_Timer();
    }
    QCoreApplication::processEvents();
    QBENCHMARK {
        fake.clock.advance(1e-6); // stays far below the 17 s stop
        window.Timer1_Timer();
        if (repaint)
            QCoreApplication::processEvents();
    }
}

QTEST_MAIN(TickBench)
#include "bench_repaint.moc"
