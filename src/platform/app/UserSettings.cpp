#include "platform/app/UserSettings.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace laga {

namespace fs = std::filesystem;
using nlohmann::json;

fs::path defaultSettingsPath() {
    if (const char* e = std::getenv("LAGA_SETTINGS"); e && *e) return e;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x && fs::path(x).is_absolute())
        return fs::path(x) / "laga-kampung" / "settings.json";
    if (const char* h = std::getenv("HOME"); h && *h)
        return fs::path(h) / ".config" / "laga-kampung" / "settings.json";
    return "settings.json";
}

namespace {

/// Whether the file at `path` holds something we couldn't parse (kept aside before saving).
bool unreadable(const fs::path& path) {
    std::ifstream in(path);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    return json::parse(s.str(), nullptr, false).is_discarded();
}

}  // namespace

UserSettings loadUserSettings(const fs::path& path, std::string* error) {
    UserSettings out;
    std::error_code ec;
    if (!fs::exists(path, ec)) return out;
    std::ifstream in(path);
    if (!in) {
        if (error) *error = "cannot read settings " + path.string() + "; using the defaults";
        return out;
    }
    std::stringstream s;
    s << in.rdbuf();
    const json j = json::parse(s.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (error)
            *error = "settings " + path.string() +
                     " is not valid JSON; using the defaults (the file is kept as .broken when "
                     "settings are saved)";
        return out;
    }
    auto number = [&](const char* key, float& field, float lo, float hi) {
        if (j.contains(key) && j[key].is_number()) field = std::clamp(j[key].get<float>(), lo, hi);
    };
    auto flag = [&](const char* key, bool& field) {
        if (j.contains(key) && j[key].is_boolean()) field = j[key].get<bool>();
    };
    number("musicVolume", out.musicVolume, 0, 1);
    number("effectsVolume", out.effectsVolume, 0, 1);
    number("mouseSensitivity", out.mouseSensitivity, 0.005f, 2);
    flag("invertLook", out.invertLook);
    flag("fullscreen", out.fullscreen);
    if (j.contains("vsync") && j["vsync"].is_boolean()) out.vsync = j["vsync"].get<bool>();
    return out;
}

bool saveUserSettings(const fs::path& path, const UserSettings& settings, std::string* error) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    if (fs::exists(path, ec) && unreadable(path)) {
        fs::path broken = path;
        broken += ".broken";
        fs::rename(path, broken, ec);
    }
    json j{{"musicVolume", settings.musicVolume},
           {"effectsVolume", settings.effectsVolume},
           {"mouseSensitivity", settings.mouseSensitivity},
           {"invertLook", settings.invertLook},
           {"fullscreen", settings.fullscreen}};
    if (settings.vsync) j["vsync"] = *settings.vsync;
    fs::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << j.dump(2) << '\n';
        if (!out) {
            if (error) *error = "cannot write settings " + temp.string();
            return false;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        if (error) *error = "cannot replace settings " + path.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace laga
