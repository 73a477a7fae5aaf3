// The help, the teacher's guide and the pupils' sheets as text: no line may end
// between a number and its unit or inside a short formula, and every computed
// number they quote agrees, to the digits it gives, with what integrating the
// true motion or evaluating the program's laws yields; and those computations
// agree with theory where theory is exact. The sheets are also held to the few
// things their print build reads: one title, page breaks on lines of their own,
// tables whose rows have the header's cells, and each sheet's key beside it.

#include "tests/help_numbers/quoted_marks.h"

#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <numbers>

namespace {

const QString HelpFolder = QStringLiteral(HELP_SOURCE_DIR);
const QString GuidePath = QStringLiteral(GUIDE_SOURCE);

// The text a reader sees, tags and comments left out (a block's edge as "|"), with the source line of
// each character so that a fault can be named by its place. Only &#160; stays a
// non-breaking space; the other entities are the few the help uses.
struct ReaderText {
    QString text;
    QList<int> lines;
};

ReaderText readerText(const QString& source)
{
    static const QList<std::pair<QString, QChar>> entities = {
        {QStringLiteral("&#160;"), QChar(0x00A0)}, {QStringLiteral("&nbsp;"), QChar(0x00A0)},
        {QStringLiteral("&#8288;"), QChar(0x2060)},
        {QStringLiteral("&gt;"), QLatin1Char('>')}, {QStringLiteral("&lt;"), QLatin1Char('<')},
        {QStringLiteral("&amp;"), QLatin1Char('&')},
    };
    ReaderText out;
    int line = 1;
    for (qsizetype i = 0; i < source.size();) {
        const QChar c = source[i];
        if (c == QLatin1Char('<')) {
            const bool comment = source.mid(i, 4) == QLatin1String("<!--");
            const qsizetype end = comment ? source.indexOf(QLatin1String("-->"), i) + 2
                                          : source.indexOf(QLatin1Char('>'), i);
            if (end < i)
                break;
            const QString tag = source.mid(i, end + 1 - i);
            line += tag.count(QLatin1Char('\n'));
            i = end + 1;
            // A block ends the run of text: nothing reads across a table cell or paragraph.
            static const QRegularExpression block(QStringLiteral("^</?(p|td|th|tr|li|ul|ol|h\\d|br|table|div)\\b"));
            if (!comment && block.match(tag).hasMatch()) {
                out.text += QLatin1Char('|');
                out.lines << line;
            }
            continue;
        }
        if (c == QLatin1Char('&')) {
            bool found = false;
            for (const auto& [name, character] : entities) {
                if (source.mid(i, name.size()) == name) {
                    out.text += character;
                    out.lines << line;
                    i += name.size();
                    found = true;
                    break;
                }
            }
            if (found)
                continue;
        }
        out.text += c;
        out.lines << line;
        if (c == QLatin1Char('\n'))
            ++line;
        ++i;
    }
    return out;
}

// The prose of a Markdown text, as its reader sees it: code blocks, inline code and
// link targets left out (commands and paths are not prose and break where they
// may), every line kept in its place so that a fault is named by its line.
QString markdownProse(const QString& markdown)
{
    static const QRegularExpression code(QStringLiteral("```.*?```|`[^`\\n]*`|\\]\\([^)\\n]*\\)"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QString prose;
    qsizetype from = 0;
    for (auto it = code.globalMatch(markdown); it.hasNext();) {
        const auto match = it.next();
        prose += markdown.mid(from, match.capturedStart() - from);
        prose += QString(match.captured().count(QLatin1Char('\n')), QLatin1Char('\n'));
        from = match.capturedEnd();
    }
    return prose + markdown.mid(from);
}

// Places where a line could end between a number and its unit or percent sign,
// or beside the sign of a short formula whose right side is a number; each as
// "line N: «context»".
QStringList breakablePlaces(const QString& source)
{
    static const QRegularExpression unit(QStringLiteral(
        "\\d[ \\t\\r\\n]+(%|°|мДж|Дж|мм|мин|см|м/с²|м/с|м|кг/с|кг|г|Н/м|Н|с|рад/с|рад)(?!\\p{L})"));
    static const QRegularExpression formula(QStringLiteral(
        "([ \\t\\r\\n][=≈<>][ \\t\\r\\n]*|[=≈<>][ \\t\\r\\n]+)[−-]?\\d"));
    const ReaderText reader = readerText(source);
    QStringList places;
    for (const QRegularExpression* pattern : {&unit, &formula}) {
        for (auto it = pattern->globalMatch(reader.text); it.hasNext();) {
            const auto match = it.next();
            const qsizetype from = std::max<qsizetype>(0, match.capturedStart() - 12);
            QString context = reader.text.mid(from, match.capturedEnd() - from);
            context.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QChar(0x00A0), QLatin1Char('_'));
            places << QStringLiteral("line %1: «%2»").arg(reader.lines[match.capturedStart()]).arg(context);
        }
    }
    return places;
}

// Places where a line could end right after a slash: the viewer breaks a line
// after "/" as after a space, so "кг/с" or "√(L/g)" would be torn in two, and it
// does so inside <span style="white-space: nowrap"> too, which only makes its
// spaces non-breaking (seen in the viewer: "(1 Н/" ending a line, "м)·L/g"
// starting the next). A word joiner right after the slash (U+2060, in the help
// as &#8288;) holds it; one with a space after it breaks at the space anyway.
// Each place as "line N: «context»".
QStringList slashBreaks(const QString& source)
{
    QStringList places;
    int line = 1;
    const qsizetype body = source.indexOf(QLatin1String("<body"));
    QString recent;
    for (qsizetype i = body < 0 ? 0 : body; i < source.size();) {
        const QChar c = source[i];
        if (c == QLatin1Char('<')) {
            const bool comment = source.mid(i, 4) == QLatin1String("<!--");
            const qsizetype end = comment ? source.indexOf(QLatin1String("-->"), i) + 2
                                          : source.indexOf(QLatin1Char('>'), i);
            if (end < i)
                break;
            line += int(source.mid(i, end + 1 - i).count(QLatin1Char('\n')));
            i = end + 1;
            continue;
        }
        if (c == QLatin1Char('/')) {
            // The next character the reader sees, tags left out.
            QChar next;
            for (qsizetype j = i + 1; j < source.size();) {
                if (source[j] == QLatin1Char('<')) {
                    const qsizetype end = source.indexOf(QLatin1Char('>'), j);
                    if (end < 0)
                        break;
                    j = end + 1;
                    continue;
                }
                next = source[j];
                break;
            }
            const bool joined = source.mid(i + 1, 1) == QChar(0x2060) || source.mid(i + 1, 7) == QLatin1String("&#8288;");
            if (!next.isNull() && !next.isSpace() && !joined && source.mid(i + 1, 6) != QLatin1String("&#160;"))
                places << QStringLiteral("line %1: «%2/»").arg(line).arg(recent.right(12));
        }
        recent += c;
        if (c == QLatin1Char('\n'))
            ++line;
        ++i;
    }
    return places;
}

// A number quoted to some digits agrees with a computed one when the computed
// one rounds to it.
bool agrees(const QString& quoted, double computed)
{
    double value = 0;
    int decimals = 0;
    if (!quoted::readQuoted(quoted, value, decimals))
        return false;
    return std::abs(computed - value) <= 0.5 * std::pow(10.0, -decimals) * (1 + 1e-9);
}

// The computed numbers are marked <span data-calc="key">number</span>; the viewer
// (and a Markdown page) ignores the attribute, so the reader sees the number alone.
// Numbers read off the screen are marked data-screen and numbers of the exercise's
// method data-exercise; their own tests check those.
QList<quoted::Mark> quotedNumbers(const QString& source, const QString& attribute = QStringLiteral("data-calc"))
{
    return quoted::marksIn(source, attribute);
}

// What a scanner found in the current row's small text, against the number of
// places the row expects; the places are named when that number is missed.
void expectPlaces(const QStringList& found)
{
    QFETCH(int, places);
    QVERIFY2(found.size() == places, qPrintable(found.join(QLatin1String("; "))));
}

QHash<QString, double> table;
QString tableError;

} // namespace

class HelpTextTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void breaksAreFound_data();
    void breaksAreFound();
    void slashBreaksAreFound_data();
    void slashBreaksAreFound();
    void markdownIsReadAsProse_data();
    void markdownIsReadAsProse();
    void noLineBreakWithinAQuantity_data();
    void noLineBreakWithinAQuantity();
    void everyMarkIsChecked_data();
    void everyMarkIsChecked();
    void sheetFaultsAreFound_data();
    void sheetFaultsAreFound();
    void sheetsArePrintable_data();
    void sheetsArePrintable();
    void everySheetHasItsKey();

