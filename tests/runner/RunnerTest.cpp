// The headless runner: scripts, selectors, output and determinism, on the game's own scenes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/GameContent.h"
#include "foundation/Platform.h"
#include "platform/store/SqliteProfileStore.h"
#include "runner/PlayerBot.h"
#include "runner/Runner.h"

namespace laga {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

/// A temporary profile file and the game content.
struct RunFixture : ::testing::Test {
    void SetUp() override {
        Platform::resetForNewProcess();
        registerGameContent(content);
        // The test name is part of the folder name, so two tests of this fixture never write to
        // the same profile.
        dir = fs::temp_directory_path() /
              ("laga-runner-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left behind by an earlier run is cleared first, because a stored balance or
        // name in it would change what a fresh profile shows.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // Nothing has the profile open by now: run() destroys its Runner before returning, and
        // storedInt() closes its store the same way.
        fs::remove_all(dir);
        Platform::resetForNewProcess();
    }
    // Sets only scene, length and profile path; the other options keep their defaults. The path is
    // the same for every call within a test, so a second run continues from what the first one
    // stored unless the test deletes profile.db in between.
    RunOptions options(std::string scene, double seconds) {
        RunOptions o;
        o.scene = std::move(scene);
        o.seconds = seconds;
        o.profilePath = (dir / "profile.db").string();
        return o;
    }
    /// Runs with `script` (JSON lines) and returns the exit code; output in `lines`.
    int run(RunOptions o, const std::string& script = "", bool bot = false) {
        // Declared outside the block below, so the text is read only once the Runner is gone.
        std::ostringstream out;
        int code = 0;
        {
            Runner r(content, o, out);
            if (!script.empty()) {
                // A script that does not parse is reported with EXPECT, since gtest's ASSERT
                // macros cannot be used in a function that returns a value. Tests that want a
                // script refused therefore pass it through scriptPath instead of this parameter.
                auto parsed = parseScript(script);
                EXPECT_TRUE(parsed) << parsed.error();
                if (parsed) r.setScript(*parsed);
            }
            if (bot) r.setDriver(makePlayerBot());
            code = r.run();
        }
        text = out.str();
        // Output from the previous run is dropped, so fields() and events() only ever describe the
        // latest one.
        lines.clear();
        std::istringstream in(text);
        // json::parse throws on a line that is not JSON, so stray text in the output fails the
        // test too.
        for (std::string l; std::getline(in, l);) lines.push_back(json::parse(l));
        // Several tests call run() more than once; the reset lets each run begin as a new process
        // would.
        Platform::resetForNewProcess();
        return code;
    }
    /// The final dump's fields of the first component `type` on an object named `name`
    /// (any object when `name` is empty).
    json fields(const std::string& type, const std::string& name = "") const {
        // Searching backwards finds the last dump first, so an earlier dump asked for by the
        // script does not hide the final state. A matching object without the component is passed
        // over and the search goes on.
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            if ((*it)["event"] != "object" || (!name.empty() && (*it)["name"] != name)) continue;
            for (const auto& c : (*it)["components"])
                if (c["type"] == type) return c["fields"];
        }
        // A null result makes the caller's comparison with a number or text fail instead of
        // stopping the whole program.
        return nullptr;
    }
    // Returns copies in output order, so back() is the latest event of that kind and the result
    // outlives the next run.
    std::vector<json> events(const std::string& kind) const {
        std::vector<json> out;
        for (const auto& l : lines)
            if (l["event"] == kind) out.push_back(l);
        return out;
    }
    // Opens the profile separately once the run is over, so it checks what reached the file and
    // not what the game held in memory. The two negative results keep a missing value (-1) apart
    // from a store that would not open (-2).
    int storedInt(const std::string& key) {
        std::string error;
        auto store = SqliteProfileStore::open(dir / "profile.db", &error);
        return store ? store->getInt(key, -1) : -2;
    }

