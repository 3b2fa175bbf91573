// The profile as a player meets it: the real game (`laga sim`) killed at random moments, stopped
// by a signal, started twice on one profile, run while another program holds the file's lock,
// and started on a profile holding a value of another type.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <random>
#include <thread>

#include "GameProcess.h"
#include "StoreTestSupport.h"
#include "platform/store/SqliteProfileStore.h"

namespace laga {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// The line the game prints right after each coin of the script below is paid: a screenshot
/// asked for without a window logs one short warning.
constexpr const char* kPaidLine = "screenshot needs a window";

/// How long a game may take to reach its first paid coin before the test calls it hung. Only a
/// guard: the wait ends as soon as the line comes, and on a loaded machine the sanitizer build
/// takes tens of seconds to build the village (a stop-signal run took 28 s there).
constexpr auto kFirstCoinDeadline = 180s;

/// A script that pays one coin into the village wallet every 0.1 game seconds (the wallet
/// writes the new balance to the profile) and prints a line after each.
std::filesystem::path writePayingScript(const test::TempFolder& folder) {
    const auto path = folder / "pay.script";
    std::ofstream out(path);
    for (int k = 1; k <= 3000; ++k) {
        const double at = k * 0.1;
        out << R"({"at":)" << at
            << R"(,"call":{"object":"type:StatsUIOffline","component":"StatsUIOffline",)"
            << R"("method":"AddCoin","args":[1]}})" << '\n'
            << R"({"at":)" << at << R"(,"screenshot":"none.png"})" << '\n';
    }
    return path;
}

std::vector<std::string> villageRun(const std::filesystem::path& script,
                                    const std::filesystem::path& profile) {
    return {"sim",      "--scene",       "Offline",   "--seconds",     "300",
            "--script", script.string(), "--profile", profile.string()};
}

/// Coins the game says it paid: the number of paid lines, those that arrived by `until`.
int paidBy(const test::GameProcess& game, Clock::time_point until = Clock::time_point::max()) {
    return static_cast<int>(std::count_if(
        game.lines().begin(), game.lines().end(), [&](const test::GameProcess::Line& l) {
            return l.arrived <= until && l.text.find(kPaidLine) != std::string::npos;
        }));
}

/// The coin in the file as a reader sees it; 0 for no file or no key.
int coinInFile(const std::filesystem::path& profile) {
    if (!std::filesystem::exists(profile)) return 0;
    std::string error;
    auto store = SqliteProfileStore::open(profile, &error, {.readOnly = true});
    EXPECT_TRUE(store) << error;
    return store ? store->getInt("coin") : -1;
}

struct KilledRun {
    bool duringPlay = false;  ///< the delay counts from the first coin, not from the start
    int delayMs = 0;
    int before = 0;                ///< coins in the file when the game started
    int paidBeforeLastSecond = 0;  ///< coins the game paid more than a second before the kill
    int paid = 0;    ///< coins the game paid by the kill, as far as its output reached
    int inFile = 0;  ///< coins in the file after the kill
    int exit = 0;
    std::string integrity;
    int getExit = 0;
    std::string getOutput;
};

TEST(KilledGame, LosesAtMostTheLastSecondAndNeverDamagesTheProfile) {
    test::TempFolder folder;
    const auto script = writePayingScript(folder);
    constexpr int kLanes = 4;  // profiles killed side by side, to keep the test short
    constexpr int kRunsPerLane = 3;
    // A third of the kills come at start-up (the file being opened, made or converted), the
    // rest during play, counted from the first coin the game reports.
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> startDelay(20, 600);
    std::uniform_int_distribution<int> playDelay(200, 2200);
    std::vector<std::vector<KilledRun>> lanes(kLanes, std::vector<KilledRun>(kRunsPerLane));
    for (auto& lane : lanes) {
        for (size_t r = 0; r < lane.size(); ++r) {
            lane[r].duringPlay = r % 3 != 0;
            lane[r].delayMs = lane[r].duringPlay ? playDelay(random) : startDelay(random);
        }
    }

    std::vector<std::thread> threads;
    for (int l = 0; l < kLanes; ++l) {
        threads.emplace_back([&, l] {
            // Every run continues the profile the killed run before it left.
            const auto profile = folder / ("profile" + std::to_string(l) + ".db");
            for (KilledRun& run : lanes[l]) {
                run.before = coinInFile(profile);
                test::GameProcess game(villageRun(script, profile));
                if (run.duringPlay)
                    game.readUntilLine(kPaidLine, Clock::now() + kFirstCoinDeadline);
                game.readUntil(Clock::now() + std::chrono::milliseconds(run.delayMs));
                game.signal(SIGKILL);
                const auto killed = Clock::now();
                run.exit = game.wait();
                run.paidBeforeLastSecond = paidBy(game, killed - 1s);
                run.paid = paidBy(game, killed);

                // Opened for writing, as the next game opens it: a kill in the middle of making
                // the file can leave a journal that only a writer may roll back.
                run.integrity = std::filesystem::exists(profile)
                                    ? test::RawDatabase(profile).exec("PRAGMA integrity_check")
                                    : "ok";  // killed before it made the file
                test::GameProcess get({"profile", "get", "coin", "--profile", profile.string()});
                run.getExit = get.wait();
                run.getOutput = get.lines().empty() ? "" : get.lines().front().text;
                run.inFile = coinInFile(profile);
            }
        });
    }
    for (auto& t : threads) t.join();

    int runs = 0;
    int checked = 0;
    int lostAtMost = 0;
    for (const auto& lane : lanes) {
        for (const KilledRun& run : lane) {
            SCOPED_TRACE("killed " + std::to_string(run.delayMs) + " ms after " +
                         (run.duringPlay ? "the first coin" : "the start"));
            ++runs;
            EXPECT_EQ(run.exit, 128 + SIGKILL);
            EXPECT_EQ(run.integrity, "ok");
            EXPECT_GE(run.inFile, run.before + run.paidBeforeLastSecond)
                << "a coin paid more than a second before the kill is gone";
            if (run.paidBeforeLastSecond > 0) ++checked;
            lostAtMost = std::max(lostAtMost, run.before + run.paid - run.inFile);
            if (run.inFile > 0) {
                EXPECT_EQ(run.getExit, 0);
                EXPECT_EQ(run.getOutput, std::to_string(run.inFile));
            } else {
                EXPECT_EQ(run.getExit, 1) << "no coin written yet: no such key";
            }
        }
    }
    std::cout << "[ killed ] " << runs << " runs, " << checked
              << " with coins paid more than a second before the kill; every file sound; at most "
              << lostAtMost << " coins (0.1 game s each) seen paid and not in the file\n";
}

TEST(StoppedGame, SavesEverythingAndExitsCleanlyOnStopSignals) {
    test::TempFolder folder;
    const auto script = writePayingScript(folder);
    for (int signal : {SIGINT, SIGHUP, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        const auto profile = folder / ("profile" + std::to_string(signal) + ".db");
        test::GameProcess game(villageRun(script, profile));
        ASSERT_TRUE(game.readUntilLine(kPaidLine, Clock::now() + kFirstCoinDeadline))
            << game.errors();
        game.readUntil(Clock::now() + 200ms);
        game.signal(signal);
        EXPECT_EQ(game.wait(), 128 + signal) << game.errors();
        EXPECT_TRUE(game.readUntilLine("\"reason\":\"end\"", Clock::now()))
            << "the run ends with its final dump";
        EXPECT_EQ(coinInFile(profile), paidBy(game)) << "every coin paid is in the file";
    }
}

TEST(SecondGame, IsRefusedAtStartWhileTheToolsStillRead) {
    test::TempFolder folder;
    const auto script = writePayingScript(folder);
    const auto profile = folder / "profile.db";
    test::GameProcess first(villageRun(script, profile));
    ASSERT_TRUE(first.readUntilLine(kPaidLine, Clock::now() + kFirstCoinDeadline))
        << first.errors();

    test::GameProcess second(
        {"sim", "--scene", "Menu", "--seconds", "1", "--profile", profile.string()});
    EXPECT_EQ(second.wait(), 2);
    EXPECT_NE(second.errors().find("'" + profile.string() + "'"), std::string::npos)
        << second.errors();
    EXPECT_NE(second.errors().find("in use by another copy of the game"), std::string::npos)
        << second.errors();

    // The coins reach readers while the game runs (give a loaded disk's first sync some time).
    int getExit = -1;
    std::string getErrors;
    for (const auto until = Clock::now() + 20s; getExit != 0 && Clock::now() < until;) {
        test::GameProcess get({"profile", "get", "coin", "--profile", profile.string()});
        getExit = get.wait();
        getErrors = get.errors();
    }
    test::GameProcess dump({"profile", "dump", "--profile", profile.string()});
    const int dumpExit = dump.wait();

    first.signal(SIGTERM);
    EXPECT_EQ(first.wait(), 128 + SIGTERM);
    std::string firstErrors;  // what the first game logged as errors, to explain a failure
    for (const auto& line : first.lines())
        if (line.text.find("\"level\":\"error\"") != std::string::npos)
            firstErrors += line.text + '\n';
    EXPECT_EQ(getExit, 0) << getErrors << firstErrors;
    EXPECT_EQ(dumpExit, 0) << dump.errors();
    ASSERT_FALSE(dump.lines().empty()) << firstErrors;
    EXPECT_EQ(dump.lines().front().text.rfind("coin\tint\t", 0), 0u) << dump.lines().front().text;
}

TEST(GameOnAProfileLockedByAnotherProgram, SaysSoAndDoesNotEndAsASuccess) {
    test::TempFolder folder;
    const auto script = writePayingScript(folder);
    const auto profile = folder / "profile.db";
    {
        std::string error;
        ASSERT_TRUE(SqliteProfileStore::open(profile, &error)) << error;
    }
    test::RawDatabase other(profile);
    ASSERT_EQ(other.exec("PRAGMA journal_mode"), "wal");
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), "");

