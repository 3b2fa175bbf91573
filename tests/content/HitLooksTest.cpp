// What a blow and a skill look like in the real village, played through the player's buttons:
// the struck fighter flashes, its damage rises as a number, the swing holds still a moment
// while the game clock runs on, and each skill shows its own trail, burst or ring.
#include <gtest/gtest.h>

#include <cmath>

#include "content/GameContent.h"
#include "content/SkillLook.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyStats.h"
#include "foundation/Platform.h"
#include "platform/app/Game.h"
#include "platform/core/Clock.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/FigureRig.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/MemoryProfileStore.h"
#include "platform/ui/FloatingTexts.h"

namespace laga {
namespace {

constexpr float kDt = 1.0f / 60;

struct HitLooks : ::testing::Test {
    void SetUp() override {
        Platform::resetForNewProcess();
        registerGameContent(content);
        game = std::make_unique<Game>(content, GameSettings{.seed = 4, .openLinks = false});
        game->services().provide<ProfileStore>(&store);
        game->services().provide<Input>(&input);
        ASSERT_TRUE(game->loadSceneNow("Offline"));
        step();
        Scene& s = *game->scene();
        player = s.findWithTag("Player");
        ASSERT_TRUE(player);
        // One fighter, standing still right in front of the player; every other enemy away.
        for (GameObject* e : s.findAllWithTag("Enemy")) {
            // The first enemy with EnemyStats is kept; later fighters fall to the else branch
            // along with the anomalies, so only one target is left to strike.
            if (!fighter && e->getComponent<EnemyStats>())
                fighter = e;
            else
                e->setActive(false);
        }
        ASSERT_TRUE(fighter);
        // With thinking and navigation both off, nothing of its own moves the fighter from the
        // spot set next, 1.2 ahead of the player and within reach of a swing.
        fighter->getComponent<EnemyAI>()->setEnabled(false);
        fighter->getComponent<NavMeshAgent>()->setEnabled(false);
        fighter->transform().setPosition(player->transform().position() +
                                         player->transform().forward() * 1.2f);
        step();
    }
    void TearDown() override {
        game.reset();
        Platform::resetForNewProcess();
    }
    void step() {
        game->tick(kDt);
        input.endFrame();
        // Counts each tick, SetUp's included, so that the clock can later be compared with the
        // frames really run.
        ++frames;
    }
    // Gives the strongest flash in the whole tree, since the renderers may sit on parts below the
    // figure. The lambda receives itself as an argument because a lambda has no name to call
    // itself by.
    float flashOf(GameObject& figure) {
        float most = 0;
        auto visit = [&](auto& self, GameObject& o) -> void {
            if (auto* m = o.getComponent<MeshRenderer>()) most = std::max(most, m->flash.a);
            for (GameObject* c : o.children()) self(self, *c);
        };
        visit(visit, figure);
        return most;
    }

    ContentRegistry content;
    MemoryProfileStore store;
    Input input;
    std::unique_ptr<Game> game;
    GameObject* player = nullptr;
    GameObject* fighter = nullptr;
    int frames = 0;
};

TEST_F(HitLooks, ABlowFlashesRisesAsANumberAndHoldsTheSwingWithTheClockRunningOn) {
    auto* health = fighter->getComponent<EnemyStats>();
    const float before = health->health;
    FigureRig* swing = player->getComponentInChildren<FigureRig>();
    ASSERT_TRUE(swing);
    input.controls().tap("attack");
    // Runs until the health changes, for a second at most, and stops in the frame of the blow,
    // before the flash has had time to fade.
    int waited = 0;
    while (health->health == before && waited++ < 60) step();
    ASSERT_LT(health->health, before) << "the swing reached the fighter";
    // The number on screen is whole, so the loss is rounded before the comparison: a loss of 12
    // must read "12".
    const int dealt = static_cast<int>(std::lround(before - health->health));

    EXPECT_GT(flashOf(*fighter), 0.5f) << "the struck figure flashes at once";
    const auto* numbers = game->scene()->findSystem<FloatingTexts>();
    ASSERT_TRUE(numbers);
    ASSERT_FALSE(numbers->texts().empty());
    EXPECT_EQ(numbers->texts().back().text, std::to_string(dealt));
    // The hold is looked for one frame after the blow, while the flash and the number are expected
    // in the blow's own frame.
    step();
    EXPECT_GT(swing->poseLag(), 0) << "the attacker's swing holds still";

    for (int i = 0; i < 40; ++i) step();
    EXPECT_EQ(flashOf(*fighter), 0) << "the flash is gone";
    EXPECT_EQ(swing->poseLag(), 0) << "the swing is back in step";
    // The hold must come from the pose lagging, not from slowed time. Every frame advances the
    // clock by a full sixtieth of a second; even one shortened frame would show against this
    // tolerance.
    EXPECT_NEAR(game->clock().time, frames * kDt, 1e-6) << "the game clock is untouched";
    // With the 41 frames above, the number has had 81 frames, about 1.35 seconds, to rise and
    // vanish.
    for (int i = 0; i < 40; ++i) step();
    EXPECT_TRUE(numbers->texts().empty()) << "the number has risen and gone";
}

TEST_F(HitLooks, EachSkillHasItsOwnLook) {
    auto* look = player->getComponent<content::SkillLook>();
    ASSERT_TRUE(look);
    ASSERT_TRUE(look->trail && look->burst && look->ring);

    input.controls().tap("skill1");
    step();
    EXPECT_TRUE(look->trail->isPlaying()) << "a trail follows the weapon";
    for (int i = 0; i < 60; ++i) step();  // the skill is over
    // Kept after the first skill has ended, so that a trail started by either later skill shows as
    // a higher count, even if it has stopped by then.
    const int trailPlays = look->trail->playCount();

    input.controls().tap("skill2");
    step();
    // A count of exactly 1 also shows that the first skill made no burst.
    EXPECT_EQ(look->burst->playCount(), 1) << "a burst at the chest";
    for (int i = 0; i < 60; ++i) step();

    input.controls().tap("skill3");
    step();
    ASSERT_TRUE(look->ring->activeSelf()) << "a ring on the ground";
    // Measured in the skill's first frame; twenty frames later the ring must be more than one unit
    // wider in scale.
    const float first = look->ring->transform().localScale.x;
    for (int i = 0; i < 20; ++i) step();
    EXPECT_GT(look->ring->transform().localScale.x, first + 1) << "the ring spreads";
    // Brings the ring to about two seconds since the tap, by when it must be hidden again.
    for (int i = 0; i < 100; ++i) step();
    EXPECT_FALSE(look->ring->activeSelf()) << "and goes with the skill";
    EXPECT_EQ(look->trail->playCount(), trailPlays) << "skills 2 and 3 draw no trail";
}

}  // namespace
}  // namespace laga
