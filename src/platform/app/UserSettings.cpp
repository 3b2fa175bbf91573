/*
 * Finds, loads and saves the player's settings as a JSON object. Loading starts from the defaults
 * and replaces a field only when its key is present with the right type, so one bad value does not
 * cost the others. Loading and the check made before saving share readSettingsFile, which limits
 * the kind and size of file read. Saving writes a temporary file beside the target and then
 * renames it over the old one.
 */
#include "platform/app/UserSettings.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <SDL.h>
#include <io.h>
#include <stdlib.h>
#else
#include <unistd.h>
#endif

#include <nlohmann/json.hpp>

namespace laga {

namespace fs = std::filesystem;
using nlohmann::json;

#ifdef _WIN32

fs::path defaultSettingsPath() {
    // The wide environment keeps a non-ASCII path whole.
    if (const wchar_t* e = _wgetenv(L"LAGA_SETTINGS"); e && *e) return e;
    // The per-user application data folder, e.g. %APPDATA%\laga-kampung\.
    if (char* pref = SDL_GetPrefPath("", "laga-kampung")) {
        // Copied first because SDL's buffer is freed on the next line.
        const std::string utf8(pref);
        SDL_free(pref);
        // SDL returns UTF-8, and the char8_t string tells the path so; a plain char string would
        // be read in the system code page.
        return fs::path(std::u8string(utf8.begin(), utf8.end())) / "settings.json";
    }
    return "settings.json";
}

#else

fs::path defaultSettingsPath() {
    if (const char* e = std::getenv("LAGA_SETTINGS"); e && *e) return e;
    // A relative XDG_CONFIG_HOME is skipped and HOME is tried next, so the location does not
    // depend on the working directory.
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x && fs::path(x).is_absolute())
        return fs::path(x) / "laga-kampung" / "settings.json";
    if (const char* h = std::getenv("HOME"); h && *h)
        return fs::path(h) / ".config" / "laga-kampung" / "settings.json";
    // With no usable variable the file lives in the working directory.
    return "settings.json";
}

#endif

namespace {

#ifdef _WIN32
using FileStat = struct _stat64;
int openForReading(const fs::path& path) {
    // Windows refuses to open a folder with EACCES; say what it is instead.
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        errno = EISDIR;
        return -1;
    }
    // Binary mode turns off newline translation, so the bytes counted against the size limit are
    // the file's own.
    return ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY);
}
int statOpened(int fd, FileStat& st) {
    return ::_fstat64(fd, &st);
}
long long readSome(int fd, char* buffer, unsigned size) {
    return ::_read(fd, buffer, size);
}
int closeFile(int fd) {
    return ::_close(fd);
}
#else
using FileStat = struct stat;
int openForReading(const fs::path& path) {
    // O_NONBLOCK lets the open of a FIFO with no writer return at once, so that the file type
    // check can refuse it. Without it the start would hang here.
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}
int statOpened(int fd, FileStat& st) {
    return ::fstat(fd, &st);
}
long long readSome(int fd, char* buffer, unsigned size) {
    return ::read(fd, buffer, size);
}
int closeFile(int fd) {
    return ::close(fd);
}
#endif

// Missing is kept apart from Refused because a first run has no file, and that is not an error.
enum class Read { Missing, Done, Refused };

/// Reads the settings file whole into `text`. Only a regular file of at most
/// kMaxUserSettingsBytes is read: a FIFO or a device would block or never end, and a huge file
/// would stall the start. The checks are made on the opened file, so nothing can swap it.
Read readSettingsFile(const fs::path& path, std::string& text, std::string& error) {
    const int fd = openForReading(path);
    if (fd < 0) {
        if (errno == ENOENT) return Read::Missing;
        // This comes from the Windows folder check. On POSIX a folder can be opened for reading,
        // and the regular file test below refuses it.
        if (errno == EISDIR) {
            error = "settings " + path.string() + " is not a regular file";
            return Read::Refused;
        }
        error = "cannot read settings " + path.string() + ": " + std::strerror(errno);
        return Read::Refused;
    }
    FileStat st{};
    Read result = Read::Done;
    if (statOpened(fd, st) != 0 || !S_ISREG(st.st_mode)) {
        error = "settings " + path.string() + " is not a regular file";
        result = Read::Refused;
    } else if (static_cast<unsigned long long>(st.st_size) > kMaxUserSettingsBytes) {
        error = "settings " + path.string() + " is " + std::to_string(st.st_size) +
                " bytes, more than a settings file holds (" +
                std::to_string(kMaxUserSettingsBytes) + ")";
        result = Read::Refused;
    } else {
        text.clear();
        char buffer[4096];
        for (;;) {
            const long long n = readSome(fd, buffer, sizeof buffer);
            // A signal interrupted the read before any data came; nothing is lost by trying again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = "cannot read settings " + path.string() + ": " + std::strerror(errno);
                result = Read::Refused;
                break;
            }
            if (n == 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
            // The size test above saw only the length at opening. This one bounds memory at the
            // limit plus one buffer of 4096 bytes.
            if (text.size() > kMaxUserSettingsBytes) {  // it grew while being read
                error = "settings " + path.string() + " is more than a settings file holds";
                result = Read::Refused;
                break;
            }
        }
    }
    // Every path after a successful open reaches this close, which is why the branches set result
    // instead of returning.
    closeFile(fd);
    return result;
}

