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
/// writing it with the other type replaces it. A written value is seen by every later read,
/// saved or not; `save` makes every written value durable at once. Game thread only.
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
    /// True if `key` holds a value of either type.
    virtual bool hasKey(std::string_view key) = 0;
    /// Forces every written value to persistent storage.
    virtual void save() = 0;
    /// Every key with its value, sorted by key (byte order); for dumps and tools.
    virtual std::vector<StoreEntry> entries() = 0;
};

}  // namespace laga
