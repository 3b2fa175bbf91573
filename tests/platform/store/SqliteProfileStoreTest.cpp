// The SQLite store's file rules: when writes become durable, which files it refuses (and leaves
// alone), and what happens when another program holds the lock.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "StoreTestSupport.h"
#include "platform/core/Log.h"
#include "platform/store/SqliteProfileStore.h"

namespace laga {
namespace {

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

TEST(SqliteProfileStore, SaveMakesWritesDurableWhileTheStoreStaysOpen) {
    test::TempFolder folder;
    const auto file = folder / "profile.db";
    auto store = openOrFail(file);
    ASSERT_TRUE(store);

    store->setInt("coin", 1000);
    store->setString("username", "Budi");
    EXPECT_FALSE(reader(file)->hasKey("coin")) << "unsaved writes stay in the open transaction";

    store->save();
    auto afterSave = reader(file);
    EXPECT_EQ(afterSave->getInt("coin"), 1000);
    EXPECT_EQ(afterSave->getString("username"), "Budi");

    store->setInt("coin", 970);  // the next write opens a new transaction
    EXPECT_EQ(store->getInt("coin"), 970);
    EXPECT_EQ(reader(file)->getInt("coin"), 1000);

    store.reset();  // a normal exit commits without a save
    EXPECT_EQ(reader(file)->getInt("coin"), 970);
}

TEST(SqliteProfileStore, OpenCreatesTheFolderAndFile) {
    test::TempFolder folder;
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
    test::writeBytes(file, "");
    openOrFail(file)->setInt("coin", 1000);
    EXPECT_EQ(reader(file)->getInt("coin"), 1000);
}

TEST(SqliteProfileStore, ReadOnlyOpenOfAMissingFileFailsAndCreatesNothing) {
    test::TempFolder folder;
    const auto file = folder.path() / "missing" / "profile.db";
    std::string error;
    EXPECT_FALSE(SqliteProfileStore::open(file, &error, {.readOnly = true}));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
}

TEST(SqliteProfileStore, FolderAtTheProfilePathIsRefused) {
    test::TempFolder folder;
    std::string error;
    EXPECT_FALSE(SqliteProfileStore::open(folder.path(), &error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
}

/// The bytes of a real profile that spans several pages, to be damaged by the cases below.
std::string profileBytes() {
    test::TempFolder folder;
    const auto file = folder / "profile.db";
    {
        auto store = openOrFail(file);
        for (int i = 0; i < 300; ++i) {
            store->setString("skin_baju" + std::to_string(i), std::string(60, 'a' + i % 26));
        }
    }
    return test::readBytes(file);
}

/// Writes a big-endian 32-bit field of the database header.
std::string withHeaderField(std::string bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>(value >> (24 - 8 * i));
    return bytes;
}

struct UnusableFile {
    const char* name;
    std::function<std::string()> bytes;
    const char* messagePart;  ///< what the error must say about the file
};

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
         for (size_t i = 4096; i < 4096 + 512; ++i) bytes[i] = '\xab';
         return bytes;
     },
     "is damaged"},
    {"KeyOutOfOrder",  // a flipped byte that leaves every page readable
     [] {
         std::string bytes = profileBytes();
         const std::string key = "skin_baju150";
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
            const std::string bytes = c.bytes();
            test::writeBytes(file, bytes);

            std::string error;
            EXPECT_FALSE(SqliteProfileStore::open(file, &error, {.readOnly = readOnly}));
            EXPECT_NE(error.find("'" + file.string() + "'"), std::string::npos) << error;
            EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
            EXPECT_EQ(test::readBytes(file), bytes);
            EXPECT_FALSE(std::filesystem::exists(folder / "profile.db-journal"));
        }
    }
}

TEST(SqliteProfileStore, LockedFileFailsTheWriteButKeepsTheValue) {
    test::TempFolder folder;
    const auto file = folder / "profile.db";
    auto holder = openOrFail(file);
    ASSERT_TRUE(holder);
    holder->setInt("coin", 1000);  // holds the write lock until its save

    Log log;
    auto recorder = std::make_shared<LogRecorder>();
    log.addSink(recorder);
    auto second = openOrFail(file, {.busyTimeoutMs = 10, .log = &log});
    ASSERT_TRUE(second);
    second->setInt("kill", 5);
    second->setString("username", "Budi");
    EXPECT_EQ(second->getInt("kill"), 5);
    EXPECT_EQ(second->getString("username"), "Budi");
    EXPECT_EQ(recorder->lines.size(), 1u) << "one failure, logged once";
    EXPECT_NE(second->lastError().find("locked"), std::string::npos) << second->lastError();

    std::string error;
    EXPECT_FALSE(second->commit(&error));
    EXPECT_NE(error.find("locked"), std::string::npos) << error;

    holder->save();
    EXPECT_TRUE(second->commit(&error)) << error;
    auto seen = reader(file);
    EXPECT_EQ(seen->getInt("coin"), 1000);
    EXPECT_EQ(seen->getInt("kill"), 5);
    EXPECT_EQ(seen->getString("username"), "Budi");
}

}  // namespace
}  // namespace laga
