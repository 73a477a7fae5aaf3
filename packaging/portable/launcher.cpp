// The portable program's command: it checks that the system has what the
// program beside it needs (each library, new enough, and an X server) and then
// becomes that program. Whatever is missing is listed at once, with the
// command that installs it on this system, in Russian and English on standard
// error, and in a window and the session's log when no terminal shows it. It
// links only libc and libdl, so it starts wherever the program's glibc floor
// is met.
#include "launcher_report.h"
#include "launcher_window.h"

#include <dlfcn.h>
#include <netdb.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Needed {
    const char* library; // soname
    const char* package; // the Debian package that has it, empty where unknown
    const char* symbol;
    const char* version; // empty when the library has no symbol versions
};

// What the program imports from each library outside glibc, read from the
// program file when it was built.
#include "launcher_needs.inc"

constexpr char program_name[] = "TELVARO";

// The message on standard error, and where the user sees it when that is no
// terminal; the status a shell gives a command it cannot run.
int refuse(const std::string& message)
{
    std::fputs(message.c_str(), stderr);
    if (!isatty(STDERR_FILENO)) {
        launcher::appendToSessionLog(message);
        launcher::showInWindow(message);
    }
    return 127;
}

std::string osRelease()
{
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::ifstream file(path);
        if (file) {
            std::ostringstream text;
            text << file.rdbuf();
            return text.str();
        }
    }
    return {};
}

// The libxcb calls that tell whether an X server answers.
using Connect = void* (*)(const char*, int*);
using HasError = int (*)(void*);
using Disconnect = void (*)(void*);

bool x_server_answers(void* xcb)
{
    auto connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
    auto has_error = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
    auto disconnect = reinterpret_cast<Disconnect>(dlsym(xcb, "xcb_disconnect"));
    if (!connect || !has_error || !disconnect)
        return false;
    void* connection = connect(nullptr, nullptr);
    bool answers = connection && has_error(connection) == 0;
    if (connection)
        disconnect(connection);
    return answers;
}

// Whether anything listens where DISPLAY points ([host]:number[.screen]): a
// server that takes the connection but not the program refuses it for want
// of authorisation.
bool someone_listens(const std::string& display)
{
    const std::string::size_type colon = display.rfind(':');
    if (colon == std::string::npos)
        return false;
    std::string host = display.substr(0, colon);
    const int number = std::atoi(display.c_str() + colon + 1);
    if (host.empty() || host == "unix") {
        for (bool abstract : {true, false}) {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
            std::memcpy(address.sun_path + (abstract ? 1 : 0), path.c_str(), path.size());
            const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + path.size() + (abstract ? 1 : 0));
            const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (fd < 0)
                continue;
            const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0;
            close(fd);
            if (connected)
                return true;
        }
        return false;
    }
    addrinfo hints{}, *found = nullptr;
    hints.ai_socktype = SOCK_STREAM;
    if (getaddrinfo(host.c_str(), std::to_string(6000 + number).c_str(), &hints, &found) != 0)
        return false;
    bool connected = false;
    for (addrinfo* each = found; each && !connected; each = each->ai_next) {
        const int fd = socket(each->ai_family, each->ai_socktype | SOCK_CLOEXEC, each->ai_protocol);
        if (fd < 0)
            continue;
        connected = connect(fd, each->ai_addr, each->ai_addrlen) == 0;
        close(fd);
    }
    freeaddrinfo(found);
    return connected;
}

std::string user_name()
{
    if (const passwd* entry = getpwuid(getuid()))
        return entry->pw_name;
    const char* user = std::getenv("USER");
    return user ? user : "$USER";
}

} // namespace

int main(int, char* argv[])
{
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - sizeof program_name - 1);
    if (length <= 0)
        return refuse(launcher::otherMessage("не найдена своя папка", "cannot find its own folder", ""));
    path[length] = '\0';
    char* slash = std::strrchr(path, '/');
    std::strcpy(slash + 1, program_name);

    // Every library first, so that one message names all that is lacking.
    std::vector<launcher::Lack> missing, old;
    void* xcb = nullptr;
    const char* opened = "";
    void* handle = nullptr;
    for (const Needed& need : needs) {
        if (std::strcmp(need.library, opened) != 0) {
            opened = need.library;
            handle = dlopen(need.library, RTLD_LAZY | RTLD_LOCAL);
            if (!handle) {
                missing.push_back({need.library, need.package, ""});
                continue;
            }
            if (std::strcmp(need.library, "libxcb.so.1") == 0)
                xcb = handle;
        }
        if (!handle || (!old.empty() && old.back().soname == need.library))
            continue;
        void* found = *need.version ? dlvsym(handle, need.symbol, need.version) : dlsym(handle, need.symbol);
        if (!found)
            old.push_back({need.library, need.package,
                           std::string(need.symbol) + (*need.version ? "@" : "") + need.version});
    }
    if (!missing.empty() || !old.empty())
        return refuse(launcher::librariesMessage(launcher::familyOf(osRelease()), missing, old));

    // Another Qt platform named by the user (offscreen, say) needs no X server.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (!platform || !*platform || std::strncmp(platform, "xcb", 3) == 0) {
        const char* set = std::getenv("DISPLAY");
        const std::string display = set ? set : "";
        if (!xcb)
            xcb = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
        if (display.empty())
            return refuse(launcher::displayMessage(launcher::XTrouble::NoDisplay, display, user_name()));
        if (!xcb || !x_server_answers(xcb))
            return refuse(launcher::displayMessage(
                someone_listens(display) ? launcher::XTrouble::Refused : launcher::XTrouble::NoServer, display,
                user_name()));
    }

    argv[0] = path;
    execv(path, argv);
    return refuse(launcher::otherMessage(std::string("не открывается программа ") + path,
                                         std::string("cannot run the program ") + path, std::strerror(errno)));
}
