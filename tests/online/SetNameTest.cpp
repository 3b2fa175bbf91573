// First-run naming and the paid rename of the menu.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

#include "foundation/ProfileKeys.h"
#include "foundation/SFX.h"
#include "foundation/StatsMenu.h"
#include "online/SetName.h"
#include "support/GameFixture.h"

namespace laga {
namespace {

// Makes a clip of 100 silent samples without reading a file. The name is the part that matters:
// the "sound" events are compared with it, so a test can tell a refusal from a success.
AudioClip namedClip(std::string name) {
    auto data = std::make_shared<AudioClipData>();
    data->name = std::move(name);
    data->sampleRate = 100;
    data->samples.assign(100, 0.0f);
    return data;
}

/// The menu: wallet, cue player, rename field, first-run panel with its field, and SetName.
struct Menu : test::GameFixture {
    /// `prepare` fills the store before the menu starts.
    explicit Menu(const std::function<void(MemoryProfileStore&)>& prepare = {}) {
        // An empty `prepare` is skipped, so `Menu m;` starts from an empty store. It runs before
        // the build so that the components find the prepared coins and name when they start.
        if (prepare) prepare(store);
        scene->build([&] {
            stats = &scene->createObject("Stats").addComponent<StatsMenu>();
            GameObject& sfxObj = scene->createObject("SFX");
            auto& cues = sfxObj.addComponent<SFX>();
            cues.audioSource = sfxObj.addComponent<AudioSource>().refAs<AudioSource>();
            cues.audioClips = {namedClip("refusal"), namedClip("success"), namedClip("equip")};
            rename = &scene->createObject("InputNama").addComponent<InputField>();
            panel = &scene->createObject("PanelGantiNama");
            // Starts closed, so a test that finds it open knows that the menu's start opened it.
            panel->setActive(false);
            first = &scene->createObject("InputNamaAwal", panel).addComponent<InputField>();
            setName = &scene->createObject("SetName").addComponent<SetName>();
            setName->inputNama = rename->refAs<InputField>();
            setName->inputNamaAwal = first->refAs<InputField>();
            setName->Stats = stats->refAs<StatsMenu>();
            setName->panelGantiNama = panel->ref();
        });
        // After this step the menu has started. What the start recorded is then dropped, because
        // the tests compare whole event lists and line counts and expect only what their own calls
        // cause.
        step();
        recorded.clear();
        recorder->lines.clear();
    }
    /// Types `name` into the rename field and presses the rename button.
    void renameTo(std::string_view name) {
        rename->setText(name);
        setName->ChangeName();
    }
    // Gives an empty string when nothing was written, since back() on an empty vector is
    // undefined.
    std::string lastLine() const {
        return recorder->lines.empty() ? std::string() : recorder->lines.back().text;
    }

