#pragma once

#include "platform.h"

#include <QWidget>

// The period exercise window.
class Question : public QWidget {
    Q_OBJECT
public:
    explicit Question(platform::Platform platform, QWidget* parent = nullptr);

private:
    platform::Platform platform_;
};
