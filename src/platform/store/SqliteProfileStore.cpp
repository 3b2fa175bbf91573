#include "platform/store/SqliteProfileStore.h"

#include <sqlite3.h>

#include <cassert>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>

#include <fmt/format.h>

#include "platform/core/Log.h"

// File layout: one table, `profile(key TEXT PRIMARY KEY, value)`. The value column has no
// declared type, so SQLite keeps each value's own storage class: INTEGER for an int, TEXT for a
// string (the string "123" stays TEXT). The header's application_id marks the file as ours, so
// that a SQLite file of another program is refused instead of being written into.
//
// The file keeps SQLite's default rollback journal: the database stays a single file, and
// readers (such as `laga profile dump` while the game runs) can read while the game holds its
// open write transaction.

namespace laga {

namespace {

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
enum class Failure { None, NotADatabase, Damaged, Locked, ReadOnly, Other };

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
            return Failure::ReadOnly;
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

/// Looks at the file's first bytes before SQLite does: SQLite would take some short files that
/// are not databases at all for empty ones, and write a new database over them. Returns false
/// with the reason in `*problem` if the file cannot be a SQLite database; an empty file can.
bool hasDatabaseHeader(const std::filesystem::path& path, Failure* failure, std::string* problem) {
    constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its terminating zero
    constexpr std::streamsize kHeaderSize = 100;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *failure = Failure::Other;
        *problem = std::strerror(errno);
        return false;
    }
    char header[kHeaderSize] = {};
    in.read(header, kHeaderSize);
    const std::streamsize size = in.gcount();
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

/// Reads every int and string entry. Values of other storage classes (a hand-edited file) and
/// integers outside 32 bits are skipped: the game reads them as absent.
bool loadValues(sqlite3* db, ValueTable* values, DbError* error) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, "SELECT key, value FROM profile", -1, &raw, nullptr);
    Statement statement(raw);
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(raw);
        if (code != SQLITE_ROW) break;
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        const std::string key(keyText ? keyText : "", sqlite3_column_bytes(raw, 0));
        switch (sqlite3_column_type(raw, 1)) {
            case SQLITE_INTEGER: {
                const int64_t value = sqlite3_column_int64(raw, 1);
                if (value >= std::numeric_limits<int32_t>::min() &&
                    value <= std::numeric_limits<int32_t>::max()) {
                    values->set(key, static_cast<int32_t>(value));
                }
                break;
            }
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 1));
                values->set(key, std::string(text ? text : "", sqlite3_column_bytes(raw, 1)));
                break;
            }
            default:
                break;
        }
    }
    if (code == SQLITE_DONE) return true;
    *error = errorOf(db, code);
    return false;
}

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
    if (exists) {
        Failure failure = Failure::None;
        std::string problem;
        if (!hasDatabaseHeader(path, &failure, &problem)) {
            return refuse(openFailure(path, failure, problem));
        }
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

    // An existing file is opened without CREATE, so nothing new appears if it vanishes meanwhile.
    int flags = options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (!exists && !options.readOnly) flags |= SQLITE_OPEN_CREATE;
    sqlite3* raw = nullptr;
    // SQLite takes UTF-8 on every system (a Windows path is wide until converted).
    const std::u8string utf8Path = path.u8string();
    const int openCode =
        sqlite3_open_v2(reinterpret_cast<const char*>(utf8Path.c_str()), &raw, flags, nullptr);
    Connection db(raw);
    if (openCode != SQLITE_OK) {
        std::string detail = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(openCode);
        if (db && sqlite3_system_errno(db.get()) != 0) {
            detail = std::generic_category().message(sqlite3_system_errno(db.get()));
        }
        return refuse(openFailure(path, Failure::Other, detail));
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), options.busyTimeoutMs);
    if (!options.readOnly && sqlite3_db_readonly(db.get(), "main") == 1) {
        return refuse(openFailure(path, Failure::ReadOnly, "the file is read-only"));
    }

    DbError dbError;
    std::string problem;
    if (!checkIntegrity(db.get(), &problem, &dbError)) return refuse(openFailure(path, dbError));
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
        if (!loadValues(db.get(), &values, &dbError)) return refuse(openFailure(path, dbError));
    } else if (applicationId == 0 && objectCount == 0) {
        // A new or empty file. A read-only store reads it as an empty profile.
        if (!options.readOnly && !createSchema(db.get(), &dbError)) {
            return refuse(openFailure(path, dbError));
        }
    } else {
        return refuse(
            openFailure(path, Failure::NotADatabase, "it is a SQLite database of another program"));
    }

    std::unique_ptr<SqliteProfileStore> store(new SqliteProfileStore(path, db.release(), options));
    store->values_ = std::move(values);
    if (!options.readOnly) {
        const char* upsert =
            "INSERT INTO profile (key, value) VALUES (?1, ?2) "
            "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
        if (sqlite3_prepare_v2(store->db_, upsert, -1, &store->upsert_, nullptr) != SQLITE_OK) {
            return refuse(openFailure(path, errorOf(store->db_, sqlite3_errcode(store->db_))));
        }
    }
    return store;
}

