#pragma once

#include "forms/flat_bar.h"

namespace tools {

// The main window's toolbar: its four buttons in the order ToolCommands numbers
// them, with their tooltips and pictures.
class Toolbar final : public forms::FlatBar {
public:
    explicit Toolbar(QWidget* parent = nullptr);
};

} // namespace tools
