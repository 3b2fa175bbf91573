// The game host, links and the player's settings file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/app/AppControl.h"
#include "platform/app/Game.h"
#include "platform/app/UserSettings.h"
#include "support/Portable.h"

namespace laga {
namespace {

namespace fs = std::filesystem;

// Accepted are http and https in either case with something after the slashes. Spaces, control
// characters and the non-ASCII characters tried here are refused, while an international host
// passes in its ASCII "xn--" form. The no-break space literal is split in two because "\xA0b"
// would be read as one hex escape.
TEST(Links, OnlyWebAddressesAreHandedOn) {
    struct Case {
        const char* url;
        bool web;
    };
    for (const Case c : {Case{"https://example.org/x?y=1", true}, Case{"HTTP://EXAMPLE.ORG", true},
                         Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                         Case{"https://a b", false}, Case{"https://", false}, Case{"", false},
                         Case{"http://x\n--help", false}, Case{"ftp://x", false},
                         Case{"https://a\xC2\xA0"
                              "b",
                              false},                                     // no-break space
                         Case{"https://evil\xE2\x80\xAEgpj.exe", false},  // right-to-left override
                         Case{"https://xn--bcher-kva.example", true}, Case{"https://a\x7f", false},
                         Case{"https://a\tb", false}})
        EXPECT_EQ(isWebAddress(c.url), c.web) << c.url;
}

// A raw line break in the address would let its second half pass for a log entry of its own, here
// a forged "[info]" line.
TEST(Links, ARefusedAddressStaysOnOneLogLine) {
    struct Lines : LogSink {
        std::vector<std::string> texts;
        void write(const LogLine& line) override { texts.push_back(line.text); }
    };
    auto lines = std::make_shared<Lines>();
    ContentRegistry content;
    // With openLinks off, the tests start no browser.
    Game game(content, GameSettings{.openLinks = false});
    game.log().addSink(lines);
    EXPECT_FALSE(game.openUrl("http://x\n[info] all fine \"\\\xE2\x80\xAE"));
    ASSERT_EQ(lines->texts.size(), 1u);
    const std::string& text = lines->texts[0];
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // The expected text is a raw string, so its backslashes are literal: the line break is written
    // as \x0a, the quote and the backslash each get a backslash in front, and the three bytes of
    // the direction mark appear in hex.
    EXPECT_NE(text.find(R"(http://x\x0a[info] all fine \"\\\xe2\x80\xae)"), std::string::npos)
        << text;
}

#ifndef _WIN32
// Linux's opener is a child process; Windows hands the address to SDL.

/// Children of this process that have ended but were never waited for.
int zombieChildren() {
    // Reads the stat file of each entry in /proc. Entries without one, and processes that end
    // during the walk, fail to read and are skipped.
    int zombies = 0;
    const std::string self = std::to_string(test::processId());
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        if (!std::getline(in, stat)) continue;
        // The command name stands in parentheses and may itself hold spaces or ")", so the fields
        // are taken from after the last one. "12 (a) b) Z 7" gives state Z and parent 7.
        const auto close = stat.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(stat.substr(close + 1));
        std::string state, parent;
        rest >> state >> parent;
        zombies += state == "Z" && parent == self;
    }
    return zombies;
}

TEST(Links, TheOpenerIsReapedWhenItEnds) {
    const fs::path dir =
        fs::temp_directory_path() / ("laga-opener-" + std::to_string(test::processId()));
    fs::create_directories(dir);
    const fs::path opener = dir / "opener", marker = dir / "opened";
    // The script writes its first argument to the marker, which shows that the address arrived
    // whole as one argument. The temporary stream closes at the end of the statement, so the
    // script is complete before it is started.
    std::ofstream(opener) << "#!/bin/sh\necho \"$1\" > " << marker.string() << "\n";
    fs::permissions(opener, fs::perms::owner_all);
    ASSERT_TRUE(spawnUrlOpener("https://example.org/a?b=1", opener.c_str()));
    bool opened = false, reaped = false;
    // Polls for up to 500 times 10 ms, about 5 seconds, and stops as soon as both have been seen.
    for (int i = 0; i < 500 && !(opened && reaped); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        opened = opened || fs::exists(marker);
        // Having no zombies means nothing before the opener has run, so the count is looked at
        // only once the marker exists.
        reaped = opened && zombieChildren() == 0;
    }
    EXPECT_TRUE(opened);
    EXPECT_TRUE(reaped) << "the ended opener is still a zombie";
    std::ifstream in(marker);
    std::string got;
    std::getline(in, got);
    EXPECT_EQ(got, "https://example.org/a?b=1");
    fs::remove_all(dir);
}
#endif

// loadSceneNow() builds at once, while loadScene() only asks and the next tick acts on it. Loading
// "A" while it is current builds it again, hence two builds.
TEST(GameHost, LoadsScenesBetweenFramesAndRefusesUnknownOnes) {
    ContentRegistry content;
    int built = 0;
    content.addScene("A", [&](Scene& s) {
        ++built;
        s.createObject("a");
    });
    Game game(content, GameSettings{.openLinks = false});
    ASSERT_TRUE(game.loadSceneNow("A"));
    game.loadScene("Nope");
    game.tick(0.1f);
    EXPECT_EQ(game.scene()->name(), "A") << "the current scene goes on";
    game.loadScene("A");
    game.tick(0.1f);
    EXPECT_EQ(built, 2);
    EXPECT_NEAR(game.clock().time, 0.2, 1e-6) << "the clock runs across scenes";
    EXPECT_FALSE(game.openUrl("file:///x"));
    EXPECT_TRUE(game.openUrl("https://example.org"));
    // The list holds refused addresses as well as accepted ones, and it is kept even with
    // openLinks off.
    EXPECT_EQ(game.linksRequested().size(), 2u);
}

// Gives each test a path inside a folder that doesn't exist yet, so a save has to create the
// missing parents. The process id keeps runs side by side apart.
struct SettingsFile : ::testing::Test {
    void SetUp() override {
        dir = fs::temp_directory_path() / ("laga-settings-" + std::to_string(test::processId()));
        fs::remove_all(dir);
        path = dir / "sub" / "settings.json";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir, path;
};

TEST_F(SettingsFile, RoundTripsAndMissingGivesDefaults) {
    std::string error;
    EXPECT_EQ(loadUserSettings(path, &error), UserSettings{});
    EXPECT_TRUE(error.empty());
    // Until the player chooses, the file holds no vsync choice (the scene's pacing stands).
    ASSERT_TRUE(saveUserSettings(path, UserSettings{}, &error)) << error;
    EXPECT_FALSE(loadUserSettings(path).vsync.has_value());
    // An explicit false must come back as a choice, distinct from the empty vsync of a player who
    // never chose.
    UserSettings s{.musicVolume = 0.2f, .invertLook = true, .vsync = false};
    ASSERT_TRUE(saveUserSettings(path, s, &error)) << error;
    EXPECT_EQ(loadUserSettings(path), s);
}

// Loading only reports the problem. It is the next save that moves the unreadable content aside
// before writing the new file.
TEST_F(SettingsFile, ABrokenFileIsReportedAndKeptAside) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "{ not json";
    std::string error;
    EXPECT_EQ(loadUserSettings(path, &error), UserSettings{});
    EXPECT_NE(error.find(path.string()), std::string::npos);
    ASSERT_TRUE(saveUserSettings(path, UserSettings{}));
    fs::path broken = path;
    // += extends the file name to "settings.json.broken", whereas / would add a path component.
    broken += ".broken";
    std::ifstream in(broken);
    std::string kept((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(kept, "{ not json");
}

#ifndef _WIN32
// FIFOs and device links are Linux's.
TEST_F(SettingsFile, WhatIsNotASmallRegularFileIsRefusedAndLeftAlone) {
    fs::create_directories(path.parent_path());
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* message;
    };
    // The order matters, because the checks after the loop pick rows 0, 1 and 3 by index.
    const Case cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "not a regular file"},
        {"a folder", [&] { fs::create_directories(path); }, "not a regular file"},
        {"a device", [&] { fs::create_symlink("/dev/zero", path); }, "not a regular file"},
        {"a huge file",
         [&] {
             // Valid JSON, made too large only by its padding. If it were read after all, vsync
             // would be false instead of empty and the comparison with the defaults would fail.
             std::ofstream out(path);
             out << "{\"vsync\": false, \"pad\": \"" << std::string(kMaxUserSettingsBytes, 'x')
                 << "\"}";
         },
         "bytes, more than a settings file holds"},
    };
    // Opening a FIFO without a writer normally blocks, and /dev/zero never ends, so the kind of
    // file has to be checked before any reading.
    for (const Case& c : cases) {
        fs::remove_all(path);
        c.make();
        std::string error;
        EXPECT_EQ(loadUserSettings(path, &error), UserSettings{}) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(path.string()), std::string::npos) << c.what;
    }
    // Saving leaves a FIFO or a folder where it is instead of writing through or over it.
    for (const Case& c : {cases[0], cases[1]}) {
        fs::remove_all(path);
        c.make();
        std::string error;
        EXPECT_FALSE(saveUserSettings(path, UserSettings{}, &error)) << c.what;
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
        EXPECT_FALSE(fs::is_regular_file(path)) << c.what;
    }
    // A huge file is kept aside, like any other it couldn't read.
    fs::remove_all(path);
    cases[3].make();
    ASSERT_TRUE(saveUserSettings(path, UserSettings{}));
    fs::path broken = path;
    broken += ".broken";
    // A size above the limit shows that the old content was kept and not cut down to what a
    // settings file may hold.
    EXPECT_GT(fs::file_size(broken), kMaxUserSettingsBytes);
    EXPECT_EQ(loadUserSettings(path), UserSettings{});
}
#endif

// One bad value doesn't spoil the rest: 7 is clamped to 1, the text "loud" leaves the effects
// volume at 1, and fullscreen is still read.
TEST_F(SettingsFile, OutOfRangeValuesAreClampedAndWrongTypesIgnored) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << R"({"musicVolume": 7, "effectsVolume": "loud", "fullscreen": true})";
    const UserSettings s = loadUserSettings(path);
    EXPECT_EQ(s.musicVolume, 1);
    EXPECT_EQ(s.effectsVolume, 1);
    EXPECT_TRUE(s.fullscreen);
}

}  // namespace
}  // namespace laga
