// The four shops of the menu, played through `laga sim` scripts on the real scenes: purchases,
// equips, browsing, the balance across shops and scenes, and the loadout the village wears.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/GameContent.h"
#include "foundation/Platform.h"
#include "platform/store/SqliteProfileStore.h"
#include "runner/Runner.h"

namespace laga {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

/// A profile file, a script of shop steps, and the run's output split by dumps.
struct Shopping : ::testing::Test {
    void SetUp() override {
        Platform::resetForNewProcess();
        registerGameContent(content);
        // The test's name is part of the path, so tests running at the same time do not share a
        // profile.
        dir = fs::temp_directory_path() /
              ("laga-shops-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left, since an old profile would change balances
        // and owned items.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        Platform::resetForNewProcess();
    }
    fs::path profile() const { return dir / "profile.db"; }
    /// Writes `values` into the profile file before a run.
    void prepare(const std::map<std::string, int>& values) {
        std::string error;
        auto store = SqliteProfileStore::open(profile(), &error);
        ASSERT_TRUE(store) << error;
        for (const auto& [k, v] : values) store->setInt(k, v);
        // Saved before the store goes out of scope, so the values are in the file when the run
        // opens it.
        store->save();
    }
    std::optional<int> stored(const std::string& key) {
        std::string error;
        auto store = SqliteProfileStore::open(profile(), &error);
        // A missing key gives nullopt, not 0. The tests depend on that difference: an item never
        // equipped has no key, while item 0 equipped is stored as 0.
        if (!store || !store->hasKey(key)) return std::nullopt;
        return store->getInt(key);
    }

    /// Steps 0.05 s apart from 0.1 s: "open" (the menu's shop button, opening the sarong
    /// shop), a panel name ("TokoBaju": its tab), "next"/"previous" (the arrow keys), "buy",
    /// "back", "dump", "load:SCENE", or a raw script action ({...}).
    void play(const std::string& scene, std::initializer_list<std::string> steps) {
        // Builds one JSON action per line, runs the whole script in one go, then splits the output
        // for the query methods below. Results are therefore available only after the run has
        // ended, and each call replaces those of the call before.
        std::string script;
        // Buttons are addressed below the open panel, so the script builder has to follow which
        // panel that is.
        std::string panel = "TokoSarung";
        double t = 0.1;
        for (const std::string& s : steps) {
            // Opens the action's object with its time; each branch below adds the rest and the
            // closing brace.
            const std::string at = "{\"at\":" + std::to_string(t) + ",";
            const auto click = [&](const std::string& path) {
                return at + "\"click\":{\"object\":\"" + path + "\"}}\n";
            };
            if (s == "open") {
                script += click("Toko");
                panel = "TokoSarung";
            } else if (s.rfind("Toko", 0) == 0) {
                const std::string tab = s == "TokoSarung" ? "Sarung" : s.substr(4);
                // The tab belongs to the panel that is still open, so `panel` changes only after
                // the click. Going from sarongs to clothes clicks
                // MenuCanvas/TokoSarung/Side/TabBaju.
                script += click("MenuCanvas/" + panel + "/Side/Tab" + tab);
                panel = s;
            } else if (s == "next" || s == "previous") {
                script += at + "\"key\":\"" + (s == "next" ? "Right" : "Left") + "\"}\n";
            } else if (s == "buy") {
                script += click("MenuCanvas/" + panel + "/Side/BeliButton");
            } else if (s == "back") {
                script += click("MenuCanvas/" + panel + "/Side/Kembali");
            } else if (s == "dump") {
                script += at + "\"dump\":true}\n";
            } else if (s.rfind("load:", 0) == 0) {
                script += at + "\"load\":\"" + s.substr(5) + "\"}\n";
            } else {
                // Dropping the raw action's first brace merges it with the time: {"press":"emot2"}
                // as the second step becomes {"at":0.150000,"press":"emot2"}.
                script += at + s.substr(1) + "\n";
            }
            t += 0.05;
        }
        RunOptions o;
        o.scene = scene;
        // `t` is already one interval past the last step, so the run goes on for 0.15 s after it
        // and the last action can take effect. Six steps run from 0.1 to 0.35 s, and the run lasts
        // 0.5 s.
        o.seconds = t + 0.1;
        o.profilePath = profile().string();
        std::ostringstream out;
        {
            // The runner lives in its own block so that it is gone before the platform is reset
            // and before a test opens the profile file.
            Runner r(content, o, out);
            auto parsed = parseScript(script);
            ASSERT_TRUE(parsed) << parsed.error() << "\n" << script;
            r.setScript(*parsed);
            ASSERT_EQ(r.run(), 0) << out.str().substr(0, 2000);
        }
        // A second `play` in the same test then counts as a restart, with the profile file
        // carrying the player's state over.
        Platform::resetForNewProcess();
        lines.clear();
        dumps.clear();
        std::istringstream in(out.str());
        for (std::string l; std::getline(in, l);) {
            json j = json::parse(l);
            // A dump event opens a new group, and the object events after it belong to that group.
            // Objects reported before the first dump are kept in `lines` only.
            if (j["event"] == "dump") dumps.emplace_back();
            if (j["event"] == "object" && !dumps.empty()) dumps.back().push_back(j);
            // The move comes last because the checks above still read `j`.
            lines.push_back(std::move(j));
        }
    }
    /// The object at `path` in dump `k` (the last: the end of the run).
    json object(const std::string& path, int k = -1) const {
        // A negative `k` picks the last dump, which lets tests without a "dump" step look at the
        // final state. An index past the dumps makes `at()` throw.
        const auto& d = dumps.at(k < 0 ? dumps.size() - 1 : static_cast<std::size_t>(k));
        for (const auto& o : d)
            if (o["path"] == path) return o;
        ADD_FAILURE() << "no object " << path;
        return json::object();
    }
    json fields(const std::string& path, const std::string& type, int k = -1) const {
        const json o = object(path, k);
        // Returns the fields of the first component with this type, so a second one of the same
        // type on the object is not seen.
        for (const auto& c : o["components"])
            if (c["type"] == type) return c["fields"];
        ADD_FAILURE() << path << " has no " << type;
        return json::object();
    }
    /// The path of the first object carrying a `type` component in dump `k`.
    std::string carrier(const std::string& type, int k = -1) const {
        // Searches in dump order, which lets a test find the player by component without knowing
        // the object's path.
        for (const auto& o : dumps.at(k < 0 ? dumps.size() - 1 : static_cast<std::size_t>(k)))
            for (const auto& c : o["components"])
                if (c["type"] == type) return o["path"];
        ADD_FAILURE() << "nothing carries " << type;
        return "";
    }
    std::string text(const std::string& path, int k = -1) const {
        return fields(path, "Text", k)["text"];
    }
    bool active(const std::string& path, int k = -1) const { return object(path, k)["active"]; }
    // Collects one text field from every event of a kind, in the order they happened, so callers
    // can compare whole sequences.
    std::vector<std::string> events(const std::string& kind, const char* key) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l["event"] == kind) out.push_back(l[key]);
        return out;
    }
    std::vector<std::string> logs() const { return events("log", "text"); }
    std::vector<std::string> sounds() const { return events("sound", "detail"); }
    // Counts entries equal to the whole text; a message that merely contains `what` does not
    // count.
    long count(const std::vector<std::string>& all, const std::string& what) const {
        return std::count(all.begin(), all.end(), what);
    }