    void roundingAgreement_data();
    void roundingAgreement();
    void quotedNumbersMatchTheIntegration_data();
    void quotedNumbersMatchTheIntegration();
    void integrationAgreesWithTheory_data();
    void integrationAgreesWithTheory();
};

void HelpTextTest::initTestCase()
{
    QProcess program;
    program.start(QStringLiteral(PENDULUM_TABLE), {});
    if (!program.waitForFinished(120000) || program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0) {
        tableError = QStringLiteral("pendulum_table failed: ") + program.errorString()
                     + QString::fromUtf8(program.readAllStandardError());
        return;
    }
    const QStringList lines = QString::fromUtf8(program.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        bool ok = false;
        const double value = line.mid(equals + 1).toDouble(&ok);
        if (equals <= 0 || !ok || !std::isfinite(value)) {
            tableError = QStringLiteral("pendulum_table printed an unreadable line: ") + line;
            return;
        }
        table.insert(line.left(equals), value);
    }
}

void HelpTextTest::breaksAreFound_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("places");
    QTest::newRow("joined unit") << "<p>от 80 до 160&#160;см</p>" << 0;
    QTest::newRow("joined percent") << "<p>на 0,19&#160;%</p>" << 0;
    QTest::newRow("joined formula") << "<p><i>b</i>&#160;=&#160;0,5&#160;кг/с</p>" << 0;
    QTest::newRow("a word after a number") << "<p>в 1,41 раза, 10 секунд</p>" << 0;
    QTest::newRow("a formula with letters") << "<p>ω = √(g/L)</p>" << 0;
    QTest::newRow("number and unit in cells of their own") << "<tr><td>80</td><td>см</td></tr>" << 0;
    QTest::newRow("space before unit") << "<p>от 80 до 160 см</p>" << 1;
    QTest::newRow("space before percent") << "<p>на 0,19 %</p>" << 1;
    QTest::newRow("space before minutes") << "<td>0–5 мин</td>" << 1;
    QTest::newRow("a word that starts like a unit") << "<p>за 45 минут</p>" << 0;
    QTest::newRow("line end before unit") << "<p>около\n10\nмДж</p>" << 1;
    QTest::newRow("tag between") << "<p><span data-calc=\"x\">4,3</span> %</p>" << 1;
    QTest::newRow("space in a formula") << "<p><i>b</i> = 0</p>" << 1;
    QTest::newRow("space after the sign") << "<p><i>b</i>&#160;&gt; 0</p>" << 1;
    QTest::newRow("two faults") << "<p><i>L</i> = 80 см</p>" << 2;
}

