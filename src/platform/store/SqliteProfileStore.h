#pragma once
// The profile store on a SQLite file: the one the game and the `laga profile` tool use.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/ProfileStore.h"
#include "platform/store/ValueTable.h"

struct sqlite3;
struct sqlite3_stmt;

namespace laga {

class Log;

/// How `SqliteProfileStore::open` opens the file.
struct SqliteStoreOptions {
    /// Open an existing file for reading only (dumps, tools); the file must exist. Writing to
    /// such a store is a programmer's mistake. Reading works while a game writes the file.
    bool readOnly = false;
    /// How long one commit waits for another program's lock before it fails and is retried
    /// (see `retryMs`), in milliseconds; the writer waits, not the game.
    int busyTimeoutMs = 500;
    /// After a failed commit, how long the writer waits before it tries again, in milliseconds.
    int retryMs = 1000;
    /// Let writes replace a value the game cannot read (see `unreadable`); for the
    /// `laga profile set` tool, where the user names the key. The game leaves such values alone.
    bool replaceUnreadable = false;
    /// Where open failures are also written (in English); may be null. Later problems are
    /// handed out by `takeProblem` on the game thread.
    Log* log = nullptr;
};

/// A key whose value in the file is neither a 32-bit int nor a string (a hand-edited file).
struct UnreadableEntry {
    std::string key;
    /// What the file holds, for messages, such as "a real number (12.5)".
    std::string what;
};

/// A profile store kept in one SQLite file, written by one writer thread.
///
/// Every key is read into memory at open, so reads never touch the file. A write changes the
/// memory at once and hands the value to the store's writer thread, which commits whatever has
/// arrived in one transaction (WAL journal, synchronous NORMAL), so a crash or a kill loses at
/// most the writes of the last moments, and never damages the file. The destructor waits for
/// the writer. Only one writing store may have a file open at a time, across processes: a second
/// one is refused at open; read-only stores can always open it.
///
/// If the file cannot take a commit (locked by another program, disk full), the values stay in
/// memory, the writer tries again every `retryMs`, and `takeProblem` hands out the reason.
class SqliteProfileStore final : public ProfileStore {
public:
    /// Opens the profile at `path`, creating the file and its folders if missing. Returns null
    /// and sets `*error` (if given) to an English message naming the path and what to do if the
    /// path is not a regular file, or the file is too large, damaged, not a profile, unreadable,
    /// cannot be written, or in use by another writing store; such a file is left unchanged.
    static std::unique_ptr<SqliteProfileStore> open(const std::filesystem::path& path,
                                                    std::string* error,
                                                    const SqliteStoreOptions& options = {});
    /// Waits for the writer to commit every write (see `flush`), then closes the file.
    ~SqliteProfileStore() override;
    SqliteProfileStore(const SqliteProfileStore&) = delete;
    SqliteProfileStore& operator=(const SqliteProfileStore&) = delete;

    int32_t getInt(std::string_view key, int32_t defaultValue = 0) override;
    void setInt(std::string_view key, int32_t value) override;
    std::string getString(std::string_view key, std::string_view defaultValue = "") override;
    void setString(std::string_view key, std::string_view value) override;
    bool hasKey(std::string_view key) override;
    /// Wakes the writer; returns at once.
    void save() override;
    std::vector<StoreEntry> entries() override;
    bool flush(std::string* error = nullptr) override;
    std::string takeProblem() override;

    /// The file this store reads and writes.
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    /// Keys the file holds with a value of another type (a real number, an integer beyond 32
    /// bits, a blob). They count as present for `hasKey`, read as the default, and the game's
    /// writes leave them unchanged in the file (each such write is reported once).
    [[nodiscard]] const std::vector<UnreadableEntry>& unreadable() const { return unreadable_; }
    /// The time the writer spent in its commits so far (BEGIN to COMMIT), in nanoseconds each,
    /// oldest first; for benchmarks. Kept only when `keepCommitTimes` was called.
    [[nodiscard]] std::vector<int64_t> commitTimes();
    /// Starts recording the time of every commit (see `commitTimes`).
    void keepCommitTimes();

private:
    SqliteProfileStore(std::filesystem::path path, sqlite3* db, int lockFd,
                       const SqliteStoreOptions& options);
    void write(std::string_view key, StoreValue value);
    void runWriter();
    bool commitBatch(const std::map<std::string, StoreValue, std::less<>>& batch,
                     std::string* error);
    void raise(const std::string& message);

    // Owned by the game thread.
    std::filesystem::path path_;
    SqliteStoreOptions options_;
    ValueTable values_;
    std::vector<UnreadableEntry> unreadable_;
    std::vector<std::string> refusedKeys_;  ///< unreadable keys whose write was reported

    // Owned by the writer thread once it runs (before: by `open`).
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    int lockFd_ = -1;  ///< holds the one-writer lock on the file; closed after the database

    // Shared, under `mutex_`.
    std::mutex mutex_;
    std::condition_variable wake_;                            ///< the writer waits on it
    std::condition_variable done_;                            ///< `flush` waits on it
    std::map<std::string, StoreValue, std::less<>> pending_;  ///< written, not yet committing
    uint64_t written_ = 0;                                    ///< writes so far
    uint64_t committedCount_ = 0;  ///< the writes up to this count are durable
    uint64_t failedAt_ = 0;        ///< the last failed commit covered the writes up to this count
    uint64_t attempts_ = 0;        ///< commits tried so far
    bool urgent_ = false;          ///< a flush waits: try now, even while failing
    bool stop_ = false;
    bool failing_ = false;               ///< the last commit failed
    std::string failure_;                ///< why, while failing
    std::vector<std::string> problems_;  ///< not handed out yet
    bool timing_ = false;
    std::vector<int64_t> commitNs_;

    std::thread writer_;
};

}  // namespace laga
