#pragma once

#include <QFont>
#include <QLineEdit>
#include <QRawFont>
#include <QString>
#include <array>

// A read-only line edit for a number that the program rewrites on every tick.
// It stays a QLineEdit for everything a caller or a screen reader asks of it
// (its text, its role, its place); only its painting is its own. A line edit
// shapes its text again on every paint, twice, to find its height and draw it;
// this box keeps the glyph of each character it has met, and the space each
// takes beside each neighbour (kerning), and puts the same glyphs at the same
// places from those, scrolling a text too wide for the box as the line edit
// would. A text with any other character is painted by the line edit itself;
// a box's texts are all of one kind (a readout always has its locale's
// decimal mark), so the two never take turns in one box.
class ReadoutBox final : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The characters a readout is written with.
    static constexpr char16_t Alphabet[] = u"0123456789.,-+";
    static constexpr int Letters = sizeof(Alphabet) / sizeof(Alphabet[0]) - 1;

    // What the line edit's own layout gives for the current font, learnt
    // once per character and once per pair of characters.
    struct Glyphs {
        bool learnt = false;
        QFont font;
        bool usable = false; // one face holds every character, and its ink fits a line
        QRawFont face;
        qreal baseline = 0;
        std::array<quint32, Letters> index{};
        std::array<qreal, Letters> alone{};             // a character's width at the end of a text
        std::array<qreal, Letters * Letters> beside{};  // its advance before each other character
        std::array<bool, Letters * Letters> known{};
    };

    bool learnFont();
    qreal advanceBefore(int letter, int next);

    Glyphs glyphs_;
    int scroll_ = 0; // pixels of the text scrolled out on the left, as the line edit keeps it
};
