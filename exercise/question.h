#pragma once

#include "platform/platform.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// The period exercise window: one problem with a random string length, drawn
// when the window opens, and a check of the learner's typed period. A dialog
// shown modeless: Enter presses the default button, Esc closes it.
class Question : public QDialog {
    Q_OBJECT
public:
    explicit Question(platform::Platform platform, QWidget* parent = nullptr);

    // The drawn length in centimetres, as the problem text shows it.
    int drawnLength() const;
    QString solution() const { return Solution; }

private:
    void buildWindow();
    void Form_Load();
    void Proverka_Click();
    void End_Click();
    void Answer_Click();

    platform::Platform platform_;

    double Period = 0;
    QString Solution;

    QLabel* Label5 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Proverka = nullptr;
    QPushButton* End = nullptr;
    QPushButton* Answer = nullptr;
};
