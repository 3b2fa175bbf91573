#include "platform/store/SqliteProfileStore.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/file.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "platform/core/Log.h"

// File layout: one table, `profile(key TEXT PRIMARY KEY, value)`. The value column has no
// declared type, so SQLite keeps each value's own storage class: INTEGER for an int, TEXT for a
// string (the string "123" stays TEXT). The header's application_id marks the file as ours, so
// that a SQLite file of another program is refused instead of being written into.
//
// Journal: a new profile gets its table in SQLite's rollback-journal mode, and is then switched
// to WAL, which stays recorded in the file. Every later commit appends to the WAL with
// synchronous NORMAL: a commit is one write without a disk sync, and it survives the process
// being killed (only a power cut may lose the last commits, never damage the file). Readers
// (`laga profile get` while the game runs, or after a crash) see the last commit. The last
// connection to close folds the WAL back into the file, so a profile at rest is one file.
//
// Threads: `open` runs on the caller's thread; from then on only the writer thread touches the
// connection. The game thread changes its in-memory table and hands the value over under the
// mutex; the writer takes everything handed over so far and commits it in one transaction.
//
// One writer: a writing store holds an flock on the file for its whole life, so a second game
// (another process, or another store in this one) is refused at open. SQLite's own locks are
// POSIX locks, which flock does not touch; the flock's descriptor is closed only after SQLite
// has closed the file, since closing any descriptor of a file drops the process's POSIX locks.

namespace laga {

namespace {

#ifdef _WIN32
// Windows' C runtime has neither these open flags (nothing to ask for there) nor flock. The
// one-writer lock is a Windows byte-range lock on a byte far beyond any profile's end: it is
// exclusive across processes and handles like flock, and no read or write of SQLite's (whose own
// locks sit at 1 GiB) ever reaches it.
constexpr int O_CLOEXEC = 0, O_NONBLOCK = 0, O_NOCTTY = 0;
constexpr int LOCK_EX = 2, LOCK_NB = 4;
int flock(int fd, int operation) {
    OVERLAPPED at{};
    at.Offset = 0;
    at.OffsetHigh = 0x7fff0000;
    DWORD flags = (operation & LOCK_EX) ? LOCKFILE_EXCLUSIVE_LOCK : 0;
    if (operation & LOCK_NB) flags |= LOCKFILE_FAIL_IMMEDIATELY;
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    return LockFileEx(handle, flags, 0, 1, 0, &at) ? 0 : -1;
}
long long pread(int fd, void* buffer, std::size_t size, long long offset) {
    if (::_lseeki64(fd, offset, SEEK_SET) < 0) return -1;
    return ::_read(fd, buffer, static_cast<unsigned>(size));
}
int openPath(const std::filesystem::path& path, int flags, int mode = 0) {
    return ::_wopen(path.c_str(), flags | _O_BINARY, mode ? (_S_IREAD | _S_IWRITE) : 0);
}
#else
int openPath(const std::filesystem::path& path, int flags, int mode = 0) {
    return ::open(path.c_str(), flags, mode);
}
#endif

/// The path as SQLite takes it on every system: UTF-8 (a Windows path is wide until converted).
std::string utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

constexpr int32_t kApplicationId = 0x4C414741;  // "LAGA"
constexpr int kSchemaVersion = 1;

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

/// What went wrong while reading or writing, in the terms the messages use.
enum class Failure { None, NotADatabase, Damaged, Locked, ReadOnly, Full, Other };

Failure classify(int code) {
    switch (code & 0xff) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE:
            return Failure::None;
        case SQLITE_NOTADB:
            return Failure::NotADatabase;
        case SQLITE_CORRUPT:
            return Failure::Damaged;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Failure::Locked;
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
        case SQLITE_PERM:
            return Failure::ReadOnly;
        case SQLITE_FULL:
            return Failure::Full;
        default:
            return Failure::Other;
    }
}

/// A failed call: its code and SQLite's own words.
struct DbError {
    int code = SQLITE_OK;
    std::string text;
};

DbError errorOf(sqlite3* db, int code) {
    return {code, sqlite3_errmsg(db)};
}

/// Runs statements without results.
bool exec(sqlite3* db, const char* sql, DbError* error) {
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) return true;
    *error = errorOf(db, code);
    return false;
}

