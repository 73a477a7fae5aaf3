#pragma once

#include "platform.h"

#include <QWidget>

// The About window.
class frmAbout : public QWidget {
    Q_OBJECT
public:
    explicit frmAbout(platform::Platform platform, QWidget* parent = nullptr);

private:
    platform::Platform platform_;
};
