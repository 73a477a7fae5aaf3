// Watches what a program shows on an X server through the DAMAGE extension:
// when its first whole frame arrives, and how many frames it sends per second.
//   damage_watch first-frame CLASS [TIMEOUT_S]
//     prints "ready" once it listens, then, when a new top-level window of that
//     WM_CLASS (instance or class) is first painted whole, "<unix time> <window id>"
//   damage_watch count WINDOW SECONDS
//     prints how many separate frames (damage reports after each reset) the window got
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <sys/select.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <strings.h>

namespace {

double unixNow()
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double steadyNow()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Waits for the next event until the deadline; false when the time is up.
bool nextEvent(Display* display, XEvent* event, double deadline)
{
    while (!XPending(display)) {
        const double left = deadline - steadyNow();
        if (left <= 0)
            return false;
        const int fd = ConnectionNumber(display);
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval wait{static_cast<time_t>(left), static_cast<suseconds_t>((left - static_cast<long>(left)) * 1e6)};
        select(fd + 1, &readable, nullptr, nullptr, &wait);
    }
    XNextEvent(display, event);
    return true;
}

bool hasClass(Display* display, Window window, const char* wanted)
{
    XClassHint hint{};
    if (!XGetClassHint(display, window, &hint))
        return false;
    const bool match = (hint.res_name && strcasecmp(hint.res_name, wanted) == 0)
                       || (hint.res_class && strcasecmp(hint.res_class, wanted) == 0);
    XFree(hint.res_name);
    XFree(hint.res_class);
    return match;
}

int ignoreErrors(Display*, XErrorEvent*)
{
    return 0; // windows come and go while we watch
}

int firstFrame(Display* display, int damageEvent, const char* wanted, double timeout)
{
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);

    std::map<Window, Damage> watched;
    const double deadline = steadyNow() + timeout;
    XEvent event;
    while (nextEvent(display, &event, deadline)) {
        if (event.type == CreateNotify && event.xcreatewindow.parent == root
            && !event.xcreatewindow.override_redirect) {
            const Window window = event.xcreatewindow.window;
            watched[window] = XDamageCreate(display, window, XDamageReportRawRectangles);
            continue;
        }
        if (event.type != damageEvent + XDamageNotify)
            continue;
        const auto* damage = reinterpret_cast<XDamageNotifyEvent*>(&event);
        const XRectangle& area = damage->area;
        const XRectangle& whole = damage->geometry;
        if (area.width * 10 < whole.width * 9 || area.height * 10 < whole.height * 9)
            continue;
        if (!hasClass(display, damage->drawable, wanted))
            continue;
        std::printf("%.6f 0x%lx\n", unixNow(), damage->drawable);
        std::fflush(stdout);
        return 0;
    }
    std::fprintf(stderr, "no window of class %s was painted within %.0f s\n", wanted, timeout);
    return 1;
}

int countFrames(Display* display, int damageEvent, Window window, double seconds)
{
    const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
    XSync(display, False);
    XDamageSubtract(display, damage, None, None);
    long frames = 0;
    const double deadline = steadyNow() + seconds;
    XEvent event;
    while (nextEvent(display, &event, deadline)) {
        if (event.type != damageEvent + XDamageNotify)
            continue;
        ++frames;
        // Empties the region, so the next frame sends a report of its own.
        XDamageSubtract(display, damage, None, None);
    }
    std::printf("%ld\n", frames);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s first-frame CLASS [TIMEOUT_S] | count WINDOW SECONDS\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        return 1;
    }
    int major = 1, minor = 1;
    XDamageQueryVersion(display, &major, &minor);

    const std::string mode = argv[1];
    if (mode == "first-frame")
        return firstFrame(display, damageEvent, argv[2], argc > 3 ? std::atof(argv[3]) : 60);
    if (mode == "count" && argc > 3)
        return countFrames(display, damageEvent, std::strtoul(argv[2], nullptr, 0), std::atof(argv[3]));
    std::fprintf(stderr, "unknown mode %s\n", argv[1]);
    return 2;
}