/// Runs a one-row query and hands out its first column as int64; 0 if there is no row.
bool queryInt(sqlite3* db, const char* sql, int64_t* result, DbError* error) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (code == SQLITE_OK) code = sqlite3_step(raw);
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        *error = errorOf(db, code);
        return false;
    }
    *result = code == SQLITE_ROW ? sqlite3_column_int64(raw, 0) : 0;
    return true;
}

/// The message for a file that is there but cannot be used.
std::string openFailure(const std::filesystem::path& path, Failure failure,
                        const std::string& detail) {
    const std::string file = path.string();
    switch (failure) {
        case Failure::NotADatabase:
            return fmt::format(
                "The profile file '{}' is not a Laga Kampung profile ({}). It was left "
                "unchanged; move it away to start a new profile, or choose another profile file.",
                file, detail);
        case Failure::Damaged:
            return fmt::format(
                "The profile file '{}' is damaged ({}). It was left unchanged; restore it from a "
                "backup, or move it away to start a new profile.",
                file, detail);
        case Failure::Locked:
            return fmt::format(
                "The profile file '{}' is locked by another program ({}); is another copy of the "
                "game running? Close it and try again.",
                file, detail);
        case Failure::ReadOnly:
            return fmt::format(
                "The profile file '{}' cannot be written ({}). Make it and its folder writable, "
                "or choose another profile file.",
                file, detail);
        case Failure::Full:
            return fmt::format(
                "The profile file '{}' cannot be written: the disk is full ({}). Free some disk "
                "space, or choose another profile file.",
                file, detail);
        case Failure::None:
        case Failure::Other:
            break;
    }
    return fmt::format(
        "Cannot read the profile file '{}' ({}). Check that it exists and can be read and "
        "written, or choose another profile file.",
        file, detail);
}

std::string openFailure(const std::filesystem::path& path, const DbError& error) {
    return openFailure(path, classify(error.code), error.text);
}

/// A profile is a few kilobytes; a file far beyond that is not one, and checking it would take
/// long.
constexpr int64_t kMaxProfileBytes = 64 << 20;

/// Refuses what is not a regular file of sensible size, before anything reads it (a pipe would
/// block the first read). `fd` is open on the file.
bool usableFile(int fd, const std::filesystem::path& path, std::string* problem) {
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        *problem = fmt::format("Cannot read the profile file '{}' ({}).", path.string(),
                               std::strerror(errno));
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        *problem = fmt::format(
            "The profile path '{}' is not a regular file (it is a pipe, a device or a socket). "
            "Choose a file name for the profile.",
            path.string());
        return false;
    }
    if (info.st_size > kMaxProfileBytes) {
        *problem = fmt::format(
            "The profile file '{}' is {} bytes, far too large to be a Laga Kampung profile. It "
            "was left unchanged; choose another profile file.",
            path.string(), static_cast<int64_t>(info.st_size));
        return false;
    }
    return true;
}

/// Looks at the file's first bytes before SQLite does: SQLite would take some short files that
/// are not databases at all for empty ones, and write a new database over them. Returns false
/// with the reason in `*problem` if the file cannot be a SQLite database; an empty file can.
bool hasDatabaseHeader(int fd, Failure* failure, std::string* problem) {
    constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its terminating zero
    constexpr ssize_t kHeaderSize = 100;
    char header[kHeaderSize] = {};
    ssize_t size = 0;
    while (size < kHeaderSize) {
        const long long got = pread(fd, header + size, kHeaderSize - size, size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            *failure = Failure::Other;
            *problem = std::strerror(errno);
            return false;
        }
        if (got == 0) break;
        size += got;
    }
    if (size == 0) return true;
    if (size < kHeaderSize || std::memcmp(header, kMagic, sizeof kMagic) != 0) {
        *failure = Failure::NotADatabase;
        *problem = "it does not start with a SQLite database header";
        return false;
    }
    return true;
}

