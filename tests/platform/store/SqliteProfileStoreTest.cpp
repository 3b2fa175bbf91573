// The SQLite store's file rules: when writes become durable, which files it refuses (and leaves
// alone), one writer at a time, another program's lock, values of another type, and a writer
// killed in the middle of a commit.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <memory>

#include "StoreTestSupport.h"
#include "platform/store/SqliteProfileStore.h"

namespace laga {
namespace {

// A refused open is recorded as a non-fatal failure carrying the store's own message, and null is
// returned. The test runs on, so an ASSERT_TRUE on the result is what keeps a later use from
// dereferencing null.
std::unique_ptr<SqliteProfileStore> openOrFail(const std::filesystem::path& path,
                                               const SqliteStoreOptions& options = {}) {
    std::string error;
    auto store = SqliteProfileStore::open(path, &error, options);
    EXPECT_TRUE(store) << error;
    return store;
}

/// What a second program sees in the file right now.
std::unique_ptr<SqliteProfileStore> reader(const std::filesystem::path& path) {
    return openOrFail(path, {.readOnly = true});
}

TEST(SqliteProfileStore, WritesReachTheFileWhileTheStoreStaysOpen) {
    test::TempFolder folder;
    const auto file = folder / "profile.db";
    auto store = openOrFail(file);
    ASSERT_TRUE(store);

    store->setInt("coin", 1000);
    store->setString("username", "Budi");
    store->save();
    // The reader below is a separate connection and sees only committed data, so its values mean
    // something only after flush() has returned true.
    ASSERT_TRUE(store->flush());
    auto afterSave = reader(file);
    EXPECT_EQ(afterSave->getInt("coin"), 1000);
    EXPECT_EQ(afterSave->getString("username"), "Budi");

    // SQLite folds the WAL into the main file and deletes it when the last connection closes. A
    // reader still open here would keep profile.db-wal alive and break the check below.
    afterSave.reset();
    store->setInt("coin", 970);
    EXPECT_EQ(store->getInt("coin"), 970) << "a write is read back at once";
    store.reset();  // a normal exit waits for the writer
    EXPECT_FALSE(std::filesystem::exists(folder / "profile.db-wal"))
        << "a profile at rest is a single file";
    // No save() or flush() followed the write of 970, so only the store's destructor can have
    // brought it into the file.
    EXPECT_EQ(reader(file)->getInt("coin"), 970);
}

TEST(SqliteProfileStore, OpenCreatesTheFolderAndFile) {
    test::TempFolder folder;
    // Neither "data" nor "laga-kampung" exists yet, so open() has to create two levels of folders
    // before the file.
    const auto file = folder.path() / "data" / "laga-kampung" / "profile.db";
    {
        auto store = openOrFail(file);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->path(), file);
        EXPECT_TRUE(store->entries().empty());
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

TEST(SqliteProfileStore, EmptyFileBecomesANewProfile) {
    test::TempFolder folder;
    const auto file = folder / "profile.db";
    // SQLite takes a zero-byte file for an empty database, so this must open as a new profile and
    // not be refused as foreign text.
    test::writeBytes(file, "");
    // The temporary store is destroyed at the end of this statement, which commits the value
    // before the reader opens the file.
    openOrFail(file)->setInt("coin", 1000);
    EXPECT_EQ(reader(file)->getInt("coin"), 1000);
}

TEST(SqliteProfileStore, ReadOnlyOpenOfAMissingFileFailsAndCreatesNothing) {
    test::TempFolder folder;
    const auto file = folder.path() / "missing" / "profile.db";
    std::string error;
    // The parent folder is missing too, so the check after this one also catches a read-only open
    // that creates folders before it fails.
    EXPECT_FALSE(SqliteProfileStore::open(file, &error, {.readOnly = true}));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
}

// One thing on disk that can't be a profile. `make` sets it up in the given folder and returns the
// path to open; `messagePart` must appear in the resulting error.
struct NotAProfileFile {
    const char* name;
    std::function<std::filesystem::path(const test::TempFolder&)> make;
    const char* messagePart;
};

const NotAProfileFile kNotProfileFiles[] = {
    {"Folder", [](const test::TempFolder& f) { return f.path(); }, "is a folder"},
    {"Fifo",  // reading it would wait for a writer forever
     [](const test::TempFolder& f) {
         const auto path = f / "profile.db";
         EXPECT_EQ(mkfifo(path.c_str(), 0644), 0);
         return path;
     },
     "is not a regular file"},
    {"Device", [](const test::TempFolder&) { return std::filesystem::path("/dev/zero"); },
     "is not a regular file"},
    {"HugeFile",  // sparse: costs no disk
     [](const test::TempFolder& f) {
         const auto path = f / "profile.db";
         // resize_file needs an existing file, so an empty one is made first.
         test::writeBytes(path, "");
         // 8 GiB, or 8,589,934,592 bytes. The ull suffix matters: 8 << 30 doesn't fit a 32-bit
         // int.
         std::filesystem::resize_file(path, 8ull << 30);
         return path;
     },
     "far too large"},
};

TEST(SqliteProfileStore, WhatIsNoProfileFileIsRefusedAtOnce) {
    for (const NotAProfileFile& c : kNotProfileFiles) {
        for (bool readOnly : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (readOnly ? " read-only" : " read-write"));
            test::TempFolder folder;
            const auto path = c.make(folder);
            // The error_code overload of file_size reports failure by returning the largest
            // uintmax_t instead of throwing. Where a path has no file size, both calls give that
            // same value and the comparison still holds; for the sparse file it compares real
            // sizes.
            std::error_code ignored;
            const auto sizeBefore = std::filesystem::file_size(path, ignored);
            std::string error;
            EXPECT_FALSE(SqliteProfileStore::open(path, &error, {.readOnly = readOnly}));
            EXPECT_NE(error.find("'" + path.string() + "'"), std::string::npos) << error;
            EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
            EXPECT_EQ(std::filesystem::file_size(path, ignored), sizeBefore);
        }
    }
}

/// The bytes of a real profile that spans several pages, to be damaged by the cases below.
std::string profileBytes() {
    test::TempFolder folder;
    const auto file = folder / "profile.db";
    {
        auto store = openOrFail(file);
        // 300 values of 60 characters are 18,000 bytes before keys and overhead, more than four
        // pages of 4096. The cases that cut the file at two pages or overwrite the second one
        // depend on that. The fill letter cycles through the alphabet, so row 27 holds 'b' again.
        for (int i = 0; i < 300; ++i) {
            store->setString("skin_baju" + std::to_string(i), std::string(60, 'a' + i % 26));
        }
    }
    // The store's scope has ended by now, so everything is in the main file and none of it is left
    // in a WAL that this read would miss.
    return test::readBytes(file);
}

/// Writes a big-endian 32-bit field of the database header.
std::string withHeaderField(std::string bytes, size_t offset, uint32_t value) {
    // The highest byte goes first: the shifts are 24, 16, 8 and 0, so the value 2 becomes the
    // bytes 0, 0, 0, 2. `bytes` must reach at least to offset + 4.
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>(value >> (24 - 8 * i));
    return bytes;
}

// One file content that open() must refuse. `bytes` builds the content anew at each call, so a
// case can't affect the next one.
struct UnusableFile {
    const char* name;
    std::function<std::string()> bytes;
    const char* messagePart;  ///< what the error must say about the file
};

// The cases run from content that fails at the header to content whose header is intact and whose
// pages are not. In SQLite's header, offset 68 holds the application id and offset 60 the user
// version. Writing 0 to the first removes the profile's mark, and writing 2 to the second puts the
// format one above the 1 in use.
const UnusableFile kUnusableFiles[] = {
    {"TextFile", [] { return std::string("coin=1000\nusername=Budi\n"); },
     "is not a Laga Kampung profile"},
    {"ShortTextFile", [] { return std::string("coin=1\n"); }, "is not a Laga Kampung profile"},
    {"SqliteMagicThenGarbage",
     [] { return std::string("SQLite format 3\0", 16) + std::string(4080, '\x5a'); },
     "is not a Laga Kampung profile"},
    {"TruncatedHeader", [] { return profileBytes().substr(0, 60); },
     "is not a Laga Kampung profile"},
    {"TruncatedToTwoPages", [] { return profileBytes().substr(0, 2 * 4096); }, "is damaged"},
    {"DamagedPage",
     [] {
         std::string bytes = profileBytes();
         EXPECT_GT(bytes.size(), 3u * 4096u);
         // Page 2 starts at byte 4096, so this overwrites its first 512 bytes, where its page
         // header lies. Page 1 with the database header stays intact, so checking the header alone
         // would not find the damage.
         for (size_t i = 4096; i < 4096 + 512; ++i) bytes[i] = '\xab';
         return bytes;
     },
     "is damaged"},
    {"KeyOutOfOrder",  // a flipped byte that leaves every page readable
     [] {
         std::string bytes = profileBytes();
         const std::string key = "skin_baju150";
         // "skin_baju" has 9 characters, so at + 9 is the '1' of "150" and the key becomes
         // "skin_baju~50". '~' sorts after all digits, which puts the key out of order among its
         // neighbours. The changed text no longer matches, so searching again from the same
         // position moves on and the loop ends.
         for (size_t at = bytes.find(key); at != std::string::npos; at = bytes.find(key, at)) {
             bytes[at + 9] = '~';
         }
         return bytes;
     },
     "is damaged"},
    {"OtherProgramsDatabase", [] { return withHeaderField(profileBytes(), 68, 0); },
     "database of another program"},
    {"NewerFormat", [] { return withHeaderField(profileBytes(), 60, 2); }, "newer version"},
};

TEST(SqliteProfileStore, UnusableFilesAreRefusedAndLeftUnchanged) {
    for (const UnusableFile& c : kUnusableFiles) {
        for (bool readOnly : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (readOnly ? " read-only" : " read-write"));
            test::TempFolder folder;
            const auto file = folder / "profile.db";
            // Kept as the reference: the same string is written to the file and compared with it
            // after the refusal.
            const std::string bytes = c.bytes();
            test::writeBytes(file, bytes);

            std::string error;
            EXPECT_FALSE(SqliteProfileStore::open(file, &error, {.readOnly = readOnly}));
            EXPECT_NE(error.find("'" + file.string() + "'"), std::string::npos) << error;
            EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
            EXPECT_EQ(test::readBytes(file), bytes);
            // Nothing was written: no rollback journal, and a WAL (a reader of a WAL file makes
            // one) holds nothing.
            EXPECT_FALSE(std::filesystem::exists(folder / "profile.db-journal"));
            // readBytes() also returns "" for a missing file, so this one check accepts both no
            // WAL and an empty one.
            EXPECT_EQ(test::readBytes(folder / "profile.db-wal"), "");
        }
    }
}

TEST(SqliteProfileStore, ASecondWriterIsRefusedWhileReadersRead) {
    test::TempFolder folder;
    const auto file = folder / "profile.db";
    auto first = openOrFail(file);
    ASSERT_TRUE(first);
    first->setInt("coin", 1000);
    ASSERT_TRUE(first->flush());

    std::string error;
    // The options are left at their defaults, so this asks for write access and clashes with
    // `first`. The read-only open below succeeds while `first` still holds the file.
    EXPECT_FALSE(SqliteProfileStore::open(file, &error));
    EXPECT_NE(error.find("'" + file.string() + "'"), std::string::npos) << error;
    EXPECT_NE(error.find("in use by another copy of the game"), std::string::npos) << error;
    EXPECT_EQ(reader(file)->getInt("coin"), 1000);

    first.reset();
    EXPECT_TRUE(openOrFail(file)) << "the file is free again once the first one closed";
}

TEST(SqliteProfileStore, AnotherProgramsLockDelaysTheCommitAndSaysSo) {
    test::TempFolder folder;
    const auto file = folder / "profile.db";
    auto store = openOrFail(file, {.busyTimeoutMs = 10, .retryMs = 20});
    ASSERT_TRUE(store);
    test::RawDatabase other(file);
    // BEGIN IMMEDIATE takes the write lock at once. A plain BEGIN would take none until its first
    // write, and the store's commit would get through.
    other.exec("BEGIN IMMEDIATE");

    store->setInt("kill", 5);
    store->setString("username", "Budi");
    EXPECT_EQ(store->getInt("kill"), 5) << "reads never wait for the file";
    std::string error;
    EXPECT_FALSE(store->flush(&error)) << "a failed commit is never reported as a success";
    EXPECT_NE(error.find("another program holds its lock"), std::string::npos) << error;
    // takeProblem() hands over the text that flush() reported and forgets it. The second flush
    // fails for the same reason, so nothing new is queued and the next call returns "".
    EXPECT_EQ(store->takeProblem(), error);
    EXPECT_FALSE(store->flush()) << "the writer tried again, and still cannot";
    EXPECT_EQ(store->takeProblem(), "") << "the same problem is handed out once";

    other.exec("ROLLBACK");
    EXPECT_TRUE(store->flush(&error)) << error;
    // Recovery is itself reported, as a new message after the failure. The values set before the
    // failed commits must have been kept, as they are not set again before the reader checks them.
    EXPECT_NE(store->takeProblem().find("is being saved again"), std::string::npos);
    auto seen = reader(file);
    EXPECT_EQ(seen->getInt("kill"), 5);
    EXPECT_EQ(seen->getString("username"), "Budi");
}

/// A profile as a game of this version leaves it at exit.
void makeProfile(const std::filesystem::path& file) {
    // No flush is needed, as the store's destructor commits on return. Closing it also removes the
    // WAL file, which leaves that name free for the case that puts a folder there.
    auto store = openOrFail(file);
    store->setInt("coin", 1234);
}

// One way to keep SQLite from creating its journal or WAL. `block` runs after the profile, if any,
// has been made and closed, so only the later open meets the obstacle.
struct NoJournal {
    const char* name;
    bool existingProfile;
    std::function<void(const test::TempFolder&)> block;
};

const NoJournal kNoJournals[] = {
    {"NewProfileJournalNameTaken", false,
     [](const test::TempFolder& f) {
         // A folder under the journal's name can't be opened as a file, and this works for root as
         // well.
         std::filesystem::create_directory(f / "profile.db-journal");
     }},
    {"ExistingProfileWalNameTaken", true,
     [](const test::TempFolder& f) { std::filesystem::create_directory(f / "profile.db-wal"); }},
    {"FolderNotWritable", true,
     [](const test::TempFolder& f) {
         // Without write permission on the folder no new file can be made in it, though profile.db
         // keeps its own permissions.
         std::filesystem::permissions(f.path(), std::filesystem::perms::owner_write,
                                      std::filesystem::perm_options::remove);
     }},
};

TEST(SqliteProfileStore, AProfileWhoseJournalCannotBeMadeIsRefusedAtOpen) {
    for (const NoJournal& c : kNoJournals) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "FolderNotWritable" && geteuid() == 0) {
            continue;  // permissions do not bind root; the cases above block the journal instead
        }
        test::TempFolder folder;
        const auto file = folder / "profile.db";
        if (c.existingProfile) makeProfile(file);
        // Without an existing profile this is "", and the comparison after the refusal then
        // accepts a missing file as well as an empty one.
        const std::string bytes = test::readBytes(file);
        c.block(folder);