// The scanner itself, on small texts: it finds what would break and nothing else.
void HelpTextTest::breaksAreFound()
{
    QFETCH(QString, source);
    expectPlaces(breakablePlaces(source));
}

void HelpTextTest::slashBreaksAreFound_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("places");
    QTest::newRow("a unit held") << "<p>2&#160;кг/&#8288;с</p>" << 0;
    QTest::newRow("a formula held, italics inside") << "<p>2π√(<i>L</i>/&#8288;<i>g</i>)</p>" << 0;
    QTest::newRow("a word joiner in Markdown") << QStringLiteral("b от 0 до 2\u00a0кг/\u2060с") << 0;
    QTest::newRow("a slash between words") << "<p>«Старт» / «Стоп»</p>" << 0;
    QTest::newRow("a comment") << "<!-- tests/help_numbers --><p>текст</p>" << 0;
    QTest::newRow("a unit loose") << "<p>от 0 до 2&#160;кг/с</p>" << 1;
    QTest::newRow("a formula loose, italics inside") << "<p>2π√(<i>L</i>/<i>g</i>)</p>" << 1;
    QTest::newRow("a nowrap span is no hold")
        << "<p><span style=\"white-space: nowrap\">(1&#160;Н/м)·<i>L</i>/<i>g</i></span></p>" << 2;
    QTest::newRow("a joiner before the slash is none after it") << QStringLiteral("2\u00a0кг\u2060/с") << 1;
    QTest::newRow("the joiner must come right after") << "<p>кг/<i>&#8288;с</i></p>" << 1;
}