/// Checks the whole file before anything is written to it; `*problem` stays empty if it is
/// sound. The full check (not quick_check) also finds keys out of order, which a flipped byte
/// can cause without making any page unreadable; a profile is small, so it costs little.
bool checkIntegrity(sqlite3* db, std::string* problem, DbError* error) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &raw, nullptr);
    Statement statement(raw);
    if (code == SQLITE_OK) code = sqlite3_step(raw);
    if (code != SQLITE_ROW) {
        *error = errorOf(db, code);
        return false;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    const std::string result = text ? text : "";
    if (result != "ok") *problem = result;
    return true;
}

/// Turns an empty database into an empty profile.
bool createSchema(sqlite3* db, DbError* error) {
    const std::string sql = fmt::format(
        "BEGIN IMMEDIATE;"
        "PRAGMA application_id = {};"
        "PRAGMA user_version = {};"
        "CREATE TABLE profile (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
        "COMMIT;",
        kApplicationId, kSchemaVersion);
    if (exec(db, sql.c_str(), error)) return true;
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

/// Switches the file to the WAL journal (a no-op if it is in it already) with synchronous
/// NORMAL. The switch itself is a write through the rollback journal.
bool useWal(sqlite3* db, DbError* error) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, "PRAGMA journal_mode = WAL", -1, &raw, nullptr);
    Statement statement(raw);
    if (code == SQLITE_OK) code = sqlite3_step(raw);
    if (code != SQLITE_ROW) {
        *error = errorOf(db, code);
        return false;
    }
    const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    if (!mode || std::strcmp(mode, "wal") != 0) {
        *error = {SQLITE_CANTOPEN,
                  fmt::format("the journal stayed in mode '{}'", mode ? mode : "")};
        return false;
    }
    statement.reset();
    return exec(db, "PRAGMA synchronous = NORMAL", error);
}

/// The message for a file whose journal cannot be made or opened beside it.
std::string journalFailure(const std::filesystem::path& path, const DbError& error) {
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    return fmt::format(
        "The profile file '{}' cannot be saved: SQLite cannot create its journal files '{}-wal' "
        "and '{}-shm' beside it ({}). Make the folder '{}' writable, or choose another profile "
        "file.",
        path.string(), path.filename().string(), path.filename().string(), error.text,
        folder.string());
}

/// What a value of a storage class the game does not read looks like, for messages.
std::string describeUnreadable(sqlite3_stmt* row, int column) {
    switch (sqlite3_column_type(row, column)) {
        case SQLITE_INTEGER:
            return fmt::format("an integer beyond 32 bits ({})", sqlite3_column_int64(row, column));
        case SQLITE_FLOAT:
            return fmt::format("a real number ({})", sqlite3_column_double(row, column));
        case SQLITE_BLOB:
            return fmt::format("a blob of {} bytes", sqlite3_column_bytes(row, column));
        default:
            return "a NULL";
    }
}

/// Reads every int and string entry. Values of other storage classes (a hand-edited file) and
/// integers outside 32 bits go to `*unreadable`: present, but not values the game can use.
bool loadValues(sqlite3* db, ValueTable* values, std::vector<UnreadableEntry>* unreadable,
                DbError* error) {
    sqlite3_stmt* raw = nullptr;
    int code =
        sqlite3_prepare_v2(db, "SELECT key, value FROM profile ORDER BY key", -1, &raw, nullptr);
    Statement statement(raw);
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(raw);
        if (code != SQLITE_ROW) break;
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        const std::string key(keyText ? keyText : "", sqlite3_column_bytes(raw, 0));
        const int type = sqlite3_column_type(raw, 1);
        const int64_t number = type == SQLITE_INTEGER ? sqlite3_column_int64(raw, 1) : 0;
        if (type == SQLITE_INTEGER && number >= std::numeric_limits<int32_t>::min() &&
            number <= std::numeric_limits<int32_t>::max()) {
            values->set(key, static_cast<int32_t>(number));
        } else if (type == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 1));
            values->set(key, std::string(text ? text : "", sqlite3_column_bytes(raw, 1)));
        } else {
            unreadable->push_back({key, describeUnreadable(raw, 1)});
        }
    }
    if (code == SQLITE_DONE) return true;
    *error = errorOf(db, code);
    return false;
}

