#include "platform/app/AppControl.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <thread>

#ifdef _WIN32
#include <SDL.h>
#else
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace laga {

bool isWebAddress(std::string_view url) {
    auto startsWithNoCase = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (!startsWithNoCase("http://") && !startsWithNoCase("https://")) return false;
    // Printable ASCII only: a space, a control character or any byte of a non-ASCII character
    // (a no-break space, a right-to-left override) could make the shown and the opened address
    // differ.
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u >= 0x7f;
    });
}

std::string escapedForLog(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u >= 0x7f) {
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

#ifdef _WIN32

bool openWebAddress(const std::string& url) {
    // SDL hands the address to the shell's URL handler as one string; no command line is built.
    return isWebAddress(url) && SDL_OpenURL(url.c_str()) == 0;
}

#else

bool openWebAddress(const std::string& url) {
    return isWebAddress(url) && spawnUrlOpener(url);
}

bool spawnUrlOpener(const std::string& url, const char* program) {
    // The address is one argument of its own: no shell sees it.
    char* argv[] = {const_cast<char*>(program), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
    // A watcher waits for this child alone, so it leaves no zombie however long it runs and the
    // game never blocks on it.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

#endif

}  // namespace laga