    ContentRegistry content;
    fs::path dir;
    std::vector<json> lines;
    std::vector<std::vector<json>> dumps;
};

const std::string kSide = "MenuCanvas/TokoSarung/Side/";

// Covers both sides of the price limit: 400 coins buy the sarong costing 400 and leave 0, while
// 399 are refused and stay untouched. The free item shows that an empty purse is no obstacle when
// the price is 0.
TEST_F(Shopping, APurchaseNeedsTheWholePriceAndDoesNotEquip) {
    struct Case {
        const char* name;
        int coins;
        int item;  // sarong 4 costs 400, sarong 0 nothing
        bool bought;
        int coinsAfter;
    };
    const Case cases[] = {{"ExactBalanceLeavesZero", 400, 4, true, 0},
                          {"OneShortIsRefused", 399, 4, false, 399},
                          {"FreeItemWithNoCoins", 0, 0, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a new profile; otherwise the sarong bought in the first case
        // would still be owned in the second.
        fs::remove(profile());
        prepare({{"coin", c.coins}});
        if (c.item == 4)
            play("Menu", {"open", "next", "next", "next", "next", "buy"});
        else
            play("Menu", {"open", "buy"});
        EXPECT_EQ(stored("coin"), c.coinsAfter);
        // A refusal must leave the owned flag absent, not write it as 0.
        EXPECT_EQ(stored("skin_sarung" + std::to_string(c.item)),
                  c.bought ? std::optional<int>(1) : std::nullopt);
        EXPECT_EQ(stored("sarung"), std::nullopt) << "a purchase does not equip";
        // The balance is held in three places, the file, the shop component and the wallet text,
        // and all of them must agree after the purchase.
        EXPECT_EQ(fields("MenuCanvas/TokoSarung", "Toko_Sarung")["koin"], c.coinsAfter);
        EXPECT_EQ(text(kSide + "Wallet/KoinText"), std::to_string(c.coinsAfter));
        EXPECT_EQ(text(kSide + "HargaText"), c.bought ? "Dibeli" : "400");
        EXPECT_EQ(text(kSide + "BeliButton/Label"), c.bought ? "Gunakan" : "Beli");
        EXPECT_EQ(sounds(), std::vector<std::string>{c.bought ? "ui_success" : "ui_refusal"});
        EXPECT_EQ(count(logs(), "Koin tidak cukup!"), c.bought ? 0 : 1);
        EXPECT_EQ(active(kSide + "Notice"), !c.bought) << "a refusal shows a notice";
    }
}

// Pressing the button twice shows that equipping is repeatable: the second press equips again and
// does not take the item off. With 0 coins, an attempt to charge for it would come out as a
// refusal instead.
TEST_F(Shopping, AnOwnedItemEquipsWithoutCoinsEveryTimeInEveryShop) {
    struct Case {
        const char* panel;
        const char* owned;  // the owned-flag key of item 2
        const char* equipped;
        const char* message;
    };
    const Case cases[] = {{"TokoSarung", "skin_sarung2", "sarung", "Sarung 2 dipakai!"},
                          {"TokoBaju", "skin_baju2", "baju", "Skin 2 dipakai!"},
                          {"TokoKepala", "skin_kepala2", "kepala", "Skin 2 dipakai!"},
                          {"TokoSenjata", "senjata_2", "senjata", "Senjata 2 dipakai!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        fs::remove(profile());
        prepare({{"coin", 0}, {c.owned, 1}});
        // Two "next" steps lead from item 0 to item 2. For the sarong case the panel step clicks
        // the tab of the shop already open, which must change nothing.
        play("Menu", {"open", c.panel, "next", "next", "buy", "buy"});
        EXPECT_EQ(count(logs(), c.message), 2);
        // The full list is compared, so a purchase or refusal sound in between would fail the
        // test.
        EXPECT_EQ(sounds(), (std::vector<std::string>{"ui_equip", "ui_equip"}));
        EXPECT_EQ(stored(c.equipped), 2);
        EXPECT_EQ(stored("coin"), 0);
        const std::string side = std::string("MenuCanvas/") + c.panel + "/Side/";
        EXPECT_EQ(text(side + "HargaText"), "Dibeli");
        EXPECT_EQ(text(side + "BeliButton/Label"), "Gunakan");
    }
}

TEST_F(Shopping, BuyingInEachShopSetsItsOwnFlag) {
    // Item 2 of each: the red checked sarong (50), the red kebaya (450), the caping (80) and
    // the bamboo stick (40).
    play("Menu", {"open", "next", "next", "buy", "TokoBaju", "next", "next", "buy", "TokoKepala",
                  "next", "next", "buy", "TokoSenjata", "next", "next", "buy"});
    for (const char* key : {"skin_sarung2", "skin_baju2", "skin_kepala2", "senjata_2"})
        EXPECT_EQ(stored(key), 1) << key;
    // A new profile starts with 1000 coins; the four purchases cost 620 and leave 380.
    EXPECT_EQ(stored("coin"), 1000 - 50 - 450 - 80 - 40);
    EXPECT_EQ(count(sounds(), "ui_success"), 4);
}

// Sarong 1 costs 150 and clothes item 9 costs 600, so 250 of the 1000 coins remain. The dump is
// taken before the last button, so dump 0 shows the clothes shop open and the final one shows it
// closed.
TEST_F(Shopping, AGamepadBrowsesBuysSwitchesShopsAndGoesBack) {
    // d-pad right, X, Y, d-pad left, X, B.
    play("Menu",
         {"open", R"({"press":"emot2"})", R"({"press":"skill1"})", R"({"press":"skill2"})",
          R"({"press":"emot4"})", R"({"press":"skill1"})", "dump", R"({"press":"skill3"})"});
    EXPECT_EQ(stored("skin_sarung1"), 1);
    EXPECT_EQ(stored("skin_baju9"), 1) << "previous from the first clothes item is the last";
    EXPECT_EQ(stored("coin"), 1000 - 150 - 600);
    EXPECT_TRUE(active("MenuCanvas/TokoBaju", 0));
    EXPECT_FALSE(active("MenuCanvas/TokoBaju"));
    EXPECT_TRUE(active("MenuCanvas/Toko"));
}

TEST_F(Shopping, BrowsingWrapsBothWaysAndAFreshProfileOffersItemZero) {
    play("Menu", {"open", "dump", "previous", "dump", "next", "dump"});
    // A new player wears item 0, yet the shop offers it for its price.
    EXPECT_EQ(text(kSide + "HargaText", 0), "0");
    EXPECT_EQ(text(kSide + "BeliButton/Label", 0), "Beli");
    EXPECT_EQ(text(kSide + "NamaItem", 0), "Sarung Batik Sogan");
    // Ten sarongs, 0 to 9: "previous" from 0 goes to 9, and the "next" after it returns to 0. The
    // stands are checked as well, since the item left behind must be hidden when the new one
    // appears.
    EXPECT_EQ(fields("MenuCanvas/TokoSarung", "Toko_Sarung", 1)["selectedIndex"], 9);
    EXPECT_EQ(text(kSide + "NamaItem", 1), "Sarung Batik Truntum");
    EXPECT_TRUE(active("StageSarung/StandSarung9", 1));
    EXPECT_FALSE(active("StageSarung/StandSarung0", 1));
    EXPECT_EQ(fields("MenuCanvas/TokoSarung", "Toko_Sarung", 2)["selectedIndex"], 0);
    EXPECT_TRUE(active("StageSarung/StandSarung0", 2));
    EXPECT_FALSE(active("StageSarung/StandSarung9", 2));
}

TEST_F(Shopping, TheStartingItemKeyPicksTheItemShownFirst) {
    // Only 3 is a usable start. Both -5 and 40 fall back to item 0 and are not clamped to the
    // nearest end.
    prepare({{"skinTerpilihBaju", 3}, {"skinTerpilihSarung", -5}, {"senjataTerpilih", 40}});
    play("Menu", {"open", "dump", "TokoBaju", "dump", "TokoSenjata", "next"});
    EXPECT_EQ(text(kSide + "NamaItem", 0), "Sarung Batik Sogan") << "-5 opens at item 0";
    EXPECT_EQ(text("MenuCanvas/TokoBaju/Side/NamaItem", 1), "Kebaya Putih");
    // The weapon shop is read one "next" after opening: from item 0 that gives item 1, the Keris.
    // Had 40 been clamped to the last weapon, the step would have wrapped round to item 0.
    EXPECT_EQ(text("MenuCanvas/TokoSenjata/Side/NamaItem"), "Keris") << "40 opened at item 0";
}

// The clothes shop has already been open with 1000 coins, so it must read the balance again when
// it returns; a value kept from the first opening would still say 1000.
TEST_F(Shopping, APurchaseShowsInTheOtherShopsAndBackInTheMenu) {
    // The clothes shop is opened first, then the sarong shop spends 400 of the 1000 coins.
    play("Menu", {"open", "TokoBaju", "TokoSarung", "next", "next", "next", "next", "buy",
                  "TokoBaju", "dump", "back"});
    EXPECT_EQ(text("MenuCanvas/TokoBaju/Side/Wallet/KoinText", 0), "600");
    // The menu's own counter and its text must also follow the purchase once the shops are closed.
    EXPECT_EQ(fields("StatsMenu", "StatsMenu")["coin"], 600);
    EXPECT_EQ(text("MenuCanvas/Wallet/CoinTxt"), "600");
    EXPECT_FALSE(active("MenuCanvas/TokoBaju"));
    EXPECT_TRUE(active("MenuCanvas/MainSendiri")) << "the menu's widgets come back";
    EXPECT_TRUE(active("MenuCamera"));
}

TEST_F(Shopping, CoinsEarnedInTheVillageAreWhatTheShopShows) {
    prepare({{"coin", 500}});
    // The enemy is left with 1 health so that a single "skill1" touch defeats it. The 30 coins it
    // brings must survive the change of scene: 500 + 30 = 530.
    play(
        "Offline",
        {R"({"set":{"object":"type:EnemyStats","component":"EnemyStats","field":"health","value":1}})",
         R"({"touch":{"object":"type:EnemyStats","tag":"skill1"}})", "load:Menu", "open"});
    EXPECT_EQ(text(kSide + "Wallet/KoinText"), "530");
}

/// Whether only `shown` of the named objects under `anchor` is active.
void expectOnlyShown(const Shopping& s, const std::string& anchor,
                     std::initializer_list<std::string> names, const std::string& shown, int k) {
    // Every name is checked, so an object left on beside the right one fails too.
    for (const auto& n : names) EXPECT_EQ(s.active(anchor + n, k), n == shown) << anchor + n;
}

// Follows the loadout from the shops to the menu's villager, then to the village in the same run,
// and at last to the village in a new run that has only the profile to go by.
TEST_F(Shopping, TheEquippedLoadoutIsWornInTheVillageAfterAReloadAndARestart) {
    // 1000 coins: the ikat sarong (400), the peci (free) and the keris (600), each equipped.
    play("Menu", {"open", "next", "next", "next", "next", "buy", "buy", "TokoKepala", "buy", "buy",
                  "TokoSenjata", "next", "buy", "buy", "back", "dump", "load:Offline"});
    EXPECT_EQ(stored("coin"), 0);
    // Both paths are relative to the wearer, so they serve the menu's villager and the village
    // player alike.
    const std::string hand = "Figure/Hips/Spine/Chest/UpperArmR/LowerArmR/HandR/WeaponAnchor/";
    const std::string head = "Figure/Hips/Spine/Chest/Neck/Head/HeadAnchor/";
    // The menu's villager is dressed when the shops close.
    EXPECT_EQ(fields("MenuFighter/Figure/Hips/Sarung", "MeshRenderer", 0)["material"],
              "sarung_ikat_sumba");
    // Dump 0 was taken before the village was loaded, so it still shows the menu.
    expectOnlyShown(*this, "MenuFighter/" + hand, {"Golok", "Keris", "Toya"}, "Keris", 0);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "scene loaded again" : "after a restart");
        // The first round reads the end of the run above; the second plays the village again on
        // the same profile.
        if (run == 1) play("Offline", {"dump"});
        // Looked up anew in each round, because it has to come from the dumps of the latest run.
        const std::string player = carrier("Skin_Offline");
        const json skin = fields(player, "Skin_Offline");
        EXPECT_EQ(skin["sarungIndex"], 4);
        EXPECT_EQ(skin["hiasanKepala"], 0);
        EXPECT_EQ(skin["senjata"], 1);
        EXPECT_EQ(fields(player + "/Figure/Hips/Sarung", "MeshRenderer")["material"],
                  "sarung_ikat_sumba");
        expectOnlyShown(*this, player + "/" + hand, {"Golok", "Keris", "Toya", "BambuRuncing"},
                        "Keris", -1);
        expectOnlyShown(*this, player + "/" + head, {"Peci", "Blangkon", "TanpaHiasan"}, "Peci",
                        -1);
    }
}