// The slash scanner on small texts.
void HelpTextTest::slashBreaksAreFound()
{
    QFETCH(QString, source);
    expectPlaces(slashBreaks(source));
}

void HelpTextTest::markdownIsReadAsProse_data()
{
    QTest::addColumn<QString>("markdown");
    QTest::addColumn<int>("places");
    QTest::newRow("a command in a code block") << "Командой\n\n```\nsudo apt-get install ./telvaro_1.0_amd64.deb\n```\n" << 0;
    QTest::newRow("inline code") << "запуск `QT_SCALE_FACTOR=2 telvaro` из терминала" << 0;
    QTest::newRow("a link's target") << "в [разделе README](../README.md#windows)" << 0;
    QTest::newRow("prose beside code") << "`telvaro` при L = 80 см" << 2;
    QTest::newRow("a slash in prose") << "T\u00a0=\u00a02π√(L/g)" << 1;
}

// What the scanners read of a Markdown text: its prose and nothing of its code.
void HelpTextTest::markdownIsReadAsProse()
{
    QFETCH(QString, markdown);
    const QString prose = markdownProse(markdown);
    QCOMPARE(prose.count(QLatin1Char('\n')), markdown.count(QLatin1Char('\n')));
    expectPlaces(breakablePlaces(prose) + slashBreaks(prose));
}

void HelpTextTest::noLineBreakWithinAQuantity_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("physical explanation") << HelpFolder + QStringLiteral("/TELVARO.HLP");
    QTest::newRow("program help") << HelpFolder + QStringLiteral("/HELP.HLP");
    QTest::newRow("teacher's guide") << GuidePath;
    for (const QString& sheet : quoted::sheets())
        QTest::newRow(qPrintable(sheet.section(QLatin1Char('/'), -1))) << sheet;
}

// Both help files and the guide's prose, through both scanners: no line may end
// between a number and its unit, inside a short formula, or after the slash of a
// unit or formula.
void HelpTextTest::noLineBreakWithinAQuantity()
{
    QFETCH(QString, path);
    const QString name = path.section(QLatin1Char('/'), -1);
    QString source = quoted::readFile(path);
    QVERIFY2(!source.isEmpty(), qPrintable(path));
    if (path.endsWith(QLatin1String(".md")))
        source = markdownProse(source);
    const QStringList found = breakablePlaces(source) + slashBreaks(source);
    QVERIFY2(found.isEmpty(), qPrintable(name + QLatin1String(", ") + found.join(QLatin1String("; "))));
}

void HelpTextTest::everyMarkIsChecked_data()
{
    noLineBreakWithinAQuantity_data();
}

