// Platform mode, the control overlays, the sound cues, the wallets and the profile keys.
#include <gtest/gtest.h>

#include <limits>

#include "foundation/ControllerUI.h"
#include "foundation/Platform.h"
#include "foundation/ProfileKeys.h"
#include "foundation/SFX.h"
#include "foundation/StatsMenu.h"
#include "foundation/StatsUIOffline.h"
#include "content/ClipLibrary.h"
#include "platform/store/MemoryProfileStore.h"
#include "support/SceneFixture.h"

namespace laga {
namespace {

// Gives each test an empty in-memory store. The platform flags are static and outlive a scene, so
// they are reset on both sides to keep one test from leaking into the next.
struct WalletFixture : test::SceneFixture {
    WalletFixture() {
        Platform::resetForNewProcess();
        services.provide<ProfileStore>(&store);
    }
    ~WalletFixture() { Platform::resetForNewProcess(); }
    /// Replaces the scene by a fresh one, as a scene load does.
    void reload() {
        // The new scene gets the same services, so the store and its values carry over. References
        // to components of the old scene dangle after this call.
        scene =
            std::make_unique<Scene>("Next", SceneContext{services, log, clock, random, &content});
    }
    StatsMenu& menu() {
        auto& m = scene->createObject("StatsMenu").addComponent<StatsMenu>();
        m.CoinTxt = scene->createObject("Coin").addComponent<Text>().refAs<Text>();
        m.KillTxt = scene->createObject("Kill").addComponent<Text>().refAs<Text>();
        // The texts are wired first, and the frame then lets the menu read the store and fill them
        // in.
        frame();
        return m;
    }
    StatsUIOffline& hud() {
        auto& h = scene->createObject("HUD").addComponent<StatsUIOffline>();
        h.CoinTXT = scene->createObject("Coin").addComponent<Text>().refAs<Text>();
        h.killTotalTxt = scene->createObject("Kill").addComponent<Text>().refAs<Text>();
        frame();
        return h;
    }
    MemoryProfileStore store;
};

TEST(Wallets, FirstStartAtTheMenuGivesAThousandCoinsSavedAtOnce) {
    WalletFixture f;
    StatsMenu& m = f.menu();
    EXPECT_EQ(m.CoinTxt->text, "1000");
    EXPECT_EQ(m.KillTxt->text, "0");
    // Looks at the saved value, not the current one, so a starting balance that was written but
    // never saved would fail.
    EXPECT_EQ(f.store.savedValue(keys::coin), StoreValue{1000});
}

TEST(Wallets, HudBeforeMenuStartsAtZeroAndTheMenuThenKeepsTheBalance) {
    WalletFixture f;
    StatsUIOffline& h = f.hud();
    EXPECT_EQ(h.CoinTXT->text, "0");
    h.AddCoin(30);
    h.addKill();
    // The coin key now exists, and that is what keeps the menu from handing out its starting
    // thousand after the reload.
    EXPECT_EQ(f.store.getInt(keys::coin), 30);
    EXPECT_EQ(f.store.getInt(keys::killOffline), 1);
    EXPECT_EQ(f.store.saveCount(), 0) << "the wallets write through without saving";
    f.reload();
    EXPECT_EQ(f.menu().CoinTxt->text, "30");
}

TEST(Wallets, CountersAreReadOnceAndShownAsPlainDecimal) {
    WalletFixture f;
    f.store.setInt(keys::coin, -5);
    StatsUIOffline& h = f.hud();
    EXPECT_EQ(h.CoinTXT->text, "-5");
    f.store.setInt(keys::coin, 500);  // a change elsewhere doesn't reach this copy
    h.AddCoin(30);
    // The sum is -5 + 30 = 25 from the HUD's own copy, not 530 from the store, and it then
    // replaces the 500 written in between.
    EXPECT_EQ(h.CoinTXT->text, "25");
    EXPECT_EQ(f.store.getInt(keys::coin), 25);
}

// Sums are held at the limits instead of wrapping round, which for signed integers would be
// undefined behaviour. For example, a balance 10 below the maximum plus 30 would be 20 too large
// and stays at the maximum. The largest plus the smallest value fits, so it gives a plain -1.
TEST(Wallets, CoinsAndKillsStopAtTheEndsOfTheIntRange) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        int32_t storedCoin, add, coinAfter;
    };
    for (const Case c : {Case{kMax - 10, 30, kMax}, Case{kMax, kMax, kMax},
                         Case{kMin + 5, -30, kMin}, Case{kMin, kMin, kMin}, Case{kMax, kMin, -1}}) {
        // Every case needs a fresh fixture, as the HUD takes its balance from the store only when
        // it is created.
        WalletFixture f;
        f.store.setInt(keys::coin, c.storedCoin);
        StatsUIOffline& h = f.hud();
        h.AddCoin(c.add);
        EXPECT_EQ(h.coin, c.coinAfter) << c.storedCoin << " + " << c.add;
        EXPECT_EQ(h.CoinTXT->text, std::to_string(c.coinAfter));
        EXPECT_EQ(f.store.getInt(keys::coin), c.coinAfter);
    }
    WalletFixture f;
    f.store.setInt(keys::killOffline, kMax);
    StatsUIOffline& h = f.hud();
    h.addKill();
    EXPECT_EQ(h.kill, kMax);
    EXPECT_EQ(h.killTotalTxt->text, "2147483647");
    EXPECT_EQ(f.store.getInt(keys::killOffline), kMax);
}