TEST_F(Shopping, TheVillagersSetOperationsClampAndStore) {
    struct Case {
        const char* method;
        int index;
        const char* field;
        const char* key;
        int stored;
    };
    // Indices below the list become 0 and those above it become the last entry: 99 gives 9 for
    // sarongs and 7 for heads, while 4 is inside the list and stays. The clamped value must reach
    // both the component's field and the profile.
    const Case cases[] = {{"SetSarung", -3, "sarungIndex", "sarung", 0},
                          {"SetSarung", 99, "sarungIndex", "sarung", 9},
                          {"SetBaju", 4, "bajuIndex", "baju", 4},
                          {"SetHiasanKepala", 99, "hiasanKepala", "kepala", 7},
                          {"SetSenjata", -1, "senjata", "senjata", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + std::to_string(c.index));
        // A new profile for each case keeps a value stored by an earlier one from passing for this
        // one's result.
        fs::remove(profile());
        play("Menu",
             {std::string(R"({"call":{"object":"MenuFighter","component":"Skin_Local",)") +
              R"("method":")" + c.method + R"(","args":[)" + std::to_string(c.index) + "]}}"});
        EXPECT_EQ(fields("MenuFighter", "Skin_Local")[c.field], c.stored);
        EXPECT_EQ(stored(c.key), c.stored);
    }
    // The last sarong is worn, and the bare head shows no decoration.
    play(
        "Menu",
        {R"({"call":{"object":"MenuFighter","component":"Skin_Local","method":"SetSarung","args":[99]}})",
         R"({"call":{"object":"MenuFighter","component":"Skin_Local","method":"SetHiasanKepala","args":[7]}})"});
    EXPECT_EQ(fields("MenuFighter/Figure/Hips/Sarung", "MeshRenderer")["material"],
              "sarung_batik_truntum");
    // Index 7 is the last head entry and stands for no decoration, so even the peci must be
    // hidden.
    EXPECT_FALSE(active("MenuFighter/Figure/Hips/Spine/Chest/Neck/Head/HeadAnchor/Peci"));
}

// Values read from the profile are treated differently from those passed to the set operations: 50
// does not become the last sarong but falls back to the look of item 0, and an index outside the
// object lists shows nothing.
TEST_F(Shopping, StoredIndicesPastTheListsDressTheAvatarSafely) {
    // 8 is the first head index past the end, as the last one is 7.
    prepare({{"sarung", 50}, {"baju", -2}, {"kepala", 8}, {"senjata", 99}});
    play("Offline", {"dump"});
    const std::string player = carrier("Skin_Offline");
    const json skin = fields(player, "Skin_Offline");
    // The object lists are dumped as paths, so each entry can be looked up and checked directly.
    for (const char* list : {"hiasanKepalaS", "senjataS"})
        for (const auto& path : skin[list]) EXPECT_FALSE(active(path)) << path;
    EXPECT_EQ(fields(player + "/Figure/Hips/Sarung", "MeshRenderer")["material"],
              "sarung_batik_sogan");
    long told = 0;
    // Searches for part of the text, so the count does not depend on the rest of the message.
    for (const auto& l : logs()) told += l.find("index 50") != std::string::npos;
    EXPECT_EQ(told, 1) << "one line, not one a frame";
}

}  // namespace
}  // namespace laga