/// Makes a file that a killed writer left mid-commit readable again: a read-only connection
/// cannot roll back a hot journal, so a short read-write connection does (any first read does
/// it). Skipped while a writing store holds the file. True if the file was recovered.
bool recoverForReading(const std::filesystem::path& path) {
    const int fd = openPath(path, O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    bool recovered = false;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        sqlite3* raw = nullptr;
        if (sqlite3_open_v2(utf8(path).c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) ==
            SQLITE_OK) {
            int64_t ignored = 0;
            DbError dbError;
            recovered = queryInt(raw, "SELECT count(*) FROM sqlite_master", &ignored, &dbError);
        }
        sqlite3_close_v2(raw);
    }
    ::close(fd);
    return recovered;
}

/// What a failed commit tells the player.
std::string commitFailure(const std::filesystem::path& path, const DbError& error) {
    const std::string file = path.string();
    switch (classify(error.code)) {
        case Failure::Locked:
            return fmt::format(
                "Could not save the profile file '{}': another program holds its lock ({}). Your "
                "progress is kept and saved when the lock is free; close the other program.",
                file, error.text);
        case Failure::Full:
            return fmt::format(
                "Could not save the profile file '{}': the disk is full ({}). Your progress is "
                "kept and saved once there is room; free some disk space.",
                file, error.text);
        default:
            return fmt::format(
                "Could not save the profile file '{}' ({}). Your progress is kept and the game "
                "keeps trying; check that the file and its folder can be written.",
                file, error.text);
    }
}

/// Closes a descriptor on scope exit unless released.
struct FdGuard {
    int fd = -1;
    ~FdGuard() {
        if (fd >= 0) ::close(fd);
    }
    int release() { return std::exchange(fd, -1); }
};

}  // namespace