    // Filled once in SetUp and shared by all the runs of a test.
    ContentRegistry content;
    fs::path dir;
    std::string text;
    std::vector<json> lines;
};

TEST_F(RunFixture, MenuOnAFreshProfileShowsAThousandCoinsAndNoKills) {
    ASSERT_EQ(run(options("Menu", 0.1)), 0);
    EXPECT_EQ(fields("StatsMenu")["coin"], 1000);
    EXPECT_EQ(fields("StatsMenu")["kill"], 0);
    EXPECT_EQ(fields("Text", "CoinTxt")["text"], "1000");
    // The starting balance is written to the profile as well as shown, which the display alone
    // would not prove.
    EXPECT_EQ(storedInt("coin"), 1000);
    EXPECT_EQ(lines.front()["event"], "scene");
}

TEST_F(RunFixture, SameSceneSeedAndScriptGiveTheSameOutput) {
    const std::string script = R"({"at":0.5,"hold":{"axis":"Vertical","value":1}}
{"at":1.0,"press":"attack"}
{"at":1.2,"key":"E"}
{"at":2.0,"dump":true})";
    // The same options serve both runs, so seed, scene and length cannot differ between them.
    auto o = options("Offline", 3);
    o.seed = 7;
    ASSERT_EQ(run(o, script), 0);
    const std::string first = text;
    // The first run may have changed the profile, and a second run starting from it would not
    // begin in the same state.
    fs::remove(dir / "profile.db");
    ASSERT_EQ(run(o, script), 0);
    EXPECT_EQ(text, first);
    // Two outputs with nothing in them would also be equal, so this makes sure that the run really
    // produced animation.
    EXPECT_FALSE(events("anim").empty());
    // One dump comes from the script at 2.0 seconds and one from the end of the run.
    EXPECT_EQ(events("dump").size(), 2u);
}

TEST_F(RunFixture, ScriptActionsReachComponentsByEverySelector) {
    // The order of the times matters: the fighter's health drops to 3 before the touch, so that a
    // single hit defeats it, and the player's health is set to 50 before Healing is called. The
    // lines between them select objects by type with an index, by tag and by plain name.
    const std::string script =
        R"({"at":0.1,"set":{"object":"type:EnemyStats[1]","component":"EnemyStats","field":"health","value":3}}
{"at":0.2,"touch":{"object":"type:EnemyStats[1]","tag":"hit"}}
{"at":0.3,"set":{"object":"tag:Player","component":"StatsOffline","field":"health","value":50}}
{"at":0.4,"call":{"object":"tag:Player","component":"StatsOffline","method":"Healing","args":[]}}
{"at":0.5,"touch":{"object":"Kentongan","tag":"hit"}})";
    ASSERT_EQ(run(options("Offline", 1), script), 0);
    // Healing adds 30 to the 50 set just before it.
    EXPECT_EQ(fields("StatsOffline")["health"], 80);
    EXPECT_EQ(fields("StatsUIOffline")["coin"], 30) << "the touched fighter died and paid";
    EXPECT_EQ(fields("StatsUIOffline")["kill"], 1);
    bool struck = false;
    // The sound is reported under the path of a child object, not under the Kentongan that was
    // touched.
    for (const auto& e : events("sound")) struck |= e["object"] == "Kentongan/StrikeVolume";
    EXPECT_TRUE(struck);
    // The total covers the whole run: 1 + 6 + 4 made for the scene, and 1 more for the fighter
    // defeated at 0.2 seconds, whose replacement must appear before the run ends at 1 second.
    EXPECT_EQ(events("made").size(), 12u) << "player, 6 fighters, 4 anomalies, 1 replacement";
}

