// The rules every profile store keeps, checked on the in-memory store, on the SQLite store
// within one run, and on the SQLite store after it was closed and opened again.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "StoreTestSupport.h"
#include "platform/store/MemoryProfileStore.h"
#include "platform/store/SqliteProfileStore.h"

namespace laga {
namespace {

// Runs one set of rules against three ways of using a ProfileStore: in memory, in an SQLite file,
// and in an SQLite file closed and opened again between writes and reads. The fixture holds the
// current store and its temporary file; tests write through store(), call reopenIfAsked(), then
// read, so the same expectations serve every kind. A table of writes and expected values covers
// types, replacement and unusual keys. The last test is apart from the fixture and checks what the
// in-memory store reports as saved.
enum class StoreKind { Memory, Sqlite, SqliteReopened };

// GoogleTest puts this text into the test's name, so it must be unique for each kind and hold only
// letters, digits and underscores.
std::string kindName(const testing::TestParamInfo<StoreKind>& info) {
    switch (info.param) {
        case StoreKind::Memory:
            return "Memory";
        case StoreKind::Sqlite:
            return "Sqlite";
        case StoreKind::SqliteReopened:
            return "SqliteReopened";
    }
    return "Unknown";
}

class ProfileStoreRules : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override { open(); }

    // ASSERT_TRUE needs a function returning void, and a failure leaves only this function, not
    // the one that called it.
    void open() {
        if (GetParam() == StoreKind::Memory) {
            store_ = std::make_unique<MemoryProfileStore>();
            return;
        }
        std::string error;
        store_ = SqliteProfileStore::open(file_, &error);
        ASSERT_TRUE(store_) << error;
    }
    /// An empty store: a new object, and for SQLite a new file.
    void openEmpty() {
        // The old store goes first so that it no longer uses the file being removed. For the
        // memory kind there is no file, and remove then does nothing.
        store_.reset();
        std::filesystem::remove(file_);
        open();
    }
    /// Between the writes and the reads: the reopened kind closes the file (without a save) and
    /// opens it again, so its reads come from the file.
    void reopenIfAsked() {
        if (GetParam() != StoreKind::SqliteReopened) return;
        // Without this reset, the assignment in open() would create the second store while the
        // first still existed.
        store_.reset();
        open();
    }
    ProfileStore& store() { return *store_; }

private:
    // The order matters: file_ is built from folder_, and members are destroyed in reverse, so the
    // store goes before the folder.
    test::TempFolder folder_;
    std::filesystem::path file_ = folder_ / "profile.db";
    std::unique_ptr<ProfileStore> store_;
};

struct Write {
    std::string key;
    StoreValue value;
};

struct TypedCase {
    const char* name;
    std::vector<Write> writes;
    std::string key;
    std::optional<StoreValue> expected;  ///< empty: the key must be absent
};

// The strings with a zero byte are built with a length of 3, since construction from a plain
// literal would stop at the zero and give just "a" or "c".
const TypedCase kTypedCases[] = {
    {"AbsentKey", {}, "coin", std::nullopt},
    {"Int", {{"coin", 1000}}, "coin", 1000},
    {"String", {{"username", std::string("Budi")}}, "username", std::string("Budi")},
    {"LastWriteWins", {{"coin", 1000}, {"coin", 970}}, "coin", 970},
    {"StringReplacesInt", {{"x", 5}, {"x", std::string("lima")}}, "x", std::string("lima")},
    {"IntReplacesString", {{"x", std::string("lima")}, {"x", 5}}, "x", 5},
    {"DigitStringStaysString", {{"inter_id", std::string("123")}}, "inter_id", std::string("123")},
    {"LeadingZeroString", {{"app_id", std::string("007")}}, "app_id", std::string("007")},
    {"EmptyStringIsAValue", {{"tampilkan_ads", std::string()}}, "tampilkan_ads", std::string()},
    {"IntMin", {{"coin", INT32_MIN}}, "coin", INT32_MIN},
    {"IntMax", {{"coin", INT32_MAX}}, "coin", INT32_MAX},
    {"CompositeKey", {{"skin_baju1", 1}, {"skin_baju12", 7}}, "skin_baju12", 7},
    {"CompositeKeyNoPrefixMatch", {{"skin_baju12", 1}}, "skin_baju1", std::nullopt},
    {"UnderscorePrefix", {{"senjata", 2}, {"senjata_2", 1}}, "senjata_2", 1},
    {"QuotesInKey",
     {{"x'); DROP TABLE profile;--", std::string("ok")}},
     "x'); DROP TABLE profile;--",
     std::string("ok")},
    {"Utf8",
     {{"nama_\xF0\x9F\x99\x82", std::string("Budi \xC3\xA9")}},
     "nama_\xF0\x9F\x99\x82",
     std::string("Budi \xC3\xA9")},
    {"EmbeddedNul",
     {{std::string("a\0b", 3), std::string("c\0d", 3)}},
     std::string("a\0b", 3),
     std::string("c\0d", 3)},
};

TEST_P(ProfileStoreRules, TypedReadsAndDefaults) {
    for (const TypedCase& c : kTypedCases) {
        SCOPED_TRACE(c.name);
        // Rows share keys, so each needs an empty store: skin_baju1 left by CompositeKey would
        // make CompositeKeyNoPrefixMatch fail.
        openEmpty();
        for (const Write& w : c.writes) {
            if (const auto* number = std::get_if<int32_t>(&w.value)) {
                store().setInt(w.key, *number);
            } else {
                store().setString(w.key, std::get<std::string>(w.value));
            }
        }
        reopenIfAsked();

        // At most one of these pointers is set, and the read of the other type must give its
        // default. For DigitStringStaysString, getString gives "123" while getInt gives -7, a
        // number no row stores.
        const auto* number = c.expected ? std::get_if<int32_t>(&*c.expected) : nullptr;
        const auto* text = c.expected ? std::get_if<std::string>(&*c.expected) : nullptr;
        EXPECT_EQ(store().hasKey(c.key), c.expected.has_value());
        EXPECT_EQ(store().getInt(c.key, -7), number ? *number : -7);
        EXPECT_EQ(store().getString(c.key, "default"), text ? *text : "default");
    }
}

TEST_P(ProfileStoreRules, DefaultsWithoutArgumentAreZeroAndEmpty) {
    store().setString("username", "Budi");
    store().setInt("coin", 1000);
    reopenIfAsked();
    EXPECT_EQ(store().getInt("kill"), 0);
    EXPECT_EQ(store().getString("inter_id"), "");
    // The key exists but holds the other type, which reads the same as a missing key.
    EXPECT_EQ(store().getInt("username"), 0);
    EXPECT_EQ(store().getString("coin"), "");
}

TEST_P(ProfileStoreRules, EntriesAreSortedByKeyWithTheirTypes) {
    store().setString("username", "Budi");
    store().setInt("skin_baju12", 1);
    store().setInt("coin", 1000);
    store().setString("baju", "old");
    store().setInt("baju", 3);  // replaced by an int
    store().save();
    // Written after save(), yet expected below, also when the store is closed and opened again.
    store().setInt("skin_baju2", 1);  // not saved
    reopenIfAsked();
    // Keys compare character by character, not by number: skin_baju12 precedes skin_baju2 because
    // '1' is less than '2'.
    const std::vector<StoreEntry> expected = {
        {"baju", 3},
        {"coin", 1000},
        {"skin_baju12", 1},
        {"skin_baju2", 1},
        {"username", std::string("Budi")},
    };
    EXPECT_EQ(store().entries(), expected);
}

INSTANTIATE_TEST_SUITE_P(Stores, ProfileStoreRules,
                         testing::Values(StoreKind::Memory, StoreKind::Sqlite,
                                         StoreKind::SqliteReopened),
                         kindName);

TEST(MemoryProfileStore, RemembersWhatWasSaved) {
    MemoryProfileStore store;
    store.setInt("coin", 1000);
    EXPECT_EQ(store.savedValue("coin"), std::nullopt);
    store.save();
    store.setInt("coin", 970);
    store.setString("username", "Budi");
    EXPECT_EQ(store.getInt("coin"), 970);
    // The later write of 970 changes what getInt returns but not the saved value, which stays 1000
    // until another save().
    EXPECT_EQ(store.savedValue("coin"), StoreValue(1000));
    EXPECT_EQ(store.savedValue("username"), std::nullopt);
    EXPECT_EQ(store.saveCount(), 1);
}

}  // namespace
}  // namespace laga