        std::string error;
        EXPECT_FALSE(SqliteProfileStore::open(file, &error));
        EXPECT_NE(error.find("'" + file.string() + "' cannot be saved"), std::string::npos)
            << error;
        EXPECT_NE(error.find("writable"), std::string::npos) << error;
        EXPECT_EQ(test::readBytes(file), bytes);
        // Deleting entries needs write permission on their folder, so it is restored before the
        // temporary folder goes out of scope.
        std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
    }
}

struct ForeignValue {
    const char* name;
    const char* sql;   ///< the value as SQL
    const char* what;  ///< part of what the messages call it
};

// SQLite lets a column without a declared type hold any of these. 5000000000 fits its 64-bit
// integers but exceeds 2147483647, the largest value getInt() could return.
const ForeignValue kForeignValues[] = {
    {"Real", "12.5", "a real number (12.5)"},
    {"Beyond32Bits", "5000000000", "an integer beyond 32 bits (5000000000)"},
    {"Blob", "x'00ff'", "a blob of 2 bytes"},
};

TEST(SqliteProfileStore, AValueOfAnotherTypeIsLeftUnchangedAndReported) {
    for (const ForeignValue& c : kForeignValues) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        const auto file = folder / "profile.db";
        makeProfile(file);
        // UPDATE yields no row, so exec() returns what the SELECT gave. quote() renders the value
        // as an SQL literal, so the later comparison notices a change of type as well as of value.
        // The temporary connection closes before the store opens.
        const std::string quoted = test::RawDatabase(file).exec(
            std::string("UPDATE profile SET value = ") + c.sql +
            " WHERE key = 'coin'; SELECT quote(value) FROM profile WHERE key = 'coin'");
        {
            auto store = openOrFail(file);
            ASSERT_TRUE(store);
            EXPECT_TRUE(store->hasKey("coin")) << "the menu must not take it for a new player";
            // The fallback -7 shows that the value counts as unreadable: it is neither converted
            // nor cut to 32 bits, though hasKey() reports the key.
            EXPECT_EQ(store->getInt("coin", -7), -7);
            EXPECT_TRUE(store->entries().empty());
            const std::string opened = store->takeProblem();
            EXPECT_NE(opened.find(c.what), std::string::npos) << opened;
            EXPECT_NE(opened.find("'coin'"), std::string::npos) << opened;

            store->setInt("coin", 1000);
            // The second write to the same key must not queue a second message, which the two
            // takeProblem() calls below check.
            store->setInt("coin", 1030);
            EXPECT_NE(store->takeProblem().find("did not write the profile key 'coin'"),
                      std::string::npos);
            EXPECT_EQ(store->takeProblem(), "") << "said once per key";
        }
        // Read after the store has closed, when any write it still held would have been committed.
        EXPECT_EQ(
            test::RawDatabase(file).exec("SELECT quote(value) FROM profile WHERE key = 'coin'"),
            quoted);

        // The tool replaces it when the user names the key.
        openOrFail(file, {.replaceUnreadable = true})->setInt("coin", 1000);
        EXPECT_EQ(reader(file)->getInt("coin"), 1000);
    }
}