TEST_F(RunFixture, UnknownNamesStopTheRunNamingThem) {
    struct Case {
        const char* script;
        const char* message;
    };
    // Each case gets one name wrong and leaves the rest usable, so the message has to come from
    // that particular look-up: object, component, method, field, reference field, key or scene.
    const Case cases[] = {
        {R"({"at":0,"click":{"object":"Nowhere"}})", "no object called \"Nowhere\""},
        {R"({"at":0,"call":{"object":"tag:Player","component":"Nope","method":"X"}})",
         "has no component Nope"},
        {R"({"at":0,"call":{"object":"tag:Player","component":"StatsOffline","method":"Fly"}})",
         "StatsOffline has no method \"Fly\""},
        {R"({"at":0,"set":{"object":"tag:Player","component":"StatsOffline","field":"mana","value":1}})",
         "StatsOffline has no field \"mana\""},
        {R"({"at":0,"set":{"object":"ref:TP_Controller_Offline.nothing","component":"X","field":"y","value":1}})",
         "has no reference field \"nothing\""},
        {R"({"at":0,"key":"NotAKey"})", "unknown key \"NotAKey\""},
        {R"({"at":0,"load":"Atlantis"})", "unknown scene \"Atlantis\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(options("Offline", 0.2), c.script), 2) << c.script;
        // An ASSERT, because back() on an empty list below would be undefined.
        ASSERT_FALSE(events("error").empty()) << c.script;
        // Only a part of the text is compared, so the message may say more around the name.
        EXPECT_NE(events("error").back()["text"].get<std::string>().find(c.message),
                  std::string::npos)
            << events("error").back()["text"];
    }
}

TEST_F(RunFixture, MalformedInputStopsTheRunWithAMessage) {
    struct Case {
        std::string script;  ///< written to a file and given as the script
        const char* message;
        // Applied after the script file has been written, so a case can replace scriptPath as well
        // as any other option.
        std::function<void(RunOptions&)> change = {};
    };
    // The brackets balance, so the depth is the only thing wrong with this value. A parser that
    // recursed once per level without a limit could run out of stack here.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    // Some values are well-formed numbers that still do not fit: 10000000000 is above 2147483647,
    // the largest 32-bit integer, and 1e300 is above the largest float. NaN has a case of its own
    // because every ordering comparison with it is false, so a plain "less than or equal to zero"
    // check would let it through. A length of 1e300 seconds is finite, yet is refused for its
    // number of frames.
    const Case cases[] = {
        {R"({"at":0,"hold":{"axis":5,"value":1}})", "\"hold\" needs \"axis\" as a string"},
        {R"({"at":0,"hold":{"axis":"Vertical","value":"x"}})", "needs \"value\" as a number"},
        {R"({"at":0,"hold":{"axis":"Sideways","value":1}})", "unknown axis \"Sideways\""},
        {R"({"at":0,"mouse":{"x":"a"}})", "\"mouse\" needs \"x\" as a number"},
        {R"({"at":0,"mouseButton":7})", "needs a button number"},
        {R"({"at":0,"call":{"object":5,"component":"X","method":"Y"}})",
         "\"call\" needs \"object\" as a string"},
        {R"({"at":0,"call":{"object":"tag:Player","component":"StatsOffline","method":"Healing","args":{}}})",
         "takes 0 arguments"},
        {R"({"at":0,"set":{"object":"tag:Player","component":"StatsOffline","field":5,"value":1}})",
         "\"set\" needs \"field\" as a string"},
        {R"({"at":0,"set":{"object":"type:StatsUIOffline","component":"StatsUIOffline","field":"coin","value":10000000000}})",
         "field \"coin\" takes a whole number"},
        {R"({"at":0,"set":{"object":"tag:Player","component":"StatsOffline","field":"health","value":1e300}})",
         "field \"health\" takes a number"},
        {R"({"at":0,"touch":{"object":"tag:Player","tag":5}})",
         "\"touch\" needs \"tag\" as a string"},
        {R"({"at":0,"type":{"object":"tag:Player","text":5}})",
         "\"type\" needs \"text\" as a string"},
        {R"({"at":0,"click":{"object":"type:Scene[abc]"}})", "bad selector \"type:Scene[abc]\""},
        {R"({"at":0,"click":{"object":"type:Scene[99999999999]"}})", "bad selector"},
        {R"({"at":0,"click":{"object":"type:Scene[-1]"}})", "bad selector"},
        {R"({"at":0,"click":{"object":"type:Scene[0]x"}})", "bad selector"},
        {R"({"at":0,"press":"fly"})", "unknown button \"fly\"; the buttons are: attack,"},
        {R"({"at":0,"load":"Atlantis"})", "the scenes are: Game, KickPage, Menu, Offline"},
        {R"({"at":0,"dump":)" + deep + "}", "nested more than 32 levels deep"},
        {"", "is a folder", [&](RunOptions& o) { o.scriptPath = dir.string(); }},
        {"", "--dt 0 is not a frame length", [](RunOptions& o) { o.dt = 0; }},
        {"", "--dt -1 is not a frame length", [](RunOptions& o) { o.dt = -1; }},
        {"", "--dt nan is not a frame length", [](RunOptions& o) { o.dt = std::nanf(""); }},
        {"", "--seconds -5 is not a length of run", [](RunOptions& o) { o.seconds = -5; }},
        {"", "--seconds inf is not a length of run",
         [](RunOptions& o) { o.seconds = std::numeric_limits<double>::infinity(); }},
        {"", "frames", [](RunOptions& o) { o.seconds = 1e300; }},
        {"", "unknown scene \"Nope\"; the scenes are: Game, KickPage, Menu, Offline",
         [](RunOptions& o) { o.scene = "Nope"; }},
    };
    for (const auto& c : cases) {
        // Built anew for each case, so a change made by one does not leak into the next.
        auto o = options("Offline", 0.1);
        if (!c.script.empty()) {
            // The runner reads the script from this file itself, which puts its own reading and
            // error reporting under test.
            o.scriptPath = (dir / "script.jsonl").string();
            std::ofstream(o.scriptPath) << c.script << '\n';
        }
        if (c.change) c.change(o);
        // The deeply nested script is over 400000 characters long, so failure messages show only
        // its beginning.
        const std::string shown = c.script.substr(0, 120);
        EXPECT_EQ(run(o), 2) << shown << " " << c.message;
        ASSERT_FALSE(events("error").empty()) << shown;
        EXPECT_NE(events("error").back()["text"].get<std::string>().find(c.message),
                  std::string::npos)
            << events("error").back()["text"];
    }
}

TEST_F(RunFixture, AnActionAtTimeZeroMeetsStartedComponents) {
    // The wallet reads the stored balance in its creation step; a set before it would be lost.
    const std::string script =
        R"({"at":0,"set":{"object":"type:StatsUIOffline","component":"StatsUIOffline","field":"coin","value":777}})";
    ASSERT_EQ(run(options("Offline", 0.1), script), 0);
    // The set happens at time 0 and the value is read from the final dump, so nothing in between
    // may overwrite it.
    EXPECT_EQ(fields("StatsUIOffline")["coin"], 777);
}

TEST_F(RunFixture, KeysReachTheOnScreenControlsAsInTheWindow) {
    for (const char* digit : {"1", "2", "3", "4"}) {
        const std::string script = std::string(R"({"at":0.5,"key":")") + digit + "\"}";
        // The run ends 0.05 seconds after the key press, so the final dump catches the animator
        // while it is still in the emote's state.
        ASSERT_EQ(run(options("Offline", 0.55), script), 0) << digit;
        EXPECT_EQ(fields("Animator", "Player [Guest]")["state"], std::string("emot") + digit);
    }
    const std::string heal =
        R"({"at":0.3,"set":{"object":"tag:Player","component":"StatsOffline","field":"health","value":50}}
{"at":0.5,"key":"H"})";
    ASSERT_EQ(run(options("Offline", 0.55), heal), 0);
    // The key has the same effect as calling Healing directly: 50 becomes 80.
    EXPECT_EQ(fields("StatsOffline")["health"], 80);
}

