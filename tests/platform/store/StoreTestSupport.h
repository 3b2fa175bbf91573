#pragma once
// Temporary folders, file bytes and a plain SQLite connection for the profile store tests.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/Portable.h"

namespace laga::test {

/// The whole file as bytes; empty if it can't be read.
inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Replaces the file's contents with `bytes`.
inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// A plain SQLite connection to a file, as another program would hold it.
class RawDatabase {
public:
    explicit RawDatabase(const std::filesystem::path& path, bool readOnly = false) {
        const int flags =
            readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        const std::u8string utf8 = path.u8string();  // SQLite's paths are UTF-8 everywhere
        if (sqlite3_open_v2(reinterpret_cast<const char*>(utf8.c_str()), &db_, flags, nullptr) !=
            SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(db_);
        }
    }
    ~RawDatabase() { sqlite3_close_v2(db_); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    /// Runs `sql`; returns the first column of the last row any statement gave ("" if none),
    /// or "error: ..." if a statement failed.
    std::string exec(const std::string& sql) {
        std::string last;
        char* message = nullptr;
        const int code = sqlite3_exec(
            db_, sql.c_str(),
            [](void* out, int columns, char** values, char**) {
                *static_cast<std::string*>(out) = columns > 0 && values[0] ? values[0] : "";
                return 0;
            },
            &last, &message);
        if (code != SQLITE_OK) last = std::string("error: ") + (message ? message : "?");
        sqlite3_free(message);
        return last;
    }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace laga::test
