#include "main_window/readout_box.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QVarLengthArray>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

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

// The characters a readout is written with.
constexpr char16_t Alphabet[] = u"0123456789.,-+";
constexpr int Letters = sizeof(Alphabet) / sizeof(Alphabet[0]) - 1;

int letterOf(QChar c)
{
    for (int i = 0; i < Letters; ++i) {
        if (Alphabet[i] == c.unicode())
            return i;
    }
    return -1;
}

// A text's glyphs where the line edit's layout puts them, and its width.
struct Run {
    QVarLengthArray<quint32, 32> indexes;
    QVarLengthArray<QPointF, 32> positions;
    qreal width = 0;
};

} // namespace

// What a line edit's own layout gives for one font, learnt once per character
// and, as they are met, once per pair of characters.
struct ReadoutBox::Glyphs {
    QFont font;
    bool usable = false; // one face holds every character, and its ink fits a line
    QRawFont face;
    qreal baseline = 0;
    std::array<quint32, Letters> index{};
    std::array<qreal, Letters> alone{};            // a character's width at the end of a text
    std::array<qreal, Letters * Letters> beside{}; // its advance before each other character
    std::array<bool, Letters * Letters> known{};

    explicit Glyphs(const QFont& font);
    qreal advanceBefore(int letter, int next);
    // False for a text this table cannot write.
    bool place(const QString& text, Run& run);
};

ReadoutBox::Glyphs::Glyphs(const QFont& f) : font(f)
{
    const QFontMetrics metrics(font);
    // The line edit centres its line by the ink of the text when that is
    // taller than a line; a readout's characters never are.
    if (metrics.boundingRect(QString::fromUtf16(Alphabet, Letters)).height() > metrics.height())
        return;
    for (int i = 0; i < Letters; ++i) {
        qreal width = 0, ascent = 0;
        const QList<QGlyphRun> runs = lineEditRuns(QString(QChar(Alphabet[i])), font, &width, &ascent);
        if (runs.size() != 1 || runs[0].glyphIndexes().size() != 1 || runs[0].positions()[0].x() != 0)
            return;
        if (i == 0) {
            face = runs[0].rawFont();
            baseline = runs[0].positions()[0].y();
        } else if (runs[0].rawFont() != face || runs[0].positions()[0].y() != baseline) {
            return; // a character from another face would need its own run
        }
        if (qRound(ascent) != metrics.ascent())
            return;
        index[i] = runs[0].glyphIndexes()[0];
        alone[i] = width;
    }
    usable = true;
}

qreal ReadoutBox::Glyphs::advanceBefore(int letter, int next)
{
    const int pair = letter * Letters + next;
    if (!known[pair]) {
        const QString text = QString(QChar(Alphabet[letter])) + QChar(Alphabet[next]);
        const QList<QGlyphRun> runs = lineEditRuns(text, font);
        const bool plain = runs.size() == 1 && runs[0].rawFont() == face
                           && runs[0].glyphIndexes() == QList<quint32>{index[letter], index[next]};
        beside[pair] = plain ? runs[0].positions()[1].x() : std::numeric_limits<qreal>::quiet_NaN();
        known[pair] = true;
    }
    return beside[pair];
}

bool ReadoutBox::Glyphs::place(const QString& text, Run& run)
{
    qreal x = 0;
    int previous = -1;
    for (const QChar c : text) {
        const int letter = letterOf(c);
        if (letter < 0)
            return false;
        if (previous >= 0) {
            const qreal advance = advanceBefore(previous, letter);
            if (std::isnan(advance))
                return false;
            x += advance;
        }
        run.indexes.append(index[letter]);
        run.positions.append(QPointF(x, baseline));
        previous = letter;
    }
    run.width = previous >= 0 ? x + alone[previous] : 0;
    return true;
}

ReadoutBox::Glyphs* ReadoutBox::glyphs()
{
    if (!glyphs_) {
        // Only the boxes hold the tables, so none outlives the fonts' owner.
        static std::vector<std::weak_ptr<Glyphs>> tables;
        std::erase_if(tables, [](const std::weak_ptr<Glyphs>& table) { return table.expired(); });
        for (const std::weak_ptr<Glyphs>& table : tables) {
            std::shared_ptr<Glyphs> shared = table.lock();
            if (shared->font == font()) {
                glyphs_ = std::move(shared);
                break;
            }
        }
        if (!glyphs_) {
            glyphs_ = std::make_shared<Glyphs>(font());
            tables.push_back(glyphs_);
        }
    }
    return glyphs_->usable ? glyphs_.get() : nullptr;
}

void ReadoutBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        glyphs_.reset();
    QLineEdit::changeEvent(event);
}

void ReadoutBox::paintEvent(QPaintEvent* event)
{
    const QString content = text();
    Glyphs* table = glyphs();
    Run run;
    if (!table || cursorPosition() != content.size() || !table->place(content, run)) {
        QLineEdit::paintEvent(event);
        return;
    }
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
    const int widthUsed = qRound(run.width) + 1;
    const int room = lineRect.width();
    const int cursorX = qRound(run.width);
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
    if (run.indexes.isEmpty())
        return;
    painter.setClipRect(r);
    painter.setPen(palette().text().color());
    QGlyphRun glyphs;
    glyphs.setRawFont(table->face);
    glyphs.setRawData(run.indexes.constData(), run.positions.constData(), static_cast<int>(run.indexes.size()));
    painter.drawGlyphRun(QPointF(lineRect.topLeft() - QPoint(scroll_, 0)), glyphs);
}
