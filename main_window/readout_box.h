#pragma once

#include <QLineEdit>
#include <memory>

// A read-only line edit for a number that the program rewrites on every tick.
// It stays a QLineEdit for everything a caller or a screen reader asks of it
// (its text, its role, its place); only its painting is its own. A line edit
// shapes its whole text again on every paint to find its height; this box
// keeps the glyph of each character and the advance of each beside each
// neighbour (kerning), and puts the same glyphs at the same places from those,
// scrolling a text too wide for the box as the line edit would. A text with
// any other character is painted by the line edit itself; a box's texts are
// all of one kind (a readout always has its locale's decimal mark), so the two
// never take turns in one box.
class ReadoutBox final : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Glyphs;
    // The table for the box's font, shared by every box with that font.
    Glyphs* glyphs();

    std::shared_ptr<Glyphs> glyphs_;
    int scroll_ = 0; // pixels of the text scrolled out on the left, as the line edit keeps it
};