std::unique_ptr<SqliteProfileStore> SqliteProfileStore::open(const std::filesystem::path& path,
                                                             std::string* error,
                                                             const SqliteStoreOptions& options) {
    auto refuse = [&](const std::string& message) -> std::unique_ptr<SqliteProfileStore> {
        if (error) *error = message;
        if (options.log) options.log->error(message);
        return nullptr;
    };

    std::error_code fsError;
    const auto status = std::filesystem::status(path, fsError);
    const bool exists = std::filesystem::exists(status);
    if (std::filesystem::is_directory(status)) {
        return refuse(fmt::format(
            "The profile path '{}' is a folder, not a file. Choose a file name for the profile.",
            path.string()));
    }
    if (!exists && options.readOnly) {
        return refuse(fmt::format("There is no profile file at '{}'.", path.string()));
    }
    if (!exists && path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), fsError);
        if (fsError) {
            return refuse(fmt::format(
                "Cannot create the profile folder '{}' ({}). Check its permissions, or choose "
                "another profile file.",
                path.parent_path().string(), fsError.message()));
        }
    }

    // The descriptor the checks read through; for a writing store it also holds the one-writer
    // lock, and it creates a missing file (empty: SQLite takes it as a new database).
    // O_NONBLOCK: opening a pipe must not wait for a writer.
    const int openFlags =
        (options.readOnly ? O_RDONLY : O_RDWR | O_CREAT) | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    FdGuard fd{openPath(path, openFlags, 0644)};
    if (fd.fd < 0) {
        const int code = errno;
        if (code == EACCES || code == EROFS || code == EPERM) {
            return refuse(openFailure(path, Failure::ReadOnly, std::strerror(code)));
        }
        return refuse(openFailure(path, Failure::Other, std::strerror(code)));
    }
    {
        std::string problem;
        if (!usableFile(fd.fd, path, &problem)) return refuse(problem);
        Failure failure = Failure::None;
        if (!hasDatabaseHeader(fd.fd, &failure, &problem)) {
            return refuse(openFailure(path, failure, problem));
        }
    }
    if (!options.readOnly && flock(fd.fd, LOCK_EX | LOCK_NB) != 0) {
        return refuse(fmt::format(
            "The profile file '{}' is in use by another copy of the game (or by `laga profile "
            "set`); only one may write it at a time. Close the other one and try again, or "
            "choose another profile file.",
            path.string()));
    }
    if (options.readOnly) ::close(fd.release());  // nothing to hold; see the notes on top

    Connection db;
    auto connect = [&]() -> std::string {
        const int flags = options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
        sqlite3* raw = nullptr;
        const int openCode = sqlite3_open_v2(utf8(path).c_str(), &raw, flags, nullptr);
        db.reset(raw);
        if (openCode != SQLITE_OK) {
            std::string detail = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(openCode);
            if (db && sqlite3_system_errno(db.get()) != 0) {
                detail = std::generic_category().message(sqlite3_system_errno(db.get()));
            }
            return openFailure(path, Failure::Other, detail);
        }
        sqlite3_extended_result_codes(db.get(), 1);
        sqlite3_busy_timeout(db.get(), options.busyTimeoutMs);
        if (!options.readOnly && sqlite3_db_readonly(db.get(), "main") == 1) {
            return openFailure(path, Failure::ReadOnly, "the file is read-only");
        }
        return {};
    };
    if (std::string message = connect(); !message.empty()) return refuse(message);

    DbError dbError;
    std::string problem;
    bool checked = checkIntegrity(db.get(), &problem, &dbError);
    if (!checked && options.readOnly && (dbError.code & 0xff) == SQLITE_READONLY) {
        // A reader of a file that a killed writer left mid-commit: recover it and read again.
        db.reset();
        if (recoverForReading(path)) {
            if (std::string message = connect(); !message.empty()) return refuse(message);
            checked = checkIntegrity(db.get(), &problem, &dbError);
        }
    }
    if (!checked) {
        if (!options.readOnly && (dbError.code & 0xff) == SQLITE_CANTOPEN) {
            return refuse(journalFailure(path, dbError));
        }
        return refuse(openFailure(path, dbError));
    }
    if (!problem.empty()) return refuse(openFailure(path, Failure::Damaged, problem));

    int64_t applicationId = 0;
    int64_t objectCount = 0;
    int64_t profileTables = 0;
    int64_t version = 0;
    if (!queryInt(db.get(), "PRAGMA application_id", &applicationId, &dbError) ||
        !queryInt(db.get(), "SELECT count(*) FROM sqlite_master", &objectCount, &dbError) ||
        !queryInt(db.get(),
                  "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'profile'",
                  &profileTables, &dbError) ||
        !queryInt(db.get(), "PRAGMA user_version", &version, &dbError)) {
        return refuse(openFailure(path, dbError));
    }

    ValueTable values;
    std::vector<UnreadableEntry> unreadable;
    if (applicationId == kApplicationId) {
        if (profileTables != 1) {
            return refuse(openFailure(path, Failure::Damaged, "its profile table is missing"));
        }
        if (version > kSchemaVersion) {
            return refuse(fmt::format(
                "The profile file '{}' was written by a newer version of the game (format {}, "
                "this version reads format {}). It was left unchanged; update the game.",
                path.string(), version, kSchemaVersion));
        }
        if (!loadValues(db.get(), &values, &unreadable, &dbError)) {
            return refuse(openFailure(path, dbError));
        }
    } else if (applicationId == 0 && objectCount == 0) {
        // A new or empty file. A read-only store reads it as an empty profile.
        if (!options.readOnly && !createSchema(db.get(), &dbError)) {
            return refuse(classify(dbError.code) == Failure::ReadOnly
                              ? journalFailure(path, dbError)
                              : openFailure(path, dbError));
        }
    } else {
        return refuse(
            openFailure(path, Failure::NotADatabase, "it is a SQLite database of another program"));
    }
    if (!options.readOnly && !useWal(db.get(), &dbError)) {
        return refuse(classify(dbError.code) == Failure::ReadOnly ? journalFailure(path, dbError)
                                                                  : openFailure(path, dbError));
    }

    std::unique_ptr<SqliteProfileStore> store(
        new SqliteProfileStore(path, db.release(), fd.release(), options));
    store->values_ = std::move(values);
    store->unreadable_ = std::move(unreadable);
    for (const UnreadableEntry& entry : store->unreadable_) {
        store->problems_.push_back(fmt::format(
            "The profile file '{}' holds {} under the key '{}', which the game cannot read. It "
            "was left unchanged and the game does not write that key; set it with `laga "
            "profile set {} VALUE` to repair it.",
            path.string(), entry.what, entry.key, entry.key));
    }
    if (!options.readOnly) {
        const char* upsert =
            "INSERT INTO profile (key, value) VALUES (?1, ?2) "
            "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
        if (sqlite3_prepare_v2(store->db_, upsert, -1, &store->upsert_, nullptr) != SQLITE_OK) {
            return refuse(openFailure(path, errorOf(store->db_, sqlite3_errcode(store->db_))));
        }
        store->writer_ = std::thread([raw = store.get()] { raw->runWriter(); });
    }
    return store;
}

