// `laga profile`: read and change the player profile from the command line.
//
//   laga profile dump [--profile FILE]
//   laga profile get KEY [--profile FILE]
//   laga profile set KEY VALUE [--string] [--profile FILE]
//
// --profile may also come before `dump`, `get` or `set`, or before `profile`.
// Without --profile, the file comes from LAGA_PROFILE or the XDG data folder (ProfilePath.h).
//
// Output of `dump`: one line per key, sorted by key, three fields split by tabs:
//   KEY <TAB> TYPE <TAB> VALUE
// TYPE is `int` or `string`. In KEY and VALUE a backslash, tab, newline or carriage return is
// written as \\, \t, \n or \r, so that every entry stays on one line.
// `get` prints the value as stored, followed by a newline.
//
// `set` stores a VALUE that is wholly a 32-bit decimal integer (such as 1000, -5 or +5) as an int
// and anything else as a string; --string stores it as a string always. It saves at once. A
// decimal integer outside the 32-bit range is refused with exit code 3, before the file is
// opened, rather than kept as text.
// A VALUE that starts with '-' and is not a number goes after `--`.
//
// A key whose value in the file is neither a 32-bit int nor a string (a hand-edited file) is
// named on stderr by `dump`; `get` of it fails with exit code 2; `set` replaces it.
//
// Exit codes: 0 done; 1 `get` found no such key; 2 the profile file can't be used, or the key's
// value can't be read (the message is printed on stderr). `dump` and `get` only read: they never
// create the file, and they work while the game runs or after it was killed.

#include <charconv>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "Commands.h"
#include "platform/store/MemoryProfileStore.h"
#include "platform/store/ProfilePath.h"
#include "platform/store/SqliteProfileStore.h"

