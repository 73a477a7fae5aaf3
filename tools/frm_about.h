#pragma once

#include "platform/platform.h"

#include <QDialog>

#include <stdexcept>

class QFrame;
class QLabel;
class QPushButton;

// A registry value that came back with no data at all: there is nothing to
// read, not even a terminator, so the value is unusable rather than missing.
class RegistryValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The About window: title, version and a few lines about the program beside a
// picture, and a button that starts the desktop's system-information tool. A
// dialog shown modeless, whose OK is both its default and its cancel button.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(platform::Platform platform, QWidget* parent = nullptr);

    void cmdOK_Click();
    void cmdSysInfo_Click();

    // Finds the system-information tool through the registry and starts it;
    // every failure ends in one message, and the window stays open.
    void StartSysInfo();

    // Reads the value SubKeyRef of the key KeyName below KeyRoot into KeyVal.
    // Text values come back as text, 32-bit numbers in decimal; other types
    // leave KeyVal as passed. A missing key or value, or one longer than
    // 1024 bytes, empties KeyVal and gives false. A value of no bytes throws
    // RegistryValueError. The key is only ever read.
    bool GetKeyValue(platform::Registry::Root KeyRoot, const QString& KeyName, const QString& SubKeyRef,
                     QString& KeyVal);

private:
    platform::Platform platform_;

    QLabel* Image1 = nullptr;
    QLabel* Label4 = nullptr;
    QFrame* Line2 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* lblVersion = nullptr;
    QFrame* Line3 = nullptr;
    QFrame* Line1[2] = {nullptr, nullptr};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;
};
