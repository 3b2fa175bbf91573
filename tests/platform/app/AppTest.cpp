// The game host, links and the player's settings file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/app/AppControl.h"
#include "platform/app/Game.h"
#include "platform/app/UserSettings.h"

namespace laga {
namespace {

namespace fs = std::filesystem;

TEST(Links, OnlyWebAddressesAreHandedOn) {
    struct Case {
        const char* url;
        bool web;
    };
    for (const Case c : {Case{"https://example.org/x?y=1", true}, Case{"HTTP://EXAMPLE.ORG", true},
                         Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                         Case{"https://a b", false}, Case{"https://", false}, Case{"", false},
                         Case{"http://x\n--help", false}, Case{"ftp://x", false}})
        EXPECT_EQ(isWebAddress(c.url), c.web) << c.url;
}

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
    EXPECT_EQ(game.linksRequested().size(), 2u);
}

struct SettingsFile : ::testing::Test {
    void SetUp() override {
        dir = fs::temp_directory_path() / ("laga-settings-" + std::to_string(::getpid()));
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
    UserSettings s{.musicVolume = 0.2f, .invertLook = true, .vsync = false};
    ASSERT_TRUE(saveUserSettings(path, s, &error)) << error;
    EXPECT_EQ(loadUserSettings(path), s);
}

TEST_F(SettingsFile, ABrokenFileIsReportedAndKeptAside) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "{ not json";
    std::string error;
    EXPECT_EQ(loadUserSettings(path, &error), UserSettings{});
    EXPECT_NE(error.find(path.string()), std::string::npos);
    ASSERT_TRUE(saveUserSettings(path, UserSettings{}));
    fs::path broken = path;
    broken += ".broken";
    std::ifstream in(broken);
    std::string kept((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(kept, "{ not json");
}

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