// A mark that no test reads (a misspelt attribute, a key with a capital) would
// leave its number unchecked: every data- attribute is one of the three, and
// each is spelt as the checks read it.
void HelpTextTest::everyMarkIsChecked()
{
    QFETCH(QString, path);
    QString source = quoted::readFile(path);
    QVERIFY2(!source.isEmpty(), qPrintable(path));
    static const QRegularExpression comment(QStringLiteral("<!--.*?-->"), QRegularExpression::DotMatchesEverythingOption);
    source.remove(comment);
    static const QRegularExpression anyMark(QStringLiteral("data-[^\\s>]*"));
    static const QRegularExpression known(QStringLiteral("^data-(calc|screen|exercise)=\"[a-z0-9_]+\"$"));
    int marks = 0;
    for (auto it = anyMark.globalMatch(source); it.hasNext();) {
        const QString mark = it.next().captured();
        QVERIFY2(known.match(mark).hasMatch(), qPrintable(mark));
        ++marks;
    }
    int read = 0;
    for (const char* attribute : {"data-calc", "data-screen", "data-exercise"})
        read += int(quotedNumbers(source, QString::fromLatin1(attribute)).size());
    QCOMPARE(read, marks);
}

// What a sheet's source does that its print build would render wrongly: a title
// that is not the first line or not the only one, a page break that shares its
// line, a table row with more or fewer cells than its header. Each as
// "line N: what".
QStringList sheetFaults(const QString& markdown)
{
    QStringList faults;
    const QStringList lines = markdown.split(QLatin1Char('\n'));
    int titles = 0;
    int headerCells = -1;
    bool inCode = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i];
        const QString where = QStringLiteral("line %1: ").arg(i + 1);
        if (line.startsWith(QLatin1String("```")))
            inCode = !inCode;
        if (inCode)
            continue;
        if (line.startsWith(QLatin1String("# "))) {
            ++titles;
            if (i != 0)
                faults << where + QStringLiteral("a title below the first line");
        }
        if (line.contains(QLatin1String("page-break")) && line != QLatin1String("<div class=\"page-break\"></div>"))
            faults << where + QStringLiteral("a page break not on a line of its own");
        if (!line.startsWith(QLatin1Char('|'))) {
            headerCells = -1;
            continue;
        }
        const int cells = int(line.trimmed().count(QLatin1Char('|'))) - 1;
        if (headerCells < 0)
            headerCells = cells;
        else if (cells != headerCells)
            faults << where + QStringLiteral("%1 cells under a header of %2").arg(cells).arg(headerCells);
    }
    if (titles == 0)
        faults << QStringLiteral("no title");
    return faults;
}

void HelpTextTest::sheetFaultsAreFound_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("places");
    QTest::newRow("a sound sheet") << "# Урок\n\nТекст.\n\n| a | b |\n|---|---|\n| 1 | |\n\n<div class=\"page-break\"></div>\n\n## Часть\n" << 0;
    QTest::newRow("a title in a code block is none") << "# Урок\n\n```\n# comment\n```\n" << 0;
    QTest::newRow("no title") << "Текст.\n" << 1;
    QTest::newRow("text before the title") << "Текст.\n# Урок\n" << 1;
    QTest::newRow("two titles") << "# Урок\n\n# Ещё\n" << 1;
    QTest::newRow("a page break in a paragraph") << "# Урок\n\nТекст <div class=\"page-break\"></div>\n" << 1;
    QTest::newRow("a row short of a cell") << "# Урок\n\n| a | b |\n|---|---|\n| 1 |\n" << 1;
    QTest::newRow("a row with a cell too many") << "# Урок\n\n| a | b |\n|---|---|\n| 1 | 2 | 3 |\n" << 1;
    QTest::newRow("two tables of their own widths") << "# Урок\n\n| a |\n|---|\n\n| a | b |\n|---|---|\n| 1 | 2 |\n" << 0;
}

// The sheet checker on small sources.
void HelpTextTest::sheetFaultsAreFound()
{
    QFETCH(QString, source);
    expectPlaces(sheetFaults(source));
}

