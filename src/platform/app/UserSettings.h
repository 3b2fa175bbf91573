#pragma once
// The player's own settings (volumes, mouse, display), kept in a JSON file in the user's
// config folder, apart from the profile store.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace laga {

struct UserSettings {
    float musicVolume = 0.7f;       ///< 0..1
    float effectsVolume = 1.0f;     ///< 0..1
    float mouseSensitivity = 0.1f;  ///< camera axis units per pixel of mouse motion
    bool invertLook = false;        ///< mouse up looks down
    bool fullscreen = false;
    /// Vertical sync as the player chose it; unset until the player chooses, and then the
    /// scene's own frame pacing stands.
    std::optional<bool> vsync;
    /// Base address of the game's HTTP services (configuration, adverts); empty: none.
    std::string servicesUrl = "http://127.0.0.1:8080";
    /// Where the connectivity watchdog's probe goes (an https root of a large web site).
    std::string probeUrl = "https://www.wikipedia.org/";
    /// Room server as "HOST:PORT"; empty: a server started inside the game (one machine).
    std::string server;

    bool operator==(const UserSettings&) const = default;
};

/// `LAGA_SETTINGS` if set; else `$XDG_CONFIG_HOME/laga-kampung/settings.json`; else
/// `~/.config/laga-kampung/settings.json`. On Windows: `LAGA_SETTINGS`, else settings.json in
/// the per-user application data folder (SDL's preference path, %APPDATA%\laga-kampung).
std::filesystem::path defaultSettingsPath();

/// The largest settings file read, bytes; a real one is a few hundred.
inline constexpr std::size_t kMaxUserSettingsBytes = 1 << 20;

/// Reads `path`. A missing file gives the defaults and no error. A file that can't be read or
/// parsed, is not a regular file (a FIFO, a folder, a device) or is larger than
/// kMaxUserSettingsBytes gives the defaults and an English `error` naming the file; values out
/// of range are clamped. Unknown keys are ignored.
UserSettings loadUserSettings(const std::filesystem::path& path, std::string* error = nullptr);

/// Writes `settings` to `path` (creating its folder) through a temporary file, so a crash never
/// leaves half a file. A file that didn't parse when loaded is first kept beside it as
/// "<name>.broken" instead of being overwritten. A path that is there but not a regular file is
/// left alone. False, with `error`, on failure.
bool saveUserSettings(const std::filesystem::path& path, const UserSettings& settings,
                      std::string* error = nullptr);

}  // namespace laga