SqliteProfileStore::SqliteProfileStore(std::filesystem::path path, sqlite3* db, int lockFd,
                                       const SqliteStoreOptions& options)
    : path_(std::move(path)), options_(options), db_(db), lockFd_(lockFd) {}

SqliteProfileStore::~SqliteProfileStore() {
    if (writer_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            urgent_ = true;
        }
        wake_.notify_one();
        writer_.join();
        // The writer made its last attempt; what it could not commit is lost now, so say so.
        if (!pending_.empty()) {
            std::fprintf(stderr,
                         "laga: The profile file '%s' was closed before what was written since "
                         "its last successful save could be saved; that is lost. (%s)\n",
                         path_.c_str(), failure_.c_str());
        }
    }
    sqlite3_finalize(upsert_);
    sqlite3_close_v2(db_);
    if (lockFd_ >= 0) ::close(lockFd_);
}

int32_t SqliteProfileStore::getInt(std::string_view key, int32_t defaultValue) {
    return values_.getInt(key, defaultValue);
}

void SqliteProfileStore::setInt(std::string_view key, int32_t value) {
    write(key, value);
}

std::string SqliteProfileStore::getString(std::string_view key, std::string_view defaultValue) {
    return values_.getString(key, defaultValue);
}

void SqliteProfileStore::setString(std::string_view key, std::string_view value) {
    write(key, std::string(value));
}

bool SqliteProfileStore::hasKey(std::string_view key) {
    if (values_.has(key)) return true;
    return std::any_of(unreadable_.begin(), unreadable_.end(),
                       [&](const UnreadableEntry& e) { return e.key == key; });
}

void SqliteProfileStore::save() {
    wake_.notify_one();
}

std::vector<StoreEntry> SqliteProfileStore::entries() {
    return values_.entries();
}

void SqliteProfileStore::write(std::string_view key, StoreValue value) {
    assert(!options_.readOnly && "this profile store was opened read-only; open it for writing");
    if (options_.readOnly) return;
    auto held = std::find_if(unreadable_.begin(), unreadable_.end(),
                             [&](const UnreadableEntry& e) { return e.key == key; });
    if (held != unreadable_.end()) {
        if (!options_.replaceUnreadable) {
            // The file's value stays; the write is refused, and said so once per key.
            if (std::find(refusedKeys_.begin(), refusedKeys_.end(), key) == refusedKeys_.end()) {
                refusedKeys_.emplace_back(key);
                raise(fmt::format(
                    "The game did not write the profile key '{}': the file '{}' holds {} there, "
                    "which the game cannot read, and it was left unchanged.",
                    std::string(key), path_.string(), held->what));
            }
            return;
        }
        unreadable_.erase(held);
    }
    values_.set(key, value);
    {
        std::lock_guard lock(mutex_);
        auto it = pending_.find(key);
        if (it == pending_.end()) {
            pending_.emplace(std::string(key), std::move(value));
        } else {
            it->second = std::move(value);
        }
        ++written_;
    }
    wake_.notify_one();
}

