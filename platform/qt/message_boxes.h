#pragma once

#include "platform/platform.h"

#include <QMessageBox>

namespace platform {

// The box's icon for a message style.
QMessageBox::Icon messageIcon(int style);

class DesktopMessageBoxes final : public MessageBoxes {
public:
    void show(QWidget* parent, const QString& text, const QString& title, int style) override;
};

} // namespace platform
