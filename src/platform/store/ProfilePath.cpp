#include "platform/store/ProfilePath.h"

#include <cstdlib>
#include <string_view>

namespace laga {

namespace {

/// The variable's value, or an empty view if it is unset.
std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

}  // namespace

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

std::filesystem::path resolveProfilePath(const std::string& cliOption) {
    return cliOption.empty() ? defaultProfilePath() : std::filesystem::path(cliOption);
}

}  // namespace laga