    test::GameProcess game({"sim", "--scene", "Offline", "--seconds", "1", "--script",
                            script.string(), "--profile", profile.string()});
    EXPECT_EQ(game.wait(), 2);
    EXPECT_TRUE(game.readUntilLine("another program holds its lock", Clock::now()))
        << "the game logs it while it plays";
    EXPECT_NE(game.errors().find("'" + profile.string() + "'"), std::string::npos) << game.errors();
    EXPECT_NE(game.errors().find("lost"), std::string::npos)
        << "what could not be saved is named at the end" << game.errors();
}

TEST(MenuOnAProfileWithACoinOfAnotherType, LeavesTheValueAndSaysSo) {
    test::TempFolder folder;
    const auto profile = folder / "profile.db";
    {
        std::string error;
        auto store = SqliteProfileStore::open(profile, &error);
        ASSERT_TRUE(store) << error;
        store->setInt("coin", 1);
    }
    test::RawDatabase(profile).exec("UPDATE profile SET value = 12.5 WHERE key = 'coin'");

    test::GameProcess menu(
        {"sim", "--scene", "Menu", "--seconds", "0.2", "--profile", profile.string()});
    EXPECT_EQ(menu.wait(), 0) << menu.errors();
    EXPECT_TRUE(menu.readUntilLine("a real number (12.5) under the key 'coin'", Clock::now()))
        << "the game logs the problem";
    EXPECT_EQ(
        test::RawDatabase(profile).exec("SELECT quote(value) FROM profile WHERE key = 'coin'"),
        "12.5")
        << "no 1000-coin grant over it";

    test::GameProcess get({"profile", "get", "coin", "--profile", profile.string()});
    EXPECT_EQ(get.wait(), 2);
    EXPECT_NE(get.errors().find("holds a real number (12.5)"), std::string::npos) << get.errors();
}

}  // namespace
}  // namespace laga
