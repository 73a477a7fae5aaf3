#pragma once

#include "platform.h"

class QWidget;

namespace tools {

// What the toolbar buttons and the Tools and Help menus do.
class ToolCommands {
public:
    ToolCommands(platform::Platform platform, QWidget* mainWindow);
    ~ToolCommands();

    void FlatBar1_Click(int index);
    void mnuCalc_Click();
    void mnuNotebk_Click();
    void mnuContent_Click();
    void mnuAbout_Click();

private:
    platform::Platform platform_;
    QWidget* mainWindow_;
};

} // namespace tools
