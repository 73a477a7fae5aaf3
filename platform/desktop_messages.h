/*
 * Declares the QMessageBox form of MessageBoxes, whose show() returns once the box is closed.
 */
#pragma once

#include "platform/platform.h"

namespace platform {

class DesktopMessageBoxes final : public MessageBoxes {
public:
    void show(QWidget* parent, const QString& text, const QString& title, int style) override;
};

} // namespace platform
