/*
 * Puts a message before a user who has no terminal, and separately writes it to the session's log.
 * showInWindow runs the desktop's message tools one after another as child processes, and falls
 * back to a window drawn through libX11 when none of them worked. Both ways block until the user
 * is done. The text helpers split, wrap and pick the English half for displays that cannot draw
 * Cyrillic; the log uses the same line splitter.
 */
#include "launcher_window.h"

#include <dlfcn.h>
#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <type_traits>
#include <string>
#include <vector>

namespace launcher {

namespace {

const char* const Title = "Телваро";

// Runs a program with its arguments, never through a shell; its status, or -1
// when it could not be started.
int run(const std::vector<std::string>& arguments)
{
    // The pointers lead into the strings of arguments, which must stay unchanged until execvp has
    // read them. execvp finds the end of the list by the null pointer.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // Its own chatter would only repeat ours on a standard error nobody reads.
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        // execvp returns only on failure. _exit then ends the child without running the parent's
        // exit handlers or flushing its copied buffers. A tool that is not installed therefore
        // gives status 127, while -1 comes from a failed fork or wait, or a child ended by a
        // signal.
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    // A signal may interrupt the wait while the child still runs, so EINTR means waiting again.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The few Xlib calls a window of our own needs, found in libX11 at run time.
// Only the event's type and a client message's first word are read, at their
// places in Xlib's event union on this (LP64) system.
struct Xlib {
    using Display = void;
    using Window = unsigned long;
    using Atom = unsigned long;
    using GC = void*;
    using FontSet = void*;
    // Must keep the layout of Xlib's XRectangle, because utf8TextExtents writes into it.
    struct Rectangle {
        short x, y;
        unsigned short width, height;
    };

    // These pointers hold nothing usable until load() has returned true. Their signatures are
    // written by hand to match Xlib's, and the cast in load() would hide a mismatch from the
    // compiler.
    Display* (*openDisplay)(const char*);
    int (*closeDisplay)(Display*);
    int (*defaultScreen)(Display*);
    Window (*rootWindow)(Display*, int);
    unsigned long (*blackPixel)(Display*, int);
    unsigned long (*whitePixel)(Display*, int);
    Window (*createSimpleWindow)(Display*, Window, int, int, unsigned, unsigned, unsigned, unsigned long,
                                 unsigned long);
    int (*storeName)(Display*, Window, const char*);
    Atom (*internAtom)(Display*, const char*, int);
    int (*changeProperty)(Display*, Window, Atom, Atom, int, int, const unsigned char*, int);
    int (*setWMProtocols)(Display*, Window, Atom*, int);
    int (*selectInput)(Display*, Window, long);
    int (*mapWindow)(Display*, Window);
    int (*nextEvent)(Display*, void*);
    GC (*defaultGC)(Display*, int);
    int (*drawString)(Display*, Window, GC, int, int, const char*, int);
    FontSet (*createFontSet)(Display*, const char*, char***, int*, char**);
    void (*freeFontSet)(Display*, FontSet);
    void (*freeStringList)(char**);
    void (*utf8DrawString)(Display*, Window, FontSet, GC, int, int, const char*, int);
    int (*utf8TextExtents)(FontSet, const char*, int, Rectangle*, Rectangle*);
    int (*supportsLocale)();

    void* library = nullptr;

    bool load()
    {
        // The name with its version is the one the runtime package installs; plain libX11.so
        // usually comes with the development package. The handle is never closed, so the functions
        // stay valid for the rest of the process.
        library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
        if (!library)
            return false;
        bool all = true;
        // Casts the symbol to the type of the pointer it fills, so a new function needs a member
        // and one line here. One absent name makes load() fail as a whole, which spares the
        // callers null checks.
        auto find = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
            all = all && function;
        };
        find(openDisplay, "XOpenDisplay");
        find(closeDisplay, "XCloseDisplay");
        find(defaultScreen, "XDefaultScreen");
        find(rootWindow, "XRootWindow");
        find(blackPixel, "XBlackPixel");
        find(whitePixel, "XWhitePixel");
        find(createSimpleWindow, "XCreateSimpleWindow");
        find(storeName, "XStoreName");
        find(internAtom, "XInternAtom");
        find(changeProperty, "XChangeProperty");
        find(setWMProtocols, "XSetWMProtocols");
        find(selectInput, "XSelectInput");
        find(mapWindow, "XMapWindow");
        find(nextEvent, "XNextEvent");
        find(defaultGC, "XDefaultGC");
        find(drawString, "XDrawString");
        find(createFontSet, "XCreateFontSet");
        find(freeFontSet, "XFreeFontSet");
        find(freeStringList, "XFreeStringList");
        find(utf8DrawString, "Xutf8DrawString");
        find(utf8TextExtents, "Xutf8TextExtents");
        find(supportsLocale, "XSupportsLocale");
        return all;
    }
};

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    // A final newline adds no empty line: "a\nb\n" gives "a" and "b". Blank lines in the middle
    // are kept.
    while (start < text.size()) {
        std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Longer lines are broken at blanks, so the window fits a small screen.
std::vector<std::string> wrapped(const std::vector<std::string>& lines, std::size_t columns)
{
    std::vector<std::string> out;
    for (std::string line : lines) {
        while (line.size() > columns) {
            // Widths are in bytes, not letters. At 12 columns "the system lacks" has its last
            // fitting blank at 10, giving "the system" and "lacks", with the blank dropped.
            std::string::size_type cut = line.rfind(' ', columns);
            // With no blank to break at, the line is cut at the full width. A blank at position 0
            // counts as none, since breaking there would put out an empty piece.
            if (cut == std::string::npos || cut == 0)
                cut = columns;
            out.push_back(line.substr(0, cut));
            line = line.substr(cut == columns ? cut : cut + 1);
        }
        out.push_back(line);
    }
    return out;
}

// The English half of the message (from its first English line on), broken
// to a width a small screen shows.
std::vector<std::string> englishLines(const std::string& message)
{
    std::vector<std::string> english;
    // Once the first English line is in, the list is no longer empty and lets every later line
    // through, including the indented command. This relies on the Russian half coming first; a
    // message with no such line gives an empty list.
    for (const std::string& line : linesOf(message))
        if (!english.empty() || line.rfind("Telvaro ", 0) == 0)
            english.push_back(line);
    return english;
}

std::string englishOnly(const std::string& message)
{
    const std::vector<std::string> english = englishLines(message);
    std::string text;
    for (const std::string& line : wrapped(english, 90))
        text += line + "\n";
    return text;
}

// The message tools: each shows the text as it is (no markup) with one button.
// Closing the window counts as shown; a status above 1 is a tool that failed.
bool showWithTool(const std::string& message)
{
    const std::vector<std::vector<std::string>> tools = {
        {"zenity", "--error", "--no-markup", std::string("--title=") + Title, "--text=" + message},
        {"kdialog", "--title", Title, "--error", message},
        // xmessage draws Latin-1 alone and breaks no line.
        {"xmessage", "-center", "-title", "Telvaro", "-buttons", "OK:0", "-default", "OK", englishOnly(message)},
    };
    for (const auto& tool : tools) {
        // The message is one element of the argument vector, so its quotes and newlines reach the
        // tool unchanged. A tool that is absent ends with 127, and the loop goes on to the next.
        const int status = run(tool);
        // Status 1 is what zenity and kdialog may give when their window is closed. From xmessage
        // it is not accepted, as its OK button was given status 0, so the launcher's own window is
        // tried next.
        if (status == 0 || (status == 1 && tool[0] != "xmessage"))
            return true;
    }
    return false;
}

bool showWithOwnWindow(const std::string& message)
{
    Xlib x;
    if (!x.load())
        return false;
    // Cyrillic text needs a UTF-8 locale and a font set that covers it; without
    // them the window shows the English lines, which the core fonts can draw.
    std::setlocale(LC_CTYPE, "");
    // A null name makes Xlib read DISPLAY. The locale has to be set before the font set is made,
    // because the set is chosen for the locale's character sets.
    Xlib::Display* display = x.openDisplay(nullptr);
    if (!display)
        return false;
    // From here on a non-null fonts means the whole message in UTF-8, and null means the English
    // lines in the default font. Wrapping, measuring and drawing all follow it.
    Xlib::FontSet fonts = nullptr;
    if (x.supportsLocale()) {
        char** missing = nullptr;
        int missingCount = 0;
        char* fallback = nullptr;
        // The first pattern asks for an upright medium face 14 pixels high; the second takes
        // nearly any face as a last resort.
        fonts = x.createFontSet(display, "-*-*-medium-r-normal--14-*-*-*-*-*-*-*,-*-*-*-*-*--*-*-*-*-*-*-*-*",
                                &missing, &missingCount, &fallback);
        if (missing)
            x.freeStringList(missing);
        // A set that lacks some of the locale's character sets may leave letters undrawn, so it is
        // given up for English text.
        if (fonts && missingCount > 0) {
            x.freeFontSet(display, fonts);
            fonts = nullptr;
        }
    }
    // The limits are bytes: a Cyrillic letter takes two in UTF-8, so 150 bytes are about 75
    // letters.
    std::vector<std::string> lines = wrapped(fonts ? linesOf(message) : englishLines(message), fonts ? 150 : 100);

    // Without a font set the size is estimated at 6 pixels a byte and 15 a line: a line of 100
    // bytes gives 600, and a window 632 wide with its margins. With one, the lines are measured
    // and the tallest sets the height for all, so a logical height of 14 gives 17.
    int lineHeight = 15, width = 0;
    for (const std::string& line : lines) {
        int lineWidth = int(line.size()) * 6;
        if (fonts) {
            Xlib::Rectangle ink{}, logical{};
            x.utf8TextExtents(fonts, line.c_str(), int(line.size()), &ink, &logical);
            lineWidth = logical.width;
            lineHeight = logical.height + 3 > lineHeight ? logical.height + 3 : lineHeight;
        }
        width = lineWidth > width ? lineWidth : width;
    }
    const int margin = 16;
    const int screen = x.defaultScreen(display);
    // The margins also keep both sides above zero when there is no line to show; X refuses a
    // window of zero size.
    const Xlib::Window window = x.createSimpleWindow(display, x.rootWindow(display, screen), 0, 0,
                                                     unsigned(width + 2 * margin),
                                                     unsigned(int(lines.size()) * lineHeight + 2 * margin), 1,
                                                     x.blackPixel(display, screen), x.whitePixel(display, screen));
    // The title in UTF-8 for the window manager, in Latin letters for an old one.
    x.storeName(display, window, "Telvaro");
    // The property's items are 8 bits wide, so its length is the title's bytes, not its letters.
    x.changeProperty(display, window, x.internAtom(display, "_NET_WM_NAME", 0),
                     x.internAtom(display, "UTF8_STRING", 0), 8, 0 /* replace */,
                     reinterpret_cast<const unsigned char*>(Title), int(std::strlen(Title)));
    // Without this protocol a window manager usually closes a window by cutting the program's
    // connection, and Xlib then ends the whole process. With it, closing arrives as an ordinary
    // event.
    Xlib::Atom closing = x.internAtom(display, "WM_DELETE_WINDOW", 0);
    x.setWMProtocols(display, window, &closing, 1);
    const long keys = 1L << 0, buttons = 1L << 2, exposure = 1L << 15;
    // Events are chosen before the window is mapped, so that the first Expose, which draws the
    // text, is not missed. Client messages need no mask.
    x.selectInput(display, window, keys | buttons | exposure);
    x.mapWindow(display, window);

    // Xlib's event: a union of 24 longs; its type first, a client message's
    // data from the eighth long on.
    long event[24];
    // On LP64 the fields before a client message's data (type, serial, send flag, display, window,
    // message type, format) fill one long each with padding, which puts the data at event[7].
    constexpr int KeyPress = 2, ButtonPress = 4, Expose = 12, ClientMessage = 33;
    for (;;) {
        x.nextEvent(display, event);
        int type = 0;
        // The type is an int at the start of the first long, so just its own bytes are copied; the
        // rest of that long is padding.
        std::memcpy(&type, event, sizeof type);
        if (type == Expose) {
            const Xlib::GC gc = x.defaultGC(display, screen);
            // X places text by its baseline, not its top. With a line height of 15 the first
            // baseline is at 16 + 15 - 4 = 27 and the next at 42.
            int y = margin + lineHeight - 4;
            // The server need not keep what was drawn, so the whole text is drawn again on each
            // Expose.
            for (const std::string& line : lines) {
                if (fonts)
                    x.utf8DrawString(display, window, fonts, gc, margin, y, line.c_str(), int(line.size()));
                else
                    x.drawString(display, window, gc, margin, y, line.c_str(), int(line.size()));
                y += lineHeight;
            }
        } else if (type == KeyPress || type == ButtonPress
                   || (type == ClientMessage && Xlib::Atom(event[7]) == closing)) {
            break;
        }
    }
    // Freeing the font set needs the open connection, so it comes before the display is closed.
    if (fonts)
        x.freeFontSet(display, fonts);
    x.closeDisplay(display);
    return true;
}

} // namespace

bool showInWindow(const std::string& message)
{
    // The second way is tried only when the first returns false, so the user does not see the
    // message twice.
    return showWithTool(message) || showWithOwnWindow(message);
}

void appendToSessionLog(const std::string& message)
{
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        return;
    const std::string path = std::string(home) + "/.xsession-errors";
    // Mode 0600 applies when the file is created here; an existing log keeps its mode, and
    // O_APPEND adds after what other programs wrote.
    const int file = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0)
        return;
    char stamp[64] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // If the local time cannot be had, the stamp stays empty and the lines are written without it.
    if (localtime_r(&now, &local))
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &local);
    std::string text;
    for (const std::string& line : linesOf(message))
        text += std::string(stamp) + "telvaro: " + line + "\n";
    const char* at = text.data();
    std::size_t left = text.size();
    // write may take part of the text, so the rest is offered again from where it stopped. An
    // error or a zero result ends the loop, and what is left is dropped without a report.
    while (left > 0) {
        const ssize_t written = write(file, at, left);
        if (written <= 0)
            break;
        at += written;
        left -= std::size_t(written);
    }
    close(file);
}

} // namespace launcher