namespace laga::cli {

namespace {

constexpr int kExitNoSuchKey = 1;
constexpr int kExitStoreError = 2;
constexpr int kExitBadValue = 3;

/// What the sub-commands read from the command line.
struct ProfileArgs {
    std::string file;
    std::string key;
    std::string value;
    bool forceString = false;
};

/// The profile opened for reading; a missing file reads as an empty profile.
struct ReadProfile {
    std::unique_ptr<ProfileStore> store;
    std::vector<UnreadableEntry> unreadable;
};

ReadProfile openForReading(const std::filesystem::path& path) {
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) return {std::make_unique<MemoryProfileStore>()};
    std::string error;
    auto store = SqliteProfileStore::open(path, &error, {.readOnly = true});
    if (!store) {
        std::cerr << error << '\n';
        throw CLI::RuntimeError(kExitStoreError);
    }
    auto unreadable = store->unreadable();
    return {std::move(store), std::move(unreadable)};
}

/// What the tools say of a value they cannot show.
std::string unreadableText(const UnreadableEntry& entry, const std::filesystem::path& path) {
    return "The key '" + entry.key + "' in the profile '" + path.string() + "' holds " +
           entry.what + ", which the game cannot read; `laga profile set " + entry.key +
           " VALUE` replaces it.";
}

/// `text` with backslash, tab, newline and carriage return escaped (the dump format above).
std::string escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

/// The value as an int if the whole text is a decimal 32-bit integer (with an optional sign).
std::optional<int32_t> parseInt(const std::string& text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') ++begin;  // from_chars takes no '+'
    int32_t value = 0;
    auto [next, error] = std::from_chars(begin, end, value);
    if (begin == end || error != std::errc() || next != end) return std::nullopt;
    return value;
}

/// Whether the whole text is a decimal integer of any size, with an optional sign.
bool looksLikeInteger(const std::string& text) {
    std::size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

void dump(const ProfileArgs& args) {
    const auto path = resolveProfilePath(args.file);
    auto profile = openForReading(path);
    for (const UnreadableEntry& entry : profile.unreadable) {
        std::cerr << unreadableText(entry, path) << '\n';
    }
    for (const StoreEntry& entry : profile.store->entries()) {
        std::cout << escaped(entry.key) << '\t';
        if (const auto* number = std::get_if<int32_t>(&entry.value)) {
            std::cout << "int\t" << *number << '\n';
        } else {
            std::cout << "string\t" << escaped(std::get<std::string>(entry.value)) << '\n';
        }
    }
}

void get(const ProfileArgs& args) {
    const auto path = resolveProfilePath(args.file);
    auto profile = openForReading(path);
    for (const UnreadableEntry& entry : profile.unreadable) {
        if (entry.key != args.key) continue;
        std::cerr << unreadableText(entry, path) << '\n';
        throw CLI::RuntimeError(kExitStoreError);
    }
    for (const StoreEntry& entry : profile.store->entries()) {
        if (entry.key != args.key) continue;
        if (const auto* number = std::get_if<int32_t>(&entry.value)) {
            std::cout << *number << '\n';
        } else {
            std::cout << std::get<std::string>(entry.value) << '\n';
        }
        return;
    }
    std::cerr << "No key '" << args.key << "' in the profile '" << path.string() << "'.\n";
    throw CLI::RuntimeError(kExitNoSuchKey);
}

/// Refuses, before anything is opened, a VALUE for `set` that is a whole number too large for an
/// int: kept as text it would read as no number at all.
void refuseOutOfRangeInt(const ProfileArgs& args) {
    if (args.forceString || parseInt(args.value) || !looksLikeInteger(args.value)) return;
    std::cerr << "'" << args.value << "' does not fit a 32-bit int (-2147483648 to "
              << "2147483647); nothing was stored. Use --string to store it as text.\n";
    throw CLI::RuntimeError(kExitBadValue);
}

void set(const ProfileArgs& args) {
    std::string error;
    auto store = SqliteProfileStore::open(resolveProfilePath(args.file), &error,
                                          {.replaceUnreadable = true});
    if (!store) {
        std::cerr << error << '\n';
        throw CLI::RuntimeError(kExitStoreError);
    }
    const std::optional<int32_t> number = args.forceString ? std::nullopt : parseInt(args.value);
    if (number) {
        store->setInt(args.key, *number);
    } else {
        store->setString(args.key, args.value);
    }
    if (!store->flush(&error)) {
        std::cerr << error << '\n';
        throw CLI::RuntimeError(kExitStoreError);
    }
}

void addProfileOption(CLI::App& command, ProfileArgs& args) {
    command
        .add_option("--profile", args.file,
                    "Profile file (default: $LAGA_PROFILE, else "
                    "$XDG_DATA_HOME/laga-kampung/profile.db, else "
                    "~/.local/share/laga-kampung/profile.db)")
        ->type_name("FILE");
}

}  // namespace

void addProfileCommand(CLI::App& app) {
    auto args = std::make_shared<ProfileArgs>();
    CLI::App* profile = app.add_subcommand("profile", "Read and change the player profile");
    profile->require_subcommand(1);
    // Also before the action (`laga profile --profile F set ...`); the action's own option then
    // takes it (OptionPlacement.h).
    addProfileOption(*profile, *args);

    CLI::App* dumpCommand =
        profile->add_subcommand("dump", "Print every key as KEY<TAB>int|string<TAB>VALUE");
    addProfileOption(*dumpCommand, *args);
    dumpCommand->callback([args] { dump(*args); });

    CLI::App* getCommand =
        profile->add_subcommand("get", "Print the value of KEY (exit code 1 if absent)");
    getCommand->add_option("KEY", args->key, "Profile key, such as coin or skin_baju12")
        ->required();
    addProfileOption(*getCommand, *args);
    getCommand->callback([args] { get(*args); });

    CLI::App* setCommand = profile->add_subcommand(
        "set", "Store VALUE under KEY (an int if VALUE is a 32-bit integer) and save");
    setCommand->add_option("KEY", args->key, "Profile key, such as coin or skin_baju12")
        ->required();
    setCommand->add_option("VALUE", args->value, "Value to store")->required();
    setCommand->add_flag("--string", args->forceString, "Store VALUE as a string even if numeric");
    addProfileOption(*setCommand, *args);
    setCommand->callback([args] {
        refuseOutOfRangeInt(*args);
        set(*args);
    });
}

}  // namespace laga::cli
