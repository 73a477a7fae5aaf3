/*
 * Builds the launcher's texts from plain values: the strings passed in decide the result, and
 * nothing is kept between calls. The text of os-release goes through familyOf, which reads two
 * keys with osReleaseValue and picks a Family. That family and the two lists of lacks go to
 * librariesMessage, which asks installCommand for a command and words the advice by whether one
 * came back. displayMessage and otherMessage stand apart, for failures that have nothing to do
 * with libraries.
 */
#include "launcher_report.h"

#include <sstream>

namespace launcher {

namespace {

const char* const RussianStart = "Телваро не может запуститься: ";
const char* const EnglishStart = "Telvaro cannot start: ";

std::string joined(const std::vector<Lack>& lacks, bool withSymbol)
{
    // The separator depends on text being empty, so the first entry gets no comma. With withSymbol
    // the result reads like "libA.so.1 (sym@V1), libB.so.2": an entry without a symbol stays bare.
    std::string text;
    for (const Lack& lack : lacks) {
        if (!text.empty())
            text += ", ";
        text += lack.soname;
        if (withSymbol && !lack.symbol.empty())
            text += " (" + lack.symbol + ")";
    }
    return text;
}

bool hasWord(const std::string& list, const std::string& word)
{
    // Splitting at blanks compares whole words, so "rhel" is found in "rhel centos" but not in
    // "rhel8".
    std::istringstream words(list);
    std::string each;
    while (words >> each)
        if (each == word)
            return true;
    return false;
}

// A shell word: the provides hold parentheses.
std::string quoted(const std::string& word)
{
    return "'" + word + "'";
}

} // namespace

std::string osReleaseValue(const std::string& text, const std::string& key)
{
    std::istringstream lines(text);
    std::string line;
    // The equals sign is part of the prefix, so asking for ID skips an ID_LIKE= line. The match is
    // made at the line's start, so VERSION_ID= is skipped too.
    const std::string prefix = key + "=";
    while (std::getline(lines, line)) {
        if (line.compare(0, prefix.size(), prefix) != 0)
            continue;
        std::string value = line.substr(prefix.size());
        // Trailing blanks and a carriage return must go before the quotes are looked at, or the
        // closing quote would not be the last character.
        while (!value.empty() && (value.back() == '\r' || value.back() == ' '))
            value.pop_back();
        // A lone quote is both front and back; the size check keeps it from being taken for a
        // pair, which would make size() - 2 wrap around.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        // The first matching line wins, even when its value is empty.
        return value;
    }
    return {};
}

Family familyOf(const std::string& osRelease)
{
    // ID names the system itself and ID_LIKE its relatives, so a derivative with an unlisted ID
    // still finds its family. The tests run in order: a system whose ID_LIKE names both debian and
    // rhel is taken as Debian.
    const std::string id = osReleaseValue(osRelease, "ID");
    const std::string like = osReleaseValue(osRelease, "ID_LIKE");
    if (id == "altlinux" || hasWord(like, "altlinux"))
        return Family::Alt;
    if (id == "debian" || id == "astra" || id == "ubuntu" || hasWord(like, "debian") || hasWord(like, "ubuntu"))
        return Family::Debian;
    if (id == "redos" || id == "fedora" || id == "rhel" || id == "centos" || hasWord(like, "rhel")
        || hasWord(like, "fedora") || hasWord(like, "centos"))
        return Family::RedOs;
    return Family::Unknown;
}

std::string installCommand(Family family, const std::vector<Lack>& missing, const std::vector<Lack>& old)
{
    // Both lists go into one command, the missing libraries first: installing a package by name
    // also brings an outdated one up to date.
    std::vector<Lack> all = missing;
    all.insert(all.end(), old.begin(), old.end());
    if (all.empty())
        return {};
    std::string command;
    switch (family) {
    case Family::Debian:
        command = "apt-get install";
        for (const Lack& lack : all) {
            if (lack.package.empty())
                return {}; // a name we cannot give: the files are named instead
            // Two libraries may come from one package, which is then named once. The command
            // itself serves as the list of names already given.
            if (!hasWord(command, lack.package))
                command += " " + lack.package;
        }
        return command;
    case Family::RedOs:
    case Family::Alt:
        command = family == Family::RedOs ? "dnf install" : "apt-get install";
        // For libxcb-icccm.so.4 this adds 'libxcb-icccm.so.4()(64bit)', the form in which RPM
        // packages declare a 64-bit library. No package name is needed, so an empty one does not
        // matter here.
        for (const Lack& lack : all)
            command += " " + quoted(lack.soname + "()(64bit)");
        return command;
    case Family::Unknown:
        break;
    }
    return {};
}

std::string librariesMessage(Family family, const std::vector<Lack>& missing, const std::vector<Lack>& old)
{
    // Counts both lists, since one command serves them together: one missing and one old library
    // give two singular sentences, then a plural "Install them". At least one list must have an
    // entry, or the closing advice would name no file.
    const bool many = missing.size() + old.size() > 1;
    const std::string command = installCommand(family, missing, old);
    std::string russian, english;
    if (!missing.empty()) {
        russian += RussianStart + std::string(missing.size() > 1 ? "в системе нет библиотек " : "в системе нет библиотеки ")
                   + joined(missing, false) + ".\n";
        english += EnglishStart + std::string(missing.size() > 1 ? "the system lacks the libraries " : "the system lacks the library ")
                   + joined(missing, false) + ".\n";
    }
    if (!old.empty()) {
        russian += RussianStart + std::string(old.size() > 1 ? "слишком старые библиотеки (обновите их): " : "слишком старая библиотека (обновите её): ")
                   + joined(old, true) + ".\n";
        english += EnglishStart + std::string(old.size() > 1 ? "the libraries are too old (update them): " : "the library is too old (update it): ")
                   + joined(old, true) + ".\n";
    }
    if (!command.empty()) {
        russian += std::string(many ? "Установите их" : "Установите её") + " (от имени root):\n    " + command + "\n";
        english += std::string(many ? "Install them" : "Install it") + " (as root):\n    " + command + "\n";
    } else {
        // Reached for an unknown family, or on Debian when a package name is not known. Symbols
        // are left out, as the files are what the administrator searches for.
        std::vector<Lack> all = missing;
        all.insert(all.end(), old.begin(), old.end());
        russian += "Установите пакеты системы, в которых есть эти 64-разрядные файлы: " + joined(all, false) + ".\n";
        english += "Install the system's packages that hold these 64-bit files: " + joined(all, false) + ".\n";
    }
    return russian + english;
}

std::string displayMessage(XTrouble trouble, const std::string& display, const std::string& user)
{
    const std::string where = "DISPLAY=" + display;
    switch (trouble) {
    case XTrouble::Refused:
        return RussianStart + std::string("X-сервер по адресу ") + where
               + " не пускает программу: нет разрешения. Проверьте переменную XAUTHORITY (файл с ключом сеанса) "
                 "или разрешите доступ в сеансе командой xhost +SI:localuser:" + user + ".\n"
               + EnglishStart + "the X server at " + where
               + " refuses the connection: not authorised. Check XAUTHORITY (the session's key file), or allow "
                 "access from within the session with xhost +SI:localuser:" + user + ".\n";
    // Both cases share the text after the switch. With no display set, it shows a bare "DISPLAY=",
    // which tells the reader that the variable is empty.
    case XTrouble::NoDisplay:
    case XTrouble::NoServer:
        break;
    }
    return RussianStart + std::string("нет связи с X-сервером по адресу ") + where + ": программе нужен сеанс X11.\n"
           + EnglishStart + "no X server answers at " + where + ": it needs an X11 session.\n";
}

std::string otherMessage(const std::string& russian, const std::string& english, const std::string& detail)
{
    // The colon and the final full stop are added here, so the phrases passed in should carry
    // neither. An empty detail drops the colon with it.
    return RussianStart + russian + (detail.empty() ? "" : ": " + detail) + ".\n" + EnglishStart + english
           + (detail.empty() ? "" : ": " + detail) + ".\n";
}

} // namespace launcher
