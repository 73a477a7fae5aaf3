#pragma once

// The marked numbers of the help files and the teacher's guide, as the tests
// that check them read them: <span data-ATTRIBUTE="key">text</span>.

#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QString>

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

inline QList<Mark> marks(const QString& path, const QString& attribute)
{
    const QString source = readFile(path);
    const QRegularExpression mark(QStringLiteral("<span %1=\"([a-z0-9_]+)\">([^<]*)</span>").arg(attribute));
    QList<Mark> found;
    for (auto it = mark.globalMatch(source); it.hasNext();) {
        const auto match = it.next();
        found.append({path.section(QLatin1Char('/'), -1),
                      int(source.left(match.capturedStart()).count(QLatin1Char('\n')) + 1), match.captured(1),
                      match.captured(2)});
    }
    return found;
}

// The texts that carry marks.
inline QStringList markedTexts()
{
    const QString help = QStringLiteral(HELP_SOURCE_DIR);
    return {help + QStringLiteral("/TELVARO.HLP"), help + QStringLiteral("/HELP.HLP"), QStringLiteral(GUIDE_SOURCE)};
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
