#pragma once

// Starting the system's programs and changing folders over the Windows API, free of Qt.

#include <string>

namespace platform::win {

// The program file Windows would start for a name. A name with a folder is
// taken as it is; a bare name ("NOTEPAD.EXE") is looked for in the system
// folder and then in the folders of PATH, never in the current folder or the
// program's own, where anyone could have put a file of that name. A name
// without an extension is looked for with ".EXE". Only ".EXE" files are
// programs here: a ".BAT" or ".CMD" would run through the command shell.
// Empty when no such program file exists.
std::wstring findProgram(const std::wstring& name);

// Starts the program findProgram gives, with no arguments and the window
// style showWindow (1: a normal window with the focus); does not wait.
// False when there is nothing to start or the system refuses.
bool startProgram(const std::wstring& name, int showWindow);

// The drive of folder ("D:\..." gives D:) becomes the current drive. A folder
// without a drive letter (a network path) has none to change: true.
bool setCurrentDrive(const std::wstring& folder);

} // namespace platform::win