/// Whether the regular file at `path` holds something we couldn't use (kept aside before
/// saving).
bool unreadable(const fs::path& path) {
    std::string text, error;
    const Read r = readSettingsFile(path, text, error);
    // The false argument turns exceptions off, so malformed text comes back as a discarded value.
    // An empty file counts as malformed too.
    return r == Read::Refused ||
           (r == Read::Done && json::parse(text, nullptr, false).is_discarded());
}

}  // namespace

UserSettings loadUserSettings(const fs::path& path, std::string* error) {
    UserSettings out;
    std::string text, why;
    switch (readSettingsFile(path, text, why)) {
        case Read::Missing:
            return out;
        case Read::Refused:
            if (error) *error = why + "; using the defaults";
            return out;
        case Read::Done:
            break;
    }
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (error)
            *error = "settings " + path.string() +
                     " is not valid JSON; using the defaults (the file is kept as .broken when "
                     "settings are saved)";
        return out;
    }
    auto number = [&](const char* key, float& field, float lo, float hi) {
        // Whole numbers are accepted as well. A musicVolume of 1.5 becomes 1, while the string
        // "0.5" is not a number and leaves the default 0.7.
        if (j.contains(key) && j[key].is_number()) field = std::clamp(j[key].get<float>(), lo, hi);
    };
    auto flag = [&](const char* key, bool& field) {
        if (j.contains(key) && j[key].is_boolean()) field = j[key].get<bool>();
    };
    number("musicVolume", out.musicVolume, 0, 1);
    number("effectsVolume", out.effectsVolume, 0, 1);
    // The lower bound is above zero, so a stored 0 becomes 0.005 and the mouse still turns the
    // camera.
    number("mouseSensitivity", out.mouseSensitivity, 0.005f, 2);
    flag("invertLook", out.invertLook);
    flag("fullscreen", out.fullscreen);
    if (j.contains("vsync") && j["vsync"].is_boolean()) out.vsync = j["vsync"].get<bool>();
    auto address = [&](const char* key, std::string& field) {
        // Text is taken as it stands, with no check of its form. An empty string replaces the
        // default, which for servicesUrl means no services.
        if (j.contains(key) && j[key].is_string()) field = j[key].get<std::string>();
    };
    address("servicesUrl", out.servicesUrl);
    address("probeUrl", out.probeUrl);
    address("server", out.server);
    return out;
}

bool saveUserSettings(const fs::path& path, const UserSettings& settings, std::string* error) {
    std::error_code ec;
    // The result is not tested here: if the folder could not be made, opening the temporary file
    // fails below and reports it.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    // Tested before anything is written, since the final rename could otherwise replace a FIFO or
    // device with a plain file. A missing path passes.
    if (const auto st = fs::status(path, ec); fs::exists(st) && !fs::is_regular_file(st)) {
        if (error) *error = "settings " + path.string() + " is not a regular file; not saved";
        return false;
    }
    if (fs::exists(path, ec) && unreadable(path)) {
        fs::path broken = path;
        broken += ".broken";
        fs::rename(path, broken, ec);
    }
    // The object is built from the known fields alone, so unknown keys in the old file are not
    // carried over.
    json j{{"musicVolume", settings.musicVolume},
           {"effectsVolume", settings.effectsVolume},
           {"mouseSensitivity", settings.mouseSensitivity},
           {"invertLook", settings.invertLook},
           {"fullscreen", settings.fullscreen},
           {"servicesUrl", settings.servicesUrl},
           {"probeUrl", settings.probeUrl},
           {"server", settings.server}};
    // Left out while unset, so that the next load still sees no choice by the player.
    if (settings.vsync) j["vsync"] = *settings.vsync;
    // Same folder, so the rename stays within one file system: settings.json is written as
    // settings.json.tmp first.
    fs::path temp = path;
    temp += ".tmp";
    {
        // The enclosing block destroys the stream, and so closes the file, before the rename;
        // Windows may refuse to move an open file.
        std::ofstream out(temp, std::ios::trunc | std::ios::binary);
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
