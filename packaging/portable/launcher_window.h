#pragma once

#include <string>

// Where the launcher's message goes when no terminal shows it: started from a
// menu or by a double-click, its standard error is seen by nobody.

namespace launcher {

// Shows the message in a window and returns once it is closed: through the
// first message tool the system has (zenity, kdialog, xmessage) or else a
// window of its own drawn with libX11, loaded now if the system has it.
// False when no window could be shown.
bool showInWindow(const std::string& message);

// Appends the message to ~/.xsession-errors, where an administrator looks for
// what went wrong in a session.
void appendToSessionLog(const std::string& message);

} // namespace launcher
