#pragma once
// Application services for game logic: load a scene by name, quit, open a web link, network
// reachability and the platform mode chosen at launch.

#include <string>
#include <string_view>

namespace laga {

/// How the build was launched: which platform-mode flags the scenes' Platform objects set.
struct LaunchOptions {
    bool android = false;
    bool windows = true;
    /// Base address of the game's HTTP services ("http://host:port"); empty: none.
    std::string servicesUrl;
    /// Where the connectivity watchdog sends its probe; empty: its default.
    std::string probeUrl;
};

/// Reachability of the network as the OS reports it.
enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

/// What the game logic may ask of the application. The `Game` implements it.
class AppControl {
public:
    virtual ~AppControl() = default;
    /// Replaces the current scene by the scene `name` after the current frame.
    virtual void loadScene(std::string_view name) = 0;
    /// Ends the game after the current frame.
    virtual void quit() = 0;
    /// Opens an http or https address in the system's browser; anything else is refused with a
    /// log line. Returns true if the address was handed on.
    virtual bool openUrl(std::string_view url) = 0;
    [[nodiscard]] virtual NetworkReachability reachability() const = 0;
    [[nodiscard]] virtual const LaunchOptions& launch() const = 0;
};

/// True for an absolute http:// or https:// address of printable ASCII only: no space, no
/// control character, no byte of a non-ASCII character.
bool isWebAddress(std::string_view url);

/// `text` for one log line: backslash and double quote escaped, control characters and
/// non-ASCII bytes written as \xNN.
std::string escapedForLog(std::string_view text);

/// Opens `url` in the desktop's browser if isWebAddress() accepts it: through xdg-open on
/// Linux, through SDL's URL opener on Windows. False if refused or the opener could not start.
bool openWebAddress(const std::string& url);

#ifndef _WIN32
/// Hands `url` to the desktop's opener (`program`, xdg-open) without a shell, and reaps the
/// child when it ends. False if it couldn't start.
bool spawnUrlOpener(const std::string& url, const char* program = "xdg-open");
#endif

}  // namespace laga
