#include "platform/store/ProfilePath.h"

#include <cstdlib>
#include <string_view>

#include "platform/core/Utf8.h"

#ifdef _WIN32
#include <SDL.h>
#include <stdlib.h>
#endif

namespace laga {

#ifndef _WIN32
namespace {

/// The variable's value, or an empty view if it is unset.
std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

}  // namespace
#endif

#ifdef _WIN32

std::filesystem::path defaultProfilePath() {
    // The wide environment keeps a non-ASCII path whole.
    if (const wchar_t* explicitFile = _wgetenv(L"LAGA_PROFILE"); explicitFile && *explicitFile) {
        return std::filesystem::path(explicitFile);
    }
    // The per-user application data folder, e.g. %APPDATA%\laga-kampung\.
    if (char* pref = SDL_GetPrefPath("", "laga-kampung")) {
        const std::string utf8(pref);
        SDL_free(pref);
        return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())) / "profile.db";
    }
    return "profile.db";
}

#else

std::filesystem::path defaultProfilePath() {
    const std::filesystem::path appFile = std::filesystem::path("laga-kampung") / "profile.db";
    if (auto explicitFile = environment("LAGA_PROFILE"); !explicitFile.empty()) {
        return std::filesystem::path(explicitFile);
    }
    // The XDG base-directory rules say to ignore a relative XDG_DATA_HOME.
    if (std::filesystem::path xdg(environment("XDG_DATA_HOME")); xdg.is_absolute()) {
        return xdg / appFile;
    }
    if (auto home = environment("HOME"); !home.empty()) {
        return std::filesystem::path(home) / ".local" / "share" / appFile;
    }
    return "profile.db";
}

#endif

std::filesystem::path resolveProfilePath(const std::string& cliOption) {
    return cliOption.empty() ? defaultProfilePath() : pathFromUtf8(cliOption);
}

}  // namespace laga