void HelpTextTest::sheetsArePrintable_data()
{
    QTest::addColumn<QString>("path");
    for (const QString& sheet : quoted::sheets())
        QTest::newRow(qPrintable(sheet.section(QLatin1Char('/'), -1))) << sheet;
}

void HelpTextTest::sheetsArePrintable()
{
    QFETCH(QString, path);
    const QString source = quoted::readFile(path);
    QVERIFY2(!source.isEmpty(), qPrintable(path));
    const QStringList faults = sheetFaults(source);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
}

// A pupil's sheet without its key (or a key without its sheet) is a lesson half
// shipped; and there are three lessons' worth.
void HelpTextTest::everySheetHasItsKey()
{
    const QStringList paths = quoted::sheets();
    QStringList pupils, keys;
    for (const QString& path : paths) {
        QString name = path.section(QLatin1Char('/'), -1);
        name.chop(int(qstrlen(".ru.md")));
        (name.endsWith(QLatin1String("-key")) ? keys : pupils) << name;
    }
    for (const QString& pupil : pupils)
        QVERIFY2(keys.contains(pupil + QStringLiteral("-key")), qPrintable(pupil + QStringLiteral(" has no key")));
    for (const QString& key : keys)
        QVERIFY2(pupils.contains(key.chopped(4)), qPrintable(key + QStringLiteral(" has no sheet")));
    QVERIFY2(pupils.size() >= 3, qPrintable(QStringLiteral("only %1 sheets").arg(pupils.size())));
}

void HelpTextTest::roundingAgreement_data()
{
    QTest::addColumn<QString>("quoted");
    QTest::addColumn<double>("computed");
    QTest::addColumn<bool>("agree");
    QTest::newRow("hundredths") << "0,19" << 0.1907 << true;
    QTest::newRow("tenths, just below a half") << "4,3" << 4.3451 << true;
    QTest::newRow("whole grams") << "82" << 81.55 << true;
    QTest::newRow("whole, rounded up") << "150" << 149.73 << true;
    QTest::newRow("one digit too many") << "4,4" << 4.3451 << false;
    QTest::newRow("off by a unit of the last digit") << "0,44" << 0.4315 << false;
    QTest::newRow("more digits than the number has") << "9,60" << 9.649 << false;
    QTest::newRow("not a number") << "около" << 1.0 << false;
}

void HelpTextTest::roundingAgreement()
{
    QFETCH(QString, quoted);
    QFETCH(double, computed);
    QFETCH(bool, agree);
    QCOMPARE(agrees(quoted, computed), agree);
}

void HelpTextTest::quotedNumbersMatchTheIntegration_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("quoted");
    const struct {
        const char* name;
        QString path;
        int fewest; // finding fewer means the marks were lost
    } texts[] = {{"TELVARO.HLP", HelpFolder + QStringLiteral("/TELVARO.HLP"), 30},
                 {"HELP.HLP", HelpFolder + QStringLiteral("/HELP.HLP"), 2},
                 {"guide", GuidePath, 30}};
    for (const auto& text : texts) {
        const QList<quoted::Mark> quotes = quotedNumbers(quoted::readFile(text.path));
        for (const quoted::Mark& quote : quotes)
            QTest::addRow("%s line %d: %s", text.name, quote.line, qPrintable(quote.key)) << quote.key << quote.text;
        if (quotes.size() < text.fewest)
            QTest::addRow("%s: too few marked numbers", text.name) << QString::number(quotes.size()) << QString();
    }
    // The pupils' sheets hold few numbers of their own; their keys hold most.
    int onSheets = 0;
    for (const QString& path : quoted::sheets()) {
        const QString name = path.section(QLatin1Char('/'), -1);
        for (const quoted::Mark& quote : quotedNumbers(quoted::readFile(path))) {
            QTest::addRow("%s line %d: %s", qPrintable(name), quote.line, qPrintable(quote.key)) << quote.key << quote.text;
            ++onSheets;
        }
    }
    if (onSheets < 60)
        QTest::addRow("sheets: too few marked numbers") << QString::number(onSheets) << QString();
}

