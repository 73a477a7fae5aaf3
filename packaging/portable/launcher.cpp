// The portable program's command: it checks that the system has what the
// program beside it needs (each library, new enough, and an X server) and then
// becomes that program. A missing piece gets a message in Russian and English
// on standard error instead of the dynamic loader's or Qt's abort. It links only
// libc and libdl, so it starts wherever the program's glibc floor is met.
#include <dlfcn.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits.h>
#include <unistd.h>

namespace {

struct Needed {
    const char* library;  // soname
    const char* symbol;
    const char* version;  // empty when the library has no symbol versions
};

// What the program imports from each library outside glibc, read from the
// program file when it was built.
#include "launcher_needs.inc"

constexpr char program_name[] = "TELVARO";

// Both lines name WHAT; the details may differ by language.
int refuse(const char* russian, const char* english, const char* what, const char* detail,
           const char* english_detail = nullptr)
{
    if (!english_detail)
        english_detail = detail;
    std::fprintf(stderr, "Телваро не может запуститься: %s %s%s%s.\n", russian, what, *detail ? ": " : "", detail);
    std::fprintf(stderr, "Telvaro cannot start: %s %s%s%s.\n", english, what, *english_detail ? ": " : "",
                 english_detail);
    return 127;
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

} // namespace

int main(int, char* argv[])
{
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - sizeof program_name - 1);
    if (length <= 0)
        return refuse("не найден", "cannot find", "its own folder", "");
    path[length] = '\0';
    char* slash = std::strrchr(path, '/');
    std::strcpy(slash + 1, program_name);

    void* xcb = nullptr;
    const char* opened = "";
    void* handle = nullptr;
    for (const Needed& need : needs) {
        if (std::strcmp(need.library, opened) != 0) {
            handle = dlopen(need.library, RTLD_LAZY | RTLD_LOCAL);
            if (!handle)
                return refuse("в системе нет библиотеки", "the system lacks the library", need.library, dlerror());
            opened = need.library;
            if (std::strcmp(need.library, "libxcb.so.1") == 0)
                xcb = handle;
        }
        void* found = *need.version ? dlvsym(handle, need.symbol, need.version) : dlsym(handle, need.symbol);
        if (!found) {
            char detail[512];
            std::snprintf(detail, sizeof detail, "%s%s%s", need.symbol, *need.version ? "@" : "", need.version);
            return refuse("слишком старая библиотека (обновите её)", "the library is too old (update it)",
                          need.library, detail);
        }
    }

    // Another Qt platform named by the user (offscreen, say) needs no X server.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (!platform || !*platform || std::strncmp(platform, "xcb", 3) == 0) {
        const char* display = std::getenv("DISPLAY");
        char where[256];
        std::snprintf(where, sizeof where, "DISPLAY=%s", display && *display ? display : "");
        if (!xcb)
            xcb = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
        if (!xcb || !x_server_answers(xcb))
            return refuse("нет связи с X-сервером по адресу", "no X server answers at", where,
                          "программе нужен сеанс X11", "it needs an X11 session");
    }

    argv[0] = path;
    execv(path, argv);
    return refuse("не открывается программа", "cannot run the program", path, std::strerror(errno));
}
