#pragma once

// The marked numbers of the help files, the teacher's guide and the pupils'
// sheets with their keys, as the tests that check them read them:
// <span data-ATTRIBUTE="key">text</span>.

#include <QDir>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QTest>

#include <cmath>

namespace quoted {

struct Mark {
    QString file;
    int line;
    QString key;
    QString text;
};

inline QString readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The marks of a text already read, named as coming from `file`.
inline QList<Mark> marksIn(const QString& source, const QString& attribute, const QString& file = {})
{
    const QRegularExpression mark(QStringLiteral("<span %1=\"([a-z0-9_]+)\">([^<]*)</span>").arg(attribute));
    QList<Mark> found;
    for (auto it = mark.globalMatch(source); it.hasNext();) {
        const auto match = it.next();
        found.append({file, int(source.left(match.capturedStart()).count(QLatin1Char('\n')) + 1), match.captured(1),
                      match.captured(2)});
    }
    return found;
}

inline QList<Mark> marks(const QString& path, const QString& attribute)
{
    return marksIn(readFile(path), attribute, path.section(QLatin1Char('/'), -1));
}

// The pupils' sheets and their keys: every Russian Markdown file of the folder,
// as the documentation build takes them.
inline QStringList sheets()
{
    const QDir folder(QStringLiteral(SHEETS_SOURCE_DIR));
    QStringList paths;
    for (const QString& name : folder.entryList({QStringLiteral("*.ru.md")}, QDir::Files, QDir::Name))
        paths << folder.filePath(name);
    return paths;
}

// The texts that carry marks.
inline QStringList markedTexts()
{
    const QString help = QStringLiteral(HELP_SOURCE_DIR);
    return QStringList{help + QStringLiteral("/TELVARO.HLP"), help + QStringLiteral("/HELP.HLP"), QStringLiteral(GUIDE_SOURCE)}
           + sheets();
}

// A test's rows, "key" and "quoted", one for each of the attribute's marks in
// all the marked texts; and a row that fails where there are fewer than
// `fewest`, since marks lost would go unchecked.
inline void addMarkRows(const QString& attribute, int fewest)
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("quoted");
    int count = 0;
    for (const QString& path : markedTexts())
        for (const Mark& mark : marks(path, attribute)) {
            QTest::addRow("%s line %d: %s", qPrintable(mark.file), mark.line, qPrintable(mark.key))
                << mark.key << mark.text;
            ++count;
        }
    if (count < fewest)
        QTest::newRow("too few marked numbers") << QString::number(count) << QString();
}

// A number written with a decimal comma, and how many decimals it gives.
inline bool readQuoted(const QString& quoted, double& value, int& decimals)
{
    QString number = quoted;
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    value = number.toDouble(&ok);
    const qsizetype point = number.indexOf(QLatin1Char('.'));
    decimals = point < 0 ? 0 : int(number.size() - point - 1);
    return ok;
}

} // namespace quoted