bool SqliteProfileStore::flush(std::string* error) {
    if (!writer_.joinable()) return true;
    std::unique_lock lock(mutex_);
    const uint64_t target = written_;
    if (committedCount_ >= target) return true;
    const uint64_t attemptsBefore = attempts_;
    urgent_ = true;
    wake_.notify_one();
    // Done when the writes are in, or when a try that began after this call covered them and
    // failed (a failure from before the call does not count: the writer tries again now).
    done_.wait(lock, [&] {
        return committedCount_ >= target || (attempts_ > attemptsBefore && failedAt_ >= target);
    });
    if (committedCount_ >= target) return true;
    if (error) *error = failure_;
    return false;
}

std::string SqliteProfileStore::takeProblem() {
    std::lock_guard lock(mutex_);
    if (problems_.empty()) return {};
    std::string problem = std::move(problems_.front());
    problems_.erase(problems_.begin());
    return problem;
}

std::vector<int64_t> SqliteProfileStore::commitTimes() {
    std::lock_guard lock(mutex_);
    return commitNs_;
}

void SqliteProfileStore::keepCommitTimes() {
    std::lock_guard lock(mutex_);
    timing_ = true;
}

void SqliteProfileStore::raise(const std::string& message) {
    std::lock_guard lock(mutex_);
    problems_.push_back(message);
}

void SqliteProfileStore::runWriter() {
    using Clock = std::chrono::steady_clock;
    std::unique_lock lock(mutex_);
    Clock::time_point retryAt;
    while (true) {
        if (pending_.empty()) {
            if (stop_) break;
            wake_.wait(lock, [&] { return stop_ || !pending_.empty(); });
            continue;
        }
        // At the end, a try that just failed with nothing written since is not repeated.
        if (stop_ && failing_ && failedAt_ == written_) break;
        if (failing_ && !urgent_) {
            // Waits out the pause after a failure unless a flush or the end asks for a try now;
            // what is written meanwhile joins the next try.
            wake_.wait_until(lock, retryAt, [&] { return urgent_; });
        }
        std::map<std::string, StoreValue, std::less<>> batch;
        batch.swap(pending_);
        const uint64_t upTo = written_;
        const bool last = stop_;
        urgent_ = false;
        lock.unlock();

        std::string error;
        const auto started = Clock::now();
        const bool ok = commitBatch(batch, &error);
        const auto took = Clock::now() - started;

        lock.lock();
        ++attempts_;
        if (timing_) {
            commitNs_.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(took).count());
        }
        if (ok) {
            committedCount_ = upTo;
            if (failing_) {
                problems_.push_back(
                    fmt::format("The profile file '{}' is being saved again.", path_.string()));
            }
            failing_ = false;
            failure_.clear();
        } else {
            // Newer writes of the same keys arrived meanwhile; they win over the batch's.
            for (auto& [key, value] : batch) pending_.try_emplace(key, std::move(value));
            failedAt_ = upTo;
            if (!failing_ || failure_ != error) problems_.push_back(error);
            failing_ = true;
            failure_ = error;
            retryAt = Clock::now() + std::chrono::milliseconds(options_.retryMs);
        }
        done_.notify_all();
        if (!ok && last) break;
    }
}

bool SqliteProfileStore::commitBatch(const std::map<std::string, StoreValue, std::less<>>& batch,
                                     std::string* error) {
    DbError dbError;
    if (!exec(db_, "BEGIN IMMEDIATE", &dbError)) {
        *error = commitFailure(path_, dbError);
        return false;
    }
    for (const auto& [key, value] : batch) {
        sqlite3_reset(upsert_);
        // SQLITE_STATIC: the buffers outlive the step below, and the bindings are cleared after.
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const auto* number = std::get_if<int32_t>(&value)) {
            sqlite3_bind_int(upsert_, 2, *number);
        } else {
            const auto& text = std::get<std::string>(value);
            sqlite3_bind_text(upsert_, 2, text.data(), static_cast<int>(text.size()),
                              SQLITE_STATIC);
        }
        const int code = sqlite3_step(upsert_);
        const DbError stepError = errorOf(db_, code);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        if (code != SQLITE_DONE) {
            *error = commitFailure(path_, stepError);
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    if (!exec(db_, "COMMIT", &dbError)) {
        *error = commitFailure(path_, dbError);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

}  // namespace laga
