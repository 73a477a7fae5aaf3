# Prints the AT-SPI tree of the running TELVARO's main window, one object a
# line: depth, role, name and description, tab-separated. Used by
# native_accessibility.sh, which starts the program under Xvfb for it.
import sys
import time

import pyatspi


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name.upper() == name:
            return app
    return None


def walk(node, depth, lines):
    lines.append("\t".join([str(depth), node.getRoleName(), node.name or "", node.description or ""]))
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, lines)


app = None
for _ in range(200):
    app = application("TELVARO")
    if app is not None and app.childCount:
        break
    time.sleep(0.05)
if app is None or not app.childCount:
    sys.exit("TELVARO did not show on the accessibility bus")
lines = []
walk(app.getChildAtIndex(0), 0, lines)  # the main window
print("\n".join(lines))