TEST_F(RunFixture, LoadSwitchesScenesAndTheWalletCarriesOver) {
    // The fighter is brought down to 1 health and then touched, so that the wallet holds its 30
    // coins before the scene changes at 0.5 seconds.
    const std::string script =
        R"({"at":0.1,"set":{"object":"type:EnemyStats","component":"EnemyStats","field":"health","value":1}}
{"at":0.2,"touch":{"object":"type:EnemyStats","tag":"skill1"}}
{"at":0.5,"load":"Menu"})";
    ASSERT_EQ(run(options("Offline", 1), script), 0);
    // One event for the scene the run starts in and one for the scene it loads.
    EXPECT_EQ(events("scene").size(), 2u);
    EXPECT_EQ(fields("StatsMenu")["coin"], 30) << "the heads-up display came first, so no 1000";
}

TEST_F(RunFixture, BotPlaysAMatchAndTheStoreAgreesWithTheDisplay) {
    auto o = options("Offline", 180);
    ASSERT_EQ(run(o, "", true), 0);
    const json hud = fields("StatsUIOffline");
    const int kills = hud["kill"];
    // Without this check a bot that did nothing would pass the sums below, since 30 times 0 is 0.
    EXPECT_GT(kills, 0);
    // Each kill pays 30 and the wallet starts empty in this scene, so 4 kills would give 120.
    EXPECT_EQ(hud["coin"], 30 * kills);
    EXPECT_EQ(storedInt("killOffline"), kills);
    EXPECT_EQ(storedInt("coin"), 30 * kills);
    // With no script there is only the final dump, so each object is counted once. A scripted dump
    // would make these totals count objects again.
    int livingFighters = 0, anomalies = 0;
    for (const auto& l : lines) {
        if (l["event"] != "object") continue;
        for (const auto& c : l["components"]) {
            // A defeated fighter can still be in the scene at the end, so only the living ones are
            // counted.
            if (c["type"] == "EnemyStats" && !c["fields"]["isDead"].get<bool>()) ++livingFighters;
            if (c["type"] == "EnemyAnomali") ++anomalies;
        }
    }
    EXPECT_EQ(livingFighters, 6);
    EXPECT_EQ(anomalies, 4);
    // The anomalies took part: they chased, struck, died and were replaced.
    auto isAnomaly = [](const json& e) {
        // rfind with position 0 tests whether the name begins with "Anomaly".
        return e["object"].get<std::string>().rfind("Anomaly", 0) == 0;
    };
    int chases = 0, strikes = 0, deaths = 0, replacements = 0;
    for (const auto& e : events("anim")) {
        chases += isAnomaly(e) && e["detail"] == "Run";
        strikes += isAnomaly(e) && e["detail"] == "attack";
    }
    for (const auto& e : events("removed")) deaths += isAnomaly(e);
    // Those made at time 0 belong to the scene's first four; only later ones stand in for an
    // anomaly that was removed.
    for (const auto& e : events("made")) replacements += isAnomaly(e) && e["t"] > 0;
    EXPECT_GT(chases, 0);
    EXPECT_GT(strikes, 0);
    EXPECT_GT(deaths, 0);
    EXPECT_EQ(replacements, deaths);
}

