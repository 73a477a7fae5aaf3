#pragma once

#include "platform/platform.h"
#include "tools/file_opener.h"

#include <QList>
#include <QPointer>

class QWidget;
class Question;
class frmAbout;

namespace tools {

// The message for a program that could not be started. The calculator and the
// editor are named by their kind: with the desktop programs that stand in for
// them, where the system has any, or with a page's advice where it starts no
// program at all.
QString notStartedMessage(const QString& program, const platform::ProgramStarter& programs);

// What the toolbar buttons and the Tools and Help menus do.
class ToolCommands {
public:
    // The exercise window is placed to keep the widgets of keepInSight, parts
    // of the main window, in sight where the screen has no room for both.
    ToolCommands(platform::Platform platform, QWidget* mainWindow, QList<const QWidget*> keepInSight = {});
    ~ToolCommands();
    ToolCommands(const ToolCommands&) = delete;
    ToolCommands& operator=(const ToolCommands&) = delete;

    // 0 physical explanation, 1 exercise, 2 calculator, 3 text editor, 4 program help.
    void FlatBar1_Click(int index);
    void mnuCalc_Click();
    void mnuNotebk_Click();
    void mnuContent_Click();
    void mnuAbout_Click();

    // The open exercise and About windows, or null.
    Question* exerciseWindow() const;
    frmAbout* aboutWindow() const;

private:
    void goToProgramFolder();
    void openFile(const QString& name);
    void startProgram(const QString& program);
    void reportNotOpened(const QString& name);

    platform::Platform platform_;
    QWidget* mainWindow_;
    QList<const QWidget*> keepInSight_;
    PlatformFileOpener opener_; // the toolbar's way of opening files
    QPointer<Question> question_;
    QPointer<frmAbout> about_;
};

} // namespace tools
