// The version Explorer shows for TELVARO.EXE, read back from the built program
// file with the system's version API, is the project's.
#include <QCoreApplication>
#include <QStringList>
#include <QTest>

#include <windows.h>

#include <vector>

namespace {

// Looks in the test's own folder, so the build has to put TELVARO.EXE beside the test program.
QString programFile()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/TELVARO.EXE");
}

// The project's version as the resource's four numbers: 1.0 is 1, 0, 0, 0.
QList<int> projectNumbers()
{
    QList<int> numbers;
    // PROJECT_VERSION must be a string literal macro for QStringLiteral to take it. A part that is
    // not a number becomes 0, and a fifth part would be kept and fail the comparison.
    for (const QString& part : QStringLiteral(PROJECT_VERSION).split(QLatin1Char('.')))
        numbers << part.toInt();
    while (numbers.size() < 4)
        numbers << 0;
    return numbers;
}

} // namespace

// QTest runs initTestCase before the other slots; it loads the resource into block_, which they
// then query. If loading fails, they are not run.
class VersionResourceTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void numbers();
    void texts_data();
    void texts();

private:
    // VerQueryValueW hands out pointers into this buffer, so it must keep its size and place while
    // they are in use.
    std::vector<unsigned char> block_;
};

void VersionResourceTest::initTestCase()
{
    const std::wstring path = programFile().toStdWString();
    DWORD handle = 0;
    // Returns 0 on failure, which covers both a missing file and one without a version resource.
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    QVERIFY2(size > 0, qPrintable(QStringLiteral("no version resource in ") + programFile()));
    block_.resize(size);
    QVERIFY(GetFileVersionInfoW(path.c_str(), 0, size, block_.data()));
}

void VersionResourceTest::numbers()
{
    void* data = nullptr;
    UINT length = 0;
    // The root block "\\" holds the fixed, language-independent part of the resource.
    QVERIFY(VerQueryValueW(block_.data(), L"\\", &data, &length));
    QVERIFY(length >= sizeof(VS_FIXEDFILEINFO));
    const auto* info = static_cast<const VS_FIXEDFILEINFO*>(data);
    // Each DWORD packs two numbers, the high word first: version 1.0 is 0x00010000 and 0, read as
    // 1, 0, 0, 0.
    const QList<int> file{int(HIWORD(info->dwFileVersionMS)), int(LOWORD(info->dwFileVersionMS)),
                          int(HIWORD(info->dwFileVersionLS)), int(LOWORD(info->dwFileVersionLS))};
    const QList<int> product{int(HIWORD(info->dwProductVersionMS)), int(LOWORD(info->dwProductVersionMS)),
                             int(HIWORD(info->dwProductVersionLS)), int(LOWORD(info->dwProductVersionLS))};
    QCOMPARE(file, projectNumbers());
    QCOMPARE(product, projectNumbers());
}

void VersionResourceTest::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("file version") << "FileVersion" << QStringLiteral(PROJECT_VERSION);
    QTest::newRow("product version") << "ProductVersion" << QStringLiteral(PROJECT_VERSION);
    QTest::newRow("product name") << "ProductName" << QStringLiteral("Телваро");
}

void VersionResourceTest::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // The Russian string table, as the translation list names it.
    const std::wstring query = (QStringLiteral("\\StringFileInfo\\041904B0\\") + name).toStdWString();
    void* data = nullptr;
    UINT length = 0;
    QVERIFY(VerQueryValueW(block_.data(), query.c_str(), &data, &length));
    // Reads up to the terminating zero, so length is not needed.
    QCOMPARE(QString::fromWCharArray(static_cast<const wchar_t*>(data)), expected);
}

QTEST_MAIN(VersionResourceTest)
#include "test_version_resource.moc"
