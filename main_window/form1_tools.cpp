// The toolbar and the Tools and Help menu commands.
#include "main_window/form1.h"

#include "tools/tool_commands.h"

void Form1::FlatBar1_Click(int index)
{
    tools_->FlatBar1_Click(index);
}

void Form1::mnuCalc_Click()
{
    tools_->mnuCalc_Click();
}

void Form1::mnuNotebk_Click()
{
    tools_->mnuNotebk_Click();
}

void Form1::mnuContent_Click()
{
    tools_->mnuContent_Click();
}

void Form1::mnuAbout_Click()
{
    tools_->mnuAbout_Click();
}