void HelpTextTest::quotedNumbersMatchTheIntegration()
{
    QFETCH(QString, key);
    QFETCH(QString, quoted);
    QVERIFY2(tableError.isEmpty(), qPrintable(tableError));
    QVERIFY2(!quoted.isEmpty(), qPrintable(QStringLiteral("only %1 marked numbers").arg(key)));
    QVERIFY2(table.contains(key), qPrintable(QStringLiteral("the table has no %1").arg(key)));
    QVERIFY2(agrees(quoted, table.value(key)),
             qPrintable(QStringLiteral("the help says %1, pendulum_table gives %2").arg(quoted).arg(table.value(key), 0, 'f', 6)));
}

void HelpTextTest::integrationAgreesWithTheory_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("tolerance");
    // Without resistance the true period is T0·2K(k)/π with k = sin(φ0/2), K the
    // complete elliptic integral of the first kind; independent of L.
    for (int degrees : {10, 15, 20, 45}) {
        const double k = std::sin(degrees * std::numbers::pi / 360);
        const double excess = (2 / std::numbers::pi * std::comp_ellint_1(k) - 1) * 100;
        for (const char* length : {"l80", "l160"})
            QTest::addRow("%d°, %s", degrees, length)
                << QStringLiteral("period_excess_percent_%1_%2").arg(degrees).arg(QLatin1String(length)) << excess
                << 1e-6;
    }
    // A small swing with resistance −bv: T = 2π/√(g/L − (b/2m)²), m = 1 kg; the
    // 0.1° swing adds about 2·10⁻⁵ % of its own.
    for (double cm : {80.0, 160.0}) {
        for (double b : {0.5, 1.0, 2.0}) {
            const double omega0Squared = 9.81 / (cm / 100);
            const double excess = (std::sqrt(omega0Squared / (omega0Squared - b * b / 4)) - 1) * 100;
            const QString name = QStringLiteral("l%1_b%2").arg(cm).arg(QString::number(b).replace(QLatin1Char('.'), QLatin1Char('_')));
            QTest::addRow("%s", qPrintable(name)) << QStringLiteral("damped_period_excess_percent_") + name << excess
                                                 << 1e-4;
        }
    }

    // The program's own laws, against what they amount to. Without resistance its
    // deflection is φm·cos(2πt/T), T = 2π√(L/g): the upper peaks come at whole
    // periods, 8 of them by 15.5 s at 80 cm and 6 at 160 cm (found on a 10⁻⁴ s grid).
    const auto period = [](double cm) { return 2 * std::numbers::pi * std::sqrt(cm / 100 / 9.81); };
    QTest::newRow("8 peaks at 80 cm") << QStringLiteral("program_maxima_until_15_5_l80") << 8.0 << 0.5;
    QTest::newRow("6 peaks at 160 cm") << QStringLiteral("program_maxima_until_15_5_l160") << 6.0 << 0.5;
    QTest::newRow("last peak at 80 cm") << QStringLiteral("program_last_maximum_t_l80") << 8 * period(80) << 2e-4;
    QTest::newRow("last peak at 160 cm") << QStringLiteral("program_last_maximum_t_l160") << 6 * period(160)
                                         << 2e-4;
    QTest::newRow("doubled length") << QStringLiteral("program_period_ratio_l160_l80") << std::sqrt(2.0) << 1e-6;
    // T = 2π√(L/g) solved for L at T = 2 s.
    QTest::newRow("inverse task") << QStringLiteral("inverse_length_cm_t2") << 9.81 * 4 / (4 * std::numbers::pi * std::numbers::pi) * 100
                                  << 1e-6;
    // The energies decay as e^(−bt): they halve in ln 2 / b.
    for (double b : {0.5, 1.0})
        QTest::addRow("energy halves, b = %g", b)
            << QStringLiteral("program_energy_half_time_l160_b%1").arg(QString::number(b).replace(QLatin1Char('.'), QLatin1Char('_')))
            << std::log(2.0) / b << 1e-6;
    // φ ∝ cos ωt / (1 + bt) turns where tan ωt = −b / (ω(1 + bt)): the first turn comes
    // before ωt = π, where the velocity readout −Aω·sin ωt / (1 + bt) changes sign, by
    // atan(b / (ω(1 + bt))) / ω. Solved here by iteration.
    for (double cm : {80.0, 160.0}) {
        const double omega = 2 * std::numbers::pi / period(cm);
        double lead = 0;
        for (int i = 0; i < 100; ++i)
            lead = std::atan(2 / (omega * (1 + 2 * (std::numbers::pi / omega - lead)))) / omega;
        QTest::addRow("first turn before v = 0, %g cm", cm)
            << QStringLiteral("program_extreme_lead_s_l%1_b2").arg(cm) << lead << 2e-5;
    }
    // The sheets' runs, paused at the 5th or 6th return to the right: whole periods.
    QTest::newRow("5 swings at 80 cm") << QStringLiteral("program_peak_t_n5_l80") << 5 * period(80) << 2e-4;
        QTest::newRow("6 swings at 160 cm") << QStringLiteral("program_peak_t_n6_l160") << 6 * period(160) << 2e-4;
    QTest::newRow("5 swings at 90 cm") << QStringLiteral("program_peak_t_n5_l90") << 5 * period(90) << 2e-4;
    // Paused 0.15 s late after six swings at both ends: each T is 0.025 s too long,
    // and (T + d)² grows faster at the longer string, so the slope steepens.
    {
        const auto late = [&](double cm) { return std::pow(period(cm) + 0.15 / 6, 2); };
        const double slope = (late(160) - late(80)) / 0.8;
        QTest::newRow("slope, paused late") << QStringLiteral("slope_paused_late_0_15") << slope << 5e-4;
        QTest::newRow("g, paused late") << QStringLiteral("g_from_slope_paused_late_0_15")
                                        << 4 * std::numbers::pi * std::numbers::pi / slope << 2e-3;
    }
    // T² = (4π²/g)·L is a line through the origin: its slope gives g back.
    QTest::newRow("g from the slope") << QStringLiteral("program_g_from_slope") << 9.81 << 1e-9;
    // At one angle the true period grows as √L, whatever K(k) is: a quarter of the
    // length, half the period.
    QTest::newRow("a quarter of the length") << QStringLiteral("true_period_ratio_5_l100_l25") << 2.0 << 1e-6;
    {
        const double k = std::sin(5 * std::numbers::pi / 360);
        QTest::newRow("the laboratory pendulum, 1 m at 5°")
            << QStringLiteral("true_period_5_l100") << period(100) * 2 / std::numbers::pi * std::comp_ellint_1(k) << 1e-6;
    }
    // At t = 0, d/dt of A·cos ωt / (1 + bt) is −A·b: the drawn bob moves at A·b, A = L·sin φ0.
    QTest::newRow("drawn speed at the start") << QStringLiteral("program_start_drawn_speed_l80_b2")
                                              << 0.8 * std::sin(10 * std::numbers::pi / 180) * 2 << 1e-5;
}

// The integration itself, against what theory gives exactly where it can.
void HelpTextTest::integrationAgreesWithTheory()
{
    QFETCH(QString, key);
    QFETCH(double, expected);
    QFETCH(double, tolerance);
    QVERIFY2(tableError.isEmpty(), qPrintable(tableError));
    QVERIFY2(table.contains(key), qPrintable(key));
    QVERIFY2(std::abs(table.value(key) - expected) < tolerance,
             qPrintable(QStringLiteral("%1 vs %2").arg(table.value(key), 0, 'f', 8).arg(expected, 0, 'f', 8)));
}

QTEST_GUILESS_MAIN(HelpTextTest)
#include "test_help_text.moc"
