#include "tool_commands.h"

namespace tools {

ToolCommands::ToolCommands(platform::Platform platform, QWidget* mainWindow)
    : platform_(platform), mainWindow_(mainWindow)
{
}

ToolCommands::~ToolCommands() = default;

void ToolCommands::FlatBar1_Click(int) {}
void ToolCommands::mnuCalc_Click() {}
void ToolCommands::mnuNotebk_Click() {}
void ToolCommands::mnuContent_Click() {}
void ToolCommands::mnuAbout_Click() {}

} // namespace tools