TEST(Wallets, MenuShowsARenameCutInTheNextFrame) {
    WalletFixture f;
    StatsMenu& m = f.menu();
    // Changes the field directly, without a method that could refresh the text, so the menu has to
    // pick up the new value by itself in the next frame.
    m.coin -= 1000;
    f.frame();
    EXPECT_EQ(m.CoinTxt->text, "0");
}

struct OverlayCase {
    bool android, windows;
    bool mobileActive, desktopActive;
};

class Overlays : public ::testing::TestWithParam<OverlayCase> {};

TEST_P(Overlays, ChosenOnceAtCreationByTheFlags) {
    const OverlayCase c = GetParam();
    WalletFixture f;
    GameObject *mobile = nullptr, *desktop = nullptr;
    // Building everything in one go sets the flags and references before the components wake.
    // Assigned after waking, they would come too late for a choice that is made once.
    f.scene->build([&] {
        auto& p = f.scene->createObject("Platform").addComponent<Platform>();
        p.android = c.android;
        p.windows = c.windows;
        auto& ui = f.scene->createObject("UI").addComponent<ControllerUI>();
        mobile = &f.scene->createObject("Mobile");
        desktop = &f.scene->createObject("Desktop");
        desktop->setActive(false);  // the scene's own state, kept with neither flag
        ui.ControlMobile = mobile->ref();
        ui.ControlDekstop = desktop->ref();
    });
    f.frame();
    EXPECT_EQ(Platform::Android, c.android);
    EXPECT_EQ(Platform::Windows, c.windows);
    EXPECT_EQ(mobile->activeSelf(), c.mobileActive);
    EXPECT_EQ(desktop->activeSelf(), c.desktopActive);
    // Each flag must leave its name in the log exactly when it is set, so a missing line and a
    // stray one both fail.
    EXPECT_EQ(f.recorder->contains("Android"), c.android);
    EXPECT_EQ(f.recorder->contains("Windows"), c.windows);
}

// With both flags set, Android wins and the mobile controls show. With neither, the scene's own
// state stays, which here looks the same as the Android row.
INSTANTIATE_TEST_SUITE_P(Modes, Overlays,
                         ::testing::Values(OverlayCase{false, true, false, true},
                                           OverlayCase{true, false, true, false},
                                           OverlayCase{true, true, true, false},
                                           OverlayCase{false, false, true, false}));

TEST(Platform, FlagsOutliveTheirSceneAndAreNeverCleared) {
    WalletFixture f;
    // Outside build() the component wakes inside addComponent, before the assignment runs, so the
    // static flag stays false.
    f.scene->createObject("P").addComponent<Platform>().windows = true;  // woke before the field
    EXPECT_FALSE(Platform::Windows);
    f.scene->build([&] { f.scene->createObject("P2").addComponent<Platform>().android = true; });
    f.reload();
    // This component has neither flag set, yet Android stays true from the earlier scene: waking
    // can raise a flag but not lower it.
    f.scene->build([&] { f.scene->createObject("P3").addComponent<Platform>(); });
    EXPECT_TRUE(Platform::Android);
}

TEST(SoundCues, ACueCutsOffTheOneThatPlays) {
    WalletFixture f;
    auto& o = f.scene->createObject("SFX");
    auto& src = o.addComponent<AudioSource>();
    auto& sfx = o.addComponent<SFX>();
    sfx.audioSource = src.refAs<AudioSource>();
    sfx.audioClips = {clips::uiRefusal(), clips::uiSuccess(), clips::uiEquip()};
    sfx.PlaySFX(0);
    // Moves playback off zero, so that the return to 0 after the next cue proves a restart.
    f.run(0.05f);
    ASSERT_TRUE(src.isPlaying());
    EXPECT_GT(src.playbackTime(), 0);
    sfx.PlaySFX(1);
    EXPECT_EQ(src.playingClip(), clips::uiSuccess());
    EXPECT_EQ(src.playbackTime(), 0);
    // Three cues make 0 to 2 the valid indices, so 3 is the first one outside.
    sfx.PlaySFX(3);  // outside the cues: nothing changes
    EXPECT_EQ(src.playingClip(), clips::uiSuccess());
}

// Any underscore comes from the key itself: senjata_ ends in one, skin_baju doesn't. The profile
// is stored under these strings, so another format would no longer find values saved before.
TEST(ProfileKeys, CompositeKeysAppendTheIndexWithoutSeparator) {
    EXPECT_EQ(keys::composite(keys::skin_baju, 12), "skin_baju12");
    EXPECT_EQ(keys::composite(keys::senjata_, 12), "senjata_12");
    EXPECT_EQ(keys::composite(keys::skin_sarung, 0), "skin_sarung0");
}

}  // namespace
}  // namespace laga