TEST(Script, BadLinesAreRefusedWithTheirNumber) {
    // Lines are counted from 1, and the good first line does not hide the bad second one.
    EXPECT_EQ(parseScript("{\"at\":1,\"press\":\"attack\"}\n{\"press\":\"x\"}").error(),
              "script line 2: needs \"at\" (game seconds)");
    EXPECT_EQ(parseScript("{\"at\":1,\"jump\":true}").error(),
              "script line 1: unknown action \"jump\"");
    EXPECT_FALSE(parseScript("not json"));
    // Comment lines and blank lines are skipped, which leaves two actions, written here in the
    // wrong order of time.
    auto ok = parseScript("# comment\n{\"at\":2,\"dump\":true}\n\n{\"at\":1,\"key\":\"Q\"}");
    ASSERT_TRUE(ok);
    ASSERT_EQ(ok->size(), 2u);
    EXPECT_EQ((*ok)[0].kind, "key") << "ordered by time";
}

}  // namespace
}  // namespace laga

namespace laga {
namespace {

/// The menu's naming rules driven as a player does: type into the field, click the button.
TEST_F(RunFixture, MenuNamingRulesThroughTheWidgets) {
    struct Case {
        const char* name;
        int coins;
        const char* message;
        int coinsAfter;
    };
    // The cases sit on both sides of each limit: 2 and 3 letters, 15 and 16 letters, 1999 and 2000
    // coins. A change costs 2000, so 5000 becomes 3000 and exactly 2000 becomes 0, while a refusal
    // leaves the balance alone.
    const Case cases[] = {
        {"Bu", 5000, "Nama minimal 3 karakter", 5000},
        {"Ani", 5000, "Nama berhasil diubah", 3000},              // 3
        {"Abdurrahmansyah", 5000, "Nama berhasil diubah", 3000},  // 15
        {"Abdurrahmansyahh", 5000, "Nama maksimal 15 karakter", 5000},
        {"Budi", 1999, "Coin tidak cukup", 1999},
        {"Budi", 2000, "Nama berhasil diubah", 0},
    };
    for (const Case& c : cases) {
        // The case before may have stored a name and a balance, and either could change the answer
        // to this one.
        fs::remove(dir / "profile.db");
        // The balance is set first, then the name typed, then the button clicked, each at its own
        // time so that the click finds both in place.
        const std::string script =
            R"({"at":0.1,"set":{"object":"type:StatsMenu","component":"StatsMenu","field":"coin","value":)" +
            std::to_string(c.coins) + "}}\n" +
            R"({"at":0.2,"type":{"object":"ref:SetName.inputNama","text":")" + c.name + "\"}}\n" +
            R"({"at":0.3,"click":{"object":"GantiNama"}})";
        ASSERT_EQ(run(options("Menu", 0.5), script), 0) << c.name;
        bool said = false;
        for (const auto& l : events("log")) said |= l["text"] == c.message;
        EXPECT_TRUE(said) << c.name << " " << c.coins;
        EXPECT_EQ(fields("StatsMenu")["coin"], c.coinsAfter) << c.name;
    }
    // The same name twice: the second press is refused and costs nothing.
    fs::remove(dir / "profile.db");
    // The first click takes 2000 of the 5000. If the second were charged too, 1000 would remain
    // instead of 3000.
    const std::string twice =
        R"({"at":0.1,"set":{"object":"type:StatsMenu","component":"StatsMenu","field":"coin","value":5000}}
{"at":0.2,"type":{"object":"ref:SetName.inputNama","text":"Sari"}}
{"at":0.3,"click":{"object":"GantiNama"}}
{"at":0.4,"click":{"object":"GantiNama"}})";
    ASSERT_EQ(run(options("Menu", 0.5), twice), 0);
    EXPECT_EQ(fields("StatsMenu")["coin"], 3000);
    bool refused = false;
    for (const auto& l : events("log")) refused |= l["text"] == "Nama tidak boleh tetap";
    EXPECT_TRUE(refused);
}

TEST_F(RunFixture, FirstRunOpensTheNamingPanelOnce) {
    const std::string script =
        R"({"at":0.1,"type":{"object":"ref:SetName.inputNamaAwal","text":"Wati"}}
{"at":0.2,"click":{"object":"Simpan"}})";
    ASSERT_EQ(run(options("Menu", 0.3), script), 0);
    bool saved = false;
    for (const auto& l : events("log")) saved |= l["text"] == "Nama berhasil diubah";
    EXPECT_TRUE(saved);
    // The profile is deliberately kept from the run before, so this start finds a stored name and
    // the panel has to stay closed.
    ASSERT_EQ(run(options("Menu", 0.1)), 0);
    for (const auto& l : lines) {
        if (l["event"] == "object" && l["name"] == "PanelGantiNama") {
            EXPECT_FALSE(l["active"].get<bool>());
        }
    }
    // The name typed in the first run comes back from the profile into the ordinary naming field.
    EXPECT_EQ(fields("InputField", "InputNama")["text"], "Wati");
}

}  // namespace
}  // namespace laga