    // These point at objects of the scene and are filled inside the build callback, so they must
    // not be used after the fixture is gone.
    StatsMenu* stats;
    InputField* rename;
    GameObject* panel;
    InputField* first;
    SetName* setName;
};

// The length is counted from UTF-8 bytes: a four-byte sequence lies above U+FFFF and takes two
// UTF-16 units, while any shorter sequence takes one.
TEST(Utf16Length, CountsSurrogatePairsAsTwo) {
    EXPECT_EQ(utf16Length(""), 0u);
    EXPECT_EQ(utf16Length("abc"), 3u);
    EXPECT_EQ(utf16Length("\xC3\xA9t\xC3\xA9"), 3u);  // "été": two-byte letters
    EXPECT_EQ(utf16Length("\xE6\x9D\x91"), 1u);       // a three-byte letter
    EXPECT_EQ(utf16Length("\xF0\x9F\x98\x80"), 2u);   // one emoji, a surrogate pair
}

// One candidate, tried against the stored name "Budi". `name` also becomes the suffix of the
// test's name, so it must be unique and hold only letters, digits or underscores.
struct NameCase {
    const char* name;
    const char* candidate;
    const char* message;  // the one line written; "Nama berhasil diubah" on success
};

class NameRules : public testing::TestWithParam<NameCase> {};

// Sends the candidate through the paid and the free path. Each path gets its own Menu, so a name
// stored or a charge made by the first can't change the result of the second.
TEST_P(NameRules, PaidRenameAndFirstNamingShareTheRules) {
    const NameCase& c = GetParam();
    // The expected message alone decides the expected sound, name, balance and panel state, so a
    // row needs no separate flag.
    const bool accepted = std::string(c.message) == "Nama berhasil diubah";
    const auto storedBudi = [](MemoryProfileStore& s) {
        s.setString(keys::username, "Budi");
        s.setInt(keys::coin, 5000);
    };
    {
        Menu m(storedBudi);
        m.renameTo(c.candidate);
        EXPECT_EQ(m.lastLine(), c.message);
        EXPECT_EQ(m.recorder->lines.size(), 1u);
        EXPECT_EQ(m.events("sound"), std::vector<std::string>{accepted ? "success" : "refusal"});
        EXPECT_EQ(m.store.getString(keys::username), accepted ? c.candidate : "Budi");
        // The default price is 2000, so an accepted rename takes 5000 to 3000.
        EXPECT_EQ(m.stats->coin, accepted ? 3000 : 5000) << "only an accepted rename is charged";
    }
    {
        Menu m(storedBudi);
        // Opened explicitly, so the check that it closes doesn't depend on the first-run logic.
        m.panel->setActive(true);
        m.first->setText(c.candidate);
        m.setName->SetNameFree();
        EXPECT_EQ(m.lastLine(), c.message);
        EXPECT_EQ(m.events("sound"), std::vector<std::string>{accepted ? "success" : "refusal"});
        EXPECT_EQ(m.panel->activeSelf(), !accepted) << "a refusal leaves the panel open";
        EXPECT_EQ(m.store.getString(keys::username), accepted ? c.candidate : "Budi");
        EXPECT_EQ(m.stats->coin, 5000) << "the first naming is free";
    }
}

// Code units, not bytes or letters: "é" is two bytes but one unit, an emoji two units.
INSTANTIATE_TEST_SUITE_P(
    Lengths, NameRules,
    testing::Values(
        NameCase{"Empty", "", "Nama tidak boleh kosong"},
        NameCase{"Two", "Ab", "Nama minimal 3 karakter"},
        NameCase{"TwoMultiByte", "\xC3\xA9\xC3\xA9", "Nama minimal 3 karakter"},
        NameCase{"Three", "Abc", "Nama berhasil diubah"},
        NameCase{"ThreeMultiByte", "\xC3\xA9\xC3\xA9\xC3\xA9", "Nama berhasil diubah"},
        NameCase{"OneEmojiIsTwo", "\xF0\x9F\x98\x80", "Nama minimal 3 karakter"},
        NameCase{"ThreeSpaces", "   ", "Nama berhasil diubah"},
        NameCase{"Fifteen", "abcdefghijklmno", "Nama berhasil diubah"},
        NameCase{"FifteenWithEmoji", "abcdefghijklm\xF0\x9F\x98\x80", "Nama berhasil diubah"},
        NameCase{"Sixteen", "abcdefghijklmnop", "Nama maksimal 15 karakter"},
        NameCase{"SixteenWithEmoji", "abcdefghijklmn\xF0\x9F\x98\x80", "Nama maksimal 15 karakter"},
        NameCase{"SameAsStored", "Budi", "Nama tidak boleh tetap"}),
    [](const testing::TestParamInfo<NameCase>& i) { return std::string(i.param.name); });

// The lower edge of affordable: 2000 coins minus the price of 2000 leaves 0, and the rename is
// still accepted.
TEST(SetName, RenameWithExactlyThePriceLeavesZeroSavedWithTheName) {
    Menu m([](MemoryProfileStore& s) { s.setInt(keys::coin, 2000); });
    m.renameTo("Siti");
    EXPECT_EQ(m.stats->coin, 0);
    // savedValue() shows what a save has committed, not just what was set. Coins and name are both
    // checked, so that neither can be saved without the other.
    EXPECT_EQ(m.store.savedValue(keys::coin), StoreValue{0});
    EXPECT_EQ(m.store.savedValue(keys::username), StoreValue{std::string("Siti")});
    EXPECT_EQ(m.rename->text(), "Siti");
    EXPECT_EQ(m.lastLine(), "Nama berhasil diubah");
}

TEST(SetName, ANegativePriceCannotWrapAFullBalance) {
    Menu m(
        [](MemoryProfileStore& s) { s.setInt(keys::coin, std::numeric_limits<int32_t>::max()); });
    // Subtracting -100 from the largest int32_t would add 100 and overflow. The test fixes only
    // the balance, not whether the rename itself is accepted.
    m.setName->HargaGantiNama = -100;
    m.renameTo("Siti");
    EXPECT_EQ(m.stats->coin, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(m.store.savedValue(keys::coin), StoreValue{std::numeric_limits<int32_t>::max()});
}

// 1999 is one coin short, and the empty name would be refused as well. The message therefore shows
// which check comes first.
TEST(SetName, TooFewCoinsIsReportedBeforeAnInvalidName) {
    Menu m([](MemoryProfileStore& s) { s.setInt(keys::coin, 1999); });
    // Taken after the menu has started, so that saves made during the start don't count against
    // the rename.
    const int saves = m.store.saveCount();
    m.renameTo("");
    EXPECT_EQ(m.lastLine(), "Coin tidak cukup");
    EXPECT_EQ(m.events("sound"), std::vector<std::string>{"refusal"});
    EXPECT_EQ(m.stats->coin, 1999);
    EXPECT_EQ(m.store.saveCount(), saves);
}

// After the first rename 3000 coins are left, enough for a second one at 2000, so the second
// refusal comes from the name and not from the balance.
TEST(SetName, SameNameTwiceIsRefusedTheSecondTimeWithoutCharge) {
    Menu m([](MemoryProfileStore& s) { s.setInt(keys::coin, 5000); });
    m.renameTo("Siti");
    m.renameTo("Siti");
    EXPECT_EQ(m.lastLine(), "Nama tidak boleh tetap");
    EXPECT_EQ(m.stats->coin, 3000) << "only the first rename is charged";
    EXPECT_EQ(m.store.getInt(keys::coin), 3000);
    EXPECT_EQ(m.events("sound"), (std::vector<std::string>{"success", "refusal"}));
}

// "Guest" is only shown, not stored. The same-name rule has to compare with the stored value: if
// it compared with `username`, this rename would be refused instead of costing 2000.
TEST(SetName, WithNothingStoredTheFieldShowsGuestAndGuestIsANewName) {
    Menu m([](MemoryProfileStore& s) { s.setInt(keys::coin, 2000); });
    EXPECT_EQ(m.setName->username, "Guest");
    EXPECT_EQ(m.rename->text(), "Guest");
    m.setName->ChangeName();  // the field still says "Guest"
    EXPECT_EQ(m.lastLine(), "Nama berhasil diubah");
    EXPECT_EQ(m.stats->coin, 0);
    EXPECT_EQ(m.store.getString(keys::username), "Guest");
}

TEST(SetName, FirstRunPanelOpensOnlyWhileRegisterReadsZero) {
    // Nothing is stored, so register reads 0 and the panel opens. The start then sets it to 1,
    // which getInt() sees at once while savedValue() still has nothing.
    Menu fresh;
    EXPECT_TRUE(fresh.panel->activeSelf());
    EXPECT_EQ(fresh.store.getInt(keys::registered), 1);
    EXPECT_FALSE(fresh.store.savedValue(keys::registered).has_value())
        << "register is written but not saved";

    Menu later([](MemoryProfileStore& s) { s.setInt(keys::registered, 1); });
    EXPECT_FALSE(later.panel->activeSelf());
}

TEST(SetName, FreeNamingFillsBothFieldsClosesThePanelAndChargesNothing) {
    Menu m;
    m.first->setText("Wayan");
    m.setName->SetNameFree();
    EXPECT_FALSE(m.panel->activeSelf());
    EXPECT_EQ(m.first->text(), "Wayan");
    EXPECT_EQ(m.rename->text(), "Wayan");
    EXPECT_EQ(m.store.savedValue(keys::username), StoreValue{std::string("Wayan")});
    // An empty store gives 1000 coins. That is below the rename price, so the free path must not
    // ask for the price either.
    EXPECT_EQ(m.stats->coin, 1000);
}

TEST(SetName, SetNameVoidStoresAnyTextWithoutSaveOrSound) {
    Menu m;
    const int saves = m.store.saveCount();
    // Both texts would break the length rules of the other two paths, which shows that this one
    // applies no such rules.
    for (const std::string name : {"", "x"}) {
        const Value arg = name;
        ASSERT_TRUE(m.setName->callMethod("SetNameVoid", std::span(&arg, 1)));
        // The fallback "unset" tells a stored empty string from a missing key.
        EXPECT_EQ(m.store.getString(keys::username, "unset"), name);
    }
    EXPECT_EQ(m.store.saveCount(), saves);
    EXPECT_TRUE(m.events("sound").empty());
    EXPECT_TRUE(m.recorder->lines.empty());
}

}  // namespace
}  // namespace laga
