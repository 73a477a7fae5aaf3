#pragma once

#include <QFrame>

class QLabel;

namespace platform {

// One line of simple text across the bottom of a window; the text stays until replaced.
class StatusBar : public QFrame {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    void setSimpleText(const QString& text);
    QString simpleText() const;

private:
    QLabel* panel_;
};

} // namespace platform
