#pragma once
// An in-memory profile store for tests of the game logic; it also remembers what was saved.

#include <optional>

#include "platform/store/ProfileStore.h"
#include "platform/store/ValueTable.h"

namespace laga {

/// A profile store that lives in memory only. `save` takes a snapshot, so a test can tell a
/// saved write (`savedValue`) from one that was only set, and count the saves. It never fails:
/// `flush` is true and `takeProblem` empty.
class MemoryProfileStore final : public ProfileStore {
public:
    int32_t getInt(std::string_view key, int32_t defaultValue = 0) override;
    void setInt(std::string_view key, int32_t value) override;
    std::string getString(std::string_view key, std::string_view defaultValue = "") override;
    void setString(std::string_view key, std::string_view value) override;
    bool hasKey(std::string_view key) override;
    void save() override;
    std::vector<StoreEntry> entries() override;

    /// Number of `save` calls so far.
    [[nodiscard]] int saveCount() const { return saveCount_; }
    /// The value `key` had at the last `save`; empty if it was absent then (or never saved).
    [[nodiscard]] std::optional<StoreValue> savedValue(std::string_view key) const;

private:
    ValueTable values_;
    ValueTable saved_;
    int saveCount_ = 0;
};

}  // namespace laga
