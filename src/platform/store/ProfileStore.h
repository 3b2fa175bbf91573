#pragma once
// The profile store: the player's persistent keys (coins, kills, name, cosmetics, advert
// settings). Game logic sees only this interface; the app provides a `SqliteProfileStore`,
// tests of other components a `MemoryProfileStore`.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace laga {

/// The value of one key: a 32-bit integer or a string.
using StoreValue = std::variant<int32_t, std::string>;

/// One key and its value, as listed by `ProfileStore::entries`.
struct StoreEntry {
    std::string key;
    StoreValue value;

    friend bool operator==(const StoreEntry&, const StoreEntry&) = default;
};

/// A persistent key-value store of ints and strings with an explicit save.
///
/// A key holds either an int or a string. Reading it as the other type gives the default;
/// writing it with the other type replaces it. A written value is seen by every later read at
/// once, saved or not. Writes and `save` never wait for the disk: the store makes written values
/// durable on its own, soon after they are written. Game thread only.
class ProfileStore {
public:
    virtual ~ProfileStore() = default;

    /// The int under `key`, or `defaultValue` if the key is absent or holds a string.
    virtual int32_t getInt(std::string_view key, int32_t defaultValue = 0) = 0;
    /// Stores `value` under `key`, replacing whatever the key held.
    virtual void setInt(std::string_view key, int32_t value) = 0;
    /// The string under `key`, or `defaultValue` if the key is absent or holds an int.
    virtual std::string getString(std::string_view key, std::string_view defaultValue = "") = 0;
    /// Stores `value` under `key`, replacing whatever the key held.
    virtual void setString(std::string_view key, std::string_view value) = 0;
    /// True if `key` holds a value of either type (or one the store cannot read, see
    /// `SqliteProfileStore::unreadable`).
    virtual bool hasKey(std::string_view key) = 0;
    /// Asks that every value written so far be made durable; returns at once.
    virtual void save() = 0;
    /// Every key with its value, sorted by key (byte order); for dumps and tools.
    virtual std::vector<StoreEntry> entries() = 0;

    /// Waits until every value written so far is durable. False, with the reason in `*error`
    /// (if given), if the store could not make them so; the values stay in memory and the store
    /// keeps trying. For a normal exit and for tools; the game's frames never call it.
    virtual bool flush(std::string* error = nullptr) {
        (void)error;
        return true;
    }
    /// A problem the player must hear of that was not handed out yet (the file cannot be
    /// written, or holds a value the game cannot read), in English; empty if none. Each problem
    /// is handed out once; the host shows and logs it. Called once per frame by the host.
    virtual std::string takeProblem() { return {}; }
};

}  // namespace laga
