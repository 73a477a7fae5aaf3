#include "fake_platform.h"
#include "form1.h"

#include <QTest>

class Form1Test : public QObject {
    Q_OBJECT
private slots:
    void loads();
};

void Form1Test::loads()
{
    platform::testing::FakePlatform fake;
    Form1 window(fake.platform());
    QCOMPARE(window.windowTitle(), QString("Телваро"));
}

QTEST_MAIN(Form1Test)
#include "test_form1.moc"
