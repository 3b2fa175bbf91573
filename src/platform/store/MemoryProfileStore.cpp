/*
 * Keeps profile values in memory as two sets: reads and writes use the working set, and save()
 * copies it over the saved set, which savedValue() reads.
 */
#include "platform/store/MemoryProfileStore.h"

namespace laga {

int32_t MemoryProfileStore::getInt(std::string_view key, int32_t defaultValue) {
    return values_.getInt(key, defaultValue);
}

void MemoryProfileStore::setInt(std::string_view key, int32_t value) {
    values_.set(key, value);
}

std::string MemoryProfileStore::getString(std::string_view key, std::string_view defaultValue) {
    return values_.getString(key, defaultValue);
}

void MemoryProfileStore::setString(std::string_view key, std::string_view value) {
    values_.set(key, std::string(value));
}

bool MemoryProfileStore::hasKey(std::string_view key) {
    return values_.has(key);
}

void MemoryProfileStore::save() {
    // Replaces the whole saved set, so a key missing from values_ is no longer found there either.
    saved_ = values_;
    ++saveCount_;
}

std::vector<StoreEntry> MemoryProfileStore::entries() {
    return values_.entries();
}

std::optional<StoreValue> MemoryProfileStore::savedValue(std::string_view key) const {
    // A value set after the last save() is not seen here.
    const StoreValue* value = saved_.find(key);
    return value ? std::optional<StoreValue>(*value) : std::nullopt;
}

}  // namespace laga
