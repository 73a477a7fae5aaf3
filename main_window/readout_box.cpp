#include "readout_box.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QVarLengthArray>
#include <cmath>
#include <limits>

namespace {

// The line edit's own margins around its text, in pixels.
constexpr int HorizontalMargin = 2;
constexpr int VerticalMargin = 1;

// Lays a text out as a line edit lays out its own: one line, left to right,
// trailing spaces counted.
QList<QGlyphRun> lineEditRuns(const QString& text, const QFont& font, qreal* width = nullptr,
                              qreal* ascent = nullptr)
{
    QTextLayout layout(text, font);
    QTextOption option = layout.textOption();
    option.setTextDirection(Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (width)
        *width = line.naturalTextWidth();
    if (ascent)
        *ascent = line.ascent();
    return layout.glyphRuns();
}

int letterOf(QChar c, const char16_t* alphabet, int letters)
{
    for (int i = 0; i < letters; ++i) {
        if (alphabet[i] == c.unicode())
            return i;
    }
    return -1;
}

} // namespace

bool ReadoutBox::learnFont()
{
    if (glyphs_.learnt)
        return glyphs_.usable;
    glyphs_ = Glyphs{};
    glyphs_.learnt = true;
    glyphs_.font = font();
    const QFontMetrics metrics(glyphs_.font);
    // The line edit centres its line by the ink of the text when that is
    // taller than a line; a readout's characters never are.
    if (metrics.boundingRect(QString::fromUtf16(Alphabet, Letters)).height() > metrics.height())
        return false;
    for (int i = 0; i < Letters; ++i) {
        qreal width = 0, ascent = 0;
        const QList<QGlyphRun> runs = lineEditRuns(QString(QChar(Alphabet[i])), glyphs_.font, &width, &ascent);
        if (runs.size() != 1 || runs[0].glyphIndexes().size() != 1 || runs[0].positions()[0].x() != 0)
            return false;
        if (i == 0) {
            glyphs_.face = runs[0].rawFont();
            glyphs_.baseline = runs[0].positions()[0].y();
        } else if (runs[0].rawFont() != glyphs_.face || runs[0].positions()[0].y() != glyphs_.baseline) {
            return false; // a character from another face would need its own run
        }
        if (qRound(ascent) != metrics.ascent())
            return false;
        glyphs_.index[i] = runs[0].glyphIndexes()[0];
        glyphs_.alone[i] = width;
    }
    glyphs_.usable = true;
    return true;
}

qreal ReadoutBox::advanceBefore(int letter, int next)
{
    const int pair = letter * Letters + next;
    if (!glyphs_.known[pair]) {
        const QString text = QString(QChar(Alphabet[letter])) + QChar(Alphabet[next]);
        const QList<QGlyphRun> runs = lineEditRuns(text, glyphs_.font);
        const bool plain = runs.size() == 1 && runs[0].rawFont() == glyphs_.face
                           && runs[0].glyphIndexes() == QList<quint32>{glyphs_.index[letter], glyphs_.index[next]};
        glyphs_.beside[pair] = plain ? runs[0].positions()[1].x() : std::numeric_limits<qreal>::quiet_NaN();
        glyphs_.known[pair] = true;
    }
    return glyphs_.beside[pair];
}

void ReadoutBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        glyphs_ = Glyphs{};
    QLineEdit::changeEvent(event);
}

void ReadoutBox::paintEvent(QPaintEvent* event)
{
    const QString content = text();
    if (!learnFont() || cursorPosition() != content.size()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QVarLengthArray<quint32, 32> indexes;
    QVarLengthArray<QPointF, 32> positions;
    qreal x = 0;
    int previous = -1;
    for (const QChar c : content) {
        const int letter = letterOf(c, Alphabet, Letters);
        if (letter < 0) {
            QLineEdit::paintEvent(event);
            return;
        }
        if (previous >= 0) {
            const qreal advance = advanceBefore(previous, letter);
            if (std::isnan(advance)) {
                QLineEdit::paintEvent(event);
                return;
            }
            x += advance;
        }
        indexes.append(glyphs_.index[letter]);
        positions.append(QPointF(x, glyphs_.baseline));
        previous = letter;
    }
    const qreal width = previous >= 0 ? x + glyphs_.alone[previous] : 0;

    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    const int lineHeight = fontMetrics().height();
    const Qt::Alignment align = QStyle::visualAlignment(Qt::LeftToRight, alignment());
    int top = r.y() + (r.height() - lineHeight + 1) / 2;
    if (align & Qt::AlignBottom)
        top = r.y() + r.height() - lineHeight - VerticalMargin;
    else if (align & Qt::AlignTop)
        top = r.y() + VerticalMargin;
    const QRect lineRect(r.x() + HorizontalMargin, top, r.width() - 2 * HorizontalMargin, lineHeight);

    // The line edit's scrolling: a text that fits is aligned; one that does
    // not keeps the cursor, at its end, in view, moving no more than it must.
    const int widthUsed = qRound(width) + 1;
    const int room = lineRect.width();
    const int cursorX = qRound(width);
    if (widthUsed <= room) {
        if (align & Qt::AlignRight)
            scroll_ = widthUsed - room + 1;
        else if (align & Qt::AlignHCenter)
            scroll_ = (widthUsed - room) / 2;
        else
            scroll_ = 0;
    } else if (cursorX - scroll_ >= room) {
        scroll_ = cursorX - room + 1;
    } else if (cursorX - scroll_ < 0 && scroll_ < widthUsed) {
        scroll_ = cursorX;
    } else if (widthUsed - scroll_ < room) {
        scroll_ = widthUsed - room + 1;
    } else {
        scroll_ = qMax(0, scroll_);
    }

    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    if (indexes.isEmpty())
        return;
    painter.setClipRect(r);
    painter.setPen(palette().text().color());
    QGlyphRun run;
    run.setRawFont(glyphs_.face);
    run.setRawData(indexes.constData(), positions.constData(), static_cast<int>(indexes.size()));
    painter.drawGlyphRun(QPointF(lineRect.topLeft() - QPoint(scroll_, 0)), run);
}
