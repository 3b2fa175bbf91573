#pragma once
// Where the profile file lives: a command-line option, the environment, or the XDG data folder.

#include <filesystem>
#include <string>

namespace laga {

/// The profile file when no `--profile` option is given: `$LAGA_PROFILE` if set and non-empty,
/// else `$XDG_DATA_HOME/laga-kampung/profile.db` (an absolute XDG_DATA_HOME only), else
/// `$HOME/.local/share/laga-kampung/profile.db`, else `profile.db` in the working folder.
/// On Windows: `$LAGA_PROFILE`, else profile.db in the per-user application data folder (SDL's
/// preference path, %APPDATA%\laga-kampung).
std::filesystem::path defaultProfilePath();

/// The profile file to use: `cliOption` (the value of `--profile FILE`, UTF-8) if non-empty, else
/// `defaultProfilePath()`.
std::filesystem::path resolveProfilePath(const std::string& cliOption);

}  // namespace laga
