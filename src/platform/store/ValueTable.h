#pragma once
// The key-to-value map that both store implementations read from (internal to store/).

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/ProfileStore.h"

namespace laga {

/// Typed reads and writes over a sorted map; the shared core of the store implementations.
class ValueTable {
public:
    /// The int under `key`, or `defaultValue` if absent or a string.
    [[nodiscard]] int32_t getInt(std::string_view key, int32_t defaultValue) const {
        auto it = values_.find(key);
        if (it == values_.end()) return defaultValue;
        const auto* value = std::get_if<int32_t>(&it->second);
        return value ? *value : defaultValue;
    }
    /// The string under `key`, or `defaultValue` if absent or an int.
    [[nodiscard]] std::string getString(std::string_view key, std::string_view defaultValue) const {
        auto it = values_.find(key);
        if (it == values_.end()) return std::string(defaultValue);
        const auto* value = std::get_if<std::string>(&it->second);
        return value ? *value : std::string(defaultValue);
    }
    /// Stores `value` under `key`, replacing any value of either type; returns the stored value.
    const StoreValue& set(std::string_view key, StoreValue value) {
        auto it = values_.find(key);
        if (it == values_.end())
            return values_.emplace(std::string(key), std::move(value)).first->second;
        it->second = std::move(value);
        return it->second;
    }
    /// True if `key` holds a value.
    [[nodiscard]] bool has(std::string_view key) const {
        return values_.find(key) != values_.end();
    }
    /// The value under `key`, or null if absent.
    [[nodiscard]] const StoreValue* find(std::string_view key) const {
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : &it->second;
    }
    /// Every entry in key order.
    [[nodiscard]] std::vector<StoreEntry> entries() const {
        std::vector<StoreEntry> result;
        result.reserve(values_.size());
        for (const auto& [key, value] : values_) result.push_back({key, value});
        return result;
    }

private:
    std::map<std::string, StoreValue, std::less<>> values_;
};

}  // namespace laga