SqliteProfileStore::SqliteProfileStore(std::filesystem::path path, sqlite3* db,
                                       const SqliteStoreOptions& options)
    : path_(std::move(path)), db_(db), options_(options) {}

SqliteProfileStore::~SqliteProfileStore() {
    if (!options_.readOnly) commit();
    sqlite3_finalize(upsert_);
    sqlite3_close_v2(db_);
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
    return values_.has(key);
}

void SqliteProfileStore::save() {
    commit();
}

std::vector<StoreEntry> SqliteProfileStore::entries() {
    return values_.entries();
}

void SqliteProfileStore::write(std::string_view key, StoreValue value) {
    assert(!options_.readOnly && "this profile store was opened read-only; open it for writing");
    if (options_.readOnly) return;
    const StoreValue& stored = values_.set(key, std::move(value));
    // Once the file has missed a write, the next commit writes every key, this one included.
    if (behind_) return;
    std::string error;
    if (!beginIfNeeded(&error) || !writeRow(key, stored, &error)) {
        fail(error + " The change is kept and written at the next save.", nullptr);
    }
}

bool SqliteProfileStore::commit(std::string* error) {
    if (options_.readOnly) return true;
    std::string message;
    if (behind_) {
        if (!beginIfNeeded(&message)) return fail(message, error);
        for (const StoreEntry& entry : values_.entries()) {
            if (!writeRow(entry.key, entry.value, &message)) return fail(message, error);
        }
    }
    if (sqlite3_get_autocommit(db_)) {
        behind_ = false;
        return true;  // nothing written since the last commit
    }
    DbError dbError;
    if (!exec(db_, "COMMIT", &dbError)) {
        return fail(
            fmt::format("Could not save the profile file '{}': {}.", path_.string(), dbError.text),
            error);
    }
    behind_ = false;
    return true;
}

bool SqliteProfileStore::beginIfNeeded(std::string* error) {
    if (!sqlite3_get_autocommit(db_)) return true;
    DbError dbError;
    if (exec(db_, "BEGIN IMMEDIATE", &dbError)) return true;
    *error = classify(dbError.code) == Failure::Locked
                 ? fmt::format(
                       "The profile file '{}' is locked by another program ({}); is another copy "
                       "of the game running?",
                       path_.string(), dbError.text)
                 : fmt::format("Could not write the profile file '{}': {}.", path_.string(),
                               dbError.text);
    return false;
}

bool SqliteProfileStore::writeRow(std::string_view key, const StoreValue& value,
                                  std::string* error) {
    sqlite3_reset(upsert_);
    // SQLITE_STATIC: the buffers outlive the step below, and the bindings are cleared after it.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const auto* number = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(upsert_, 2, *number);
    } else {
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_text(upsert_, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    const int code = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (code == SQLITE_DONE) return true;
    *error = fmt::format("Could not write the profile file '{}': {}.", path_.string(),
                         sqlite3_errstr(code));
    return false;
}

bool SqliteProfileStore::fail(const std::string& message, std::string* error) {
    // Whatever the open transaction held may be gone; start clean and rewrite everything later.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    behind_ = true;
    lastError_ = message;
    if (error) *error = message;
    if (options_.log) options_.log->error(message);
    return false;
}

}  // namespace laga
