#pragma once

// What the portable program's launcher tells a user who cannot start the
// program: plain C++ and the C library only, since the launcher links nothing
// else. Russian first, then English; each text ends in a newline.

#include <string>
#include <vector>

namespace launcher {

// A library the program needs that the system lacks, or has too old.
struct Lack {
    std::string soname;   // libxcb-icccm.so.4
    std::string package;  // its Debian package, where the build knew it; else empty
    std::string symbol;   // for a library too old: the first missing symbol@version
};

// How a system installs a library, from its /etc/os-release.
enum class Family {
    Debian,  // Debian, Astra Linux, Ubuntu: apt-get with Debian's package names
    RedOs,   // РЕД ОС and other dnf systems: dnf by the library's own provide
    Alt,     // «Альт»: apt-get (over RPM) by the same provide
    Unknown, // the library files are named, for the administrator to find
};

// The value of KEY= in an os-release text (quotes taken off); empty when absent.
std::string osReleaseValue(const std::string& text, const std::string& key);
Family familyOf(const std::string& osRelease);

// The command that installs every lacking library, or empty where none is known.
std::string installCommand(Family family, const std::vector<Lack>& missing, const std::vector<Lack>& old);

// The whole message for missing and too old libraries.
std::string librariesMessage(Family family, const std::vector<Lack>& missing, const std::vector<Lack>& old);

// The X server: none set, none answering, or one that refuses this program.
enum class XTrouble { NoDisplay, NoServer, Refused };
std::string displayMessage(XTrouble trouble, const std::string& display, const std::string& user);

// Any other failure: WHAT could not be done, with the system's reason.
std::string otherMessage(const std::string& russian, const std::string& english, const std::string& detail);

} // namespace launcher
