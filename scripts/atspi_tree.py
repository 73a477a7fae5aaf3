#!/usr/bin/env python3
"""Prints the accessibility tree that a screen reader reads from a running
program over AT-SPI: one line a node, its role and its name, indented by depth.

    python3 scripts/atspi_tree.py APPLICATION_NAME [SECONDS]

Waits (default 30 s) for the application to appear on the session's AT-SPI bus
with a window, then until two readings a moment apart agree."""
import sys
import time

import pyatspi


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == name:
            return app
    return None


def lines(node, depth=0, out=None):
    out = [] if out is None else out
    out.append("%s%s: %s" % ("  " * depth, node.getRoleName(), node.name))
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            lines(child, depth + 1, out)
    return out


def main():
    name = sys.argv[1]
    deadline = time.monotonic() + (float(sys.argv[2]) if len(sys.argv) > 2 else 30.0)
    last = None
    while time.monotonic() < deadline:
        app = application(name)
        if app is not None and app.childCount > 0:
            now = lines(app)
            if now == last:
                print("\n".join(now))
                return 0
            last = now
        time.sleep(0.5)
    print("atspi_tree: no stable tree of %r on the AT-SPI bus" % name, file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
