#pragma once

#include <QStatusBar>

namespace forms {

// One line of simple text across the bottom of a window; the text stays until
// replaced. A real status bar, so that screen readers find it by its role and
// read its current text, drawn as one sunken panel of plain text.
class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    void setSimpleText(const QString& text);
    QString simpleText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace forms
