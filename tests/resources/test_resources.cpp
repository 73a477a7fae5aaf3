// Every picture the program carries loads, at the size its window expects,
// and nothing is bundled that this list does not know of.
#include <QDirIterator>
#include <QImage>
#include <QTest>

class ResourcesTest : public QObject {
    Q_OBJECT
private slots:
    void picturesLoad_data();
    void picturesLoad();
    void nothingUnlisted();
};

namespace {

const QMap<QString, QSize>& pictures()
{
    static const QMap<QString, QSize> list{
        {":/images/telvaro.png", {32, 32}},        // main window icon
        {":/images/question.png", {32, 32}},       // exercise window icon
        {":/images/question16.png", {16, 16}},     // and its small image
        {":/images/toolbar.png", {128, 32}},       // four 32 × 32 toolbar images
        {":/images/toolbar@2x.png", {256, 64}},    // the same drawn for scaled screens
        {":/images/about_pendulum.png", {132, 185}},
        {":/images/about_pendulum@2x.png", {264, 370}},
        {":/images/about_icon16.png", {16, 16}},
        {":/images/about_icon32.png", {32, 32}},
    };
    return list;
}

} // namespace

void ResourcesTest::picturesLoad_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    for (auto it = pictures().begin(); it != pictures().end(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key() << it.value();
}

void ResourcesTest::picturesLoad()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), size);
}

void ResourcesTest::nothingUnlisted()
{
    QStringList bundled;
    QDirIterator it(QStringLiteral(":/images"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        bundled << it.next();
    bundled.sort();
    QCOMPARE(bundled, QStringList(pictures().keys()));
}

QTEST_GUILESS_MAIN(ResourcesTest)
#include "test_resources.moc"