TEST(SqliteProfileStore, AReaderSeesTheLastCommitOfAWriterKilledMidCommit) {
    test::TempFolder folder;
    const auto file = folder / "profile.db";
    // A profile of an older version: rollback journal, not WAL.
    test::RawDatabase(file).exec(
        "PRAGMA application_id = 1279346497; PRAGMA user_version = 1;"
        "CREATE TABLE profile (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
        "INSERT INTO profile VALUES ('coin', 1000)");
    // The connection that made the file is already closed. SQLite connections must not be carried
    // across fork(), so the child opens its own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A writer that dies in the middle of a commit larger than its cache: the file holds
        // half of it and the journal the way back.
        test::RawDatabase writer(file);
        // With a cache this small, SQLite has to write changed pages to the file before the
        // commit. The 400 rows of 200 characters are 80,000 bytes, far more than it can hold back.
        writer.exec(
            "PRAGMA cache_size = 1; BEGIN IMMEDIATE; UPDATE profile SET value = 5 "
            "WHERE key = 'coin'");
        for (int i = 0; i < 400; ++i) {
            writer.exec("INSERT INTO profile VALUES ('k" + std::to_string(i) + "', '" +
                        std::string(200, 'x') + "')");
        }
        // SIGKILL can't be caught and runs no destructor, so the transaction is neither committed
        // nor rolled back. It also keeps the child from running on into the parent's checks.
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The leftover journal proves that the child died inside its transaction; without it the
    // checks below would pass for the wrong reason.
    ASSERT_TRUE(std::filesystem::exists(folder / "profile.db-journal"));

    auto seen = reader(file);
    ASSERT_TRUE(seen);
    // The opening connection has to undo the half-written commit from the journal: 'coin' is 1000
    // again instead of 5, and none of the keys k0 to k399 remain.
    EXPECT_EQ(seen->getInt("coin"), 1000);
    EXPECT_EQ(seen->entries().size(), 1u);
    seen.reset();
    auto store = openOrFail(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt("coin"), 1000);
}

}  // namespace
}  // namespace laga
