#pragma once
// The profile store on a SQLite file: the one the game and the `laga profile` tool use.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/ProfileStore.h"
#include "platform/store/ValueTable.h"

struct sqlite3;
struct sqlite3_stmt;

namespace laga {

class Log;

/// How `SqliteProfileStore::open` opens the file.
struct SqliteStoreOptions {
    /// Open an existing file for reading only (dumps, tools); the file must exist. Writing to
    /// such a store is a programmer's mistake.
    bool readOnly = false;
    /// How long a call waits for another program's lock before it fails, in milliseconds.
    int busyTimeoutMs = 2000;
    /// Where failures are also written (in English); may be null.
    Log* log = nullptr;
};

/// A profile store kept in one SQLite file, written by one connection.
///
/// Every key is read into memory at open, so reads never touch the file. Writes go to the file
/// inside a transaction that stays open until `save` commits it; the next write opens a new
/// one. The destructor commits too, so every write reaches the file at a normal exit, saved or
/// not. If the file cannot take a write (locked by another program, disk full), the value is
/// still seen by later reads and the next save writes every key again.
class SqliteProfileStore final : public ProfileStore {
public:
    /// Opens the profile at `path`, creating the file and its folders if missing. Returns null
    /// and sets `*error` (if given) to an English message naming the path and what to do if the
    /// file is damaged, not a profile, unreadable or locked; such a file is left unchanged.
    static std::unique_ptr<SqliteProfileStore> open(const std::filesystem::path& path,
                                                    std::string* error,
                                                    const SqliteStoreOptions& options = {});
    /// Commits the open transaction.
    ~SqliteProfileStore() override;
    SqliteProfileStore(const SqliteProfileStore&) = delete;
    SqliteProfileStore& operator=(const SqliteProfileStore&) = delete;

    int32_t getInt(std::string_view key, int32_t defaultValue = 0) override;
    void setInt(std::string_view key, int32_t value) override;
    std::string getString(std::string_view key, std::string_view defaultValue = "") override;
    void setString(std::string_view key, std::string_view value) override;
    bool hasKey(std::string_view key) override;
    /// Same as `commit`; a failure is logged and kept in `lastError`.
    void save() override;
    std::vector<StoreEntry> entries() override;

    /// Makes every written value durable. Returns false and sets `*error` (if given) when the
    /// file could not take them; the values stay in memory and the next commit tries again.
    bool commit(std::string* error = nullptr);
    /// The file this store reads and writes.
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    /// The last failure to write the file; empty if none happened.
    [[nodiscard]] const std::string& lastError() const { return lastError_; }

private:
    SqliteProfileStore(std::filesystem::path path, sqlite3* db, const SqliteStoreOptions& options);
    void write(std::string_view key, StoreValue value);
    bool beginIfNeeded(std::string* error);
    bool writeRow(std::string_view key, const StoreValue& value, std::string* error);
    bool fail(const std::string& message, std::string* error);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    SqliteStoreOptions options_;
    ValueTable values_;
    /// The file misses some writes (a write or commit failed); the next commit writes every key.
    bool behind_ = false;
    std::string lastError_;
};

}  // namespace laga
