// The player bot in the village: it finds its way round what stands between it and a fighter.
#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyStats.h"
#include "foundation/Platform.h"
#include "platform/app/Game.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/store/MemoryProfileStore.h"
#include "runner/PlayerBot.h"

namespace laga {
namespace {

TEST(PlayerBot, WalksRoundACrateToAFighterStandingBehindItAndDefeatsIt) {
    // Where an hour's run once ended: the avatar pressed into a crate with the fighters just
    // beyond their reach on the other side.
    struct Case {
        const char* name;
        Vec3 avatar;
        Vec3 fighter;
    };
    for (const Case& c : {Case{"crate", {-17.45f, 0, -5.6f}, {-17.3f, 0, -2.7f}},
                          Case{"house", {-21, 0, 4}, {-31, 0, 4}}}) {
        SCOPED_TRACE(c.name);
        Platform::resetForNewProcess();
        ContentRegistry content;
        registerGameContent(content);
        Game game(content, GameSettings{.seed = 2, .openLinks = false});
        MemoryProfileStore store;
        Input input;
        game.services().provide<ProfileStore>(&store);
        game.services().provide<Input>(&input);
        ASSERT_TRUE(game.loadSceneNow("Offline"));
        game.tick(1.0f / 60);
        Scene& scene = *game.scene();
        // One fighter, which stays where it is put; everyone else leaves.
        EnemyStats* target = scene.findAll<EnemyStats>().front();
        for (GameObject* e : scene.findAllWithTag("Enemy"))
            if (e != &target->gameObject()) scene.destroy(*e);
        auto* ai = target->getComponent<EnemyAI>();
        ai->StopChase();
        ai->player.reset();
        ASSERT_TRUE(target->getComponent<NavMeshAgent>()->warp(c.fighter));
        scene.findWithTag("Player")->transform().setPosition(c.avatar);
        game.tick(1.0f / 60);

        auto bot = makePlayerBot();
        for (int i = 0; i < 60 * 60 && !target->isDead; ++i) {
            bot->beforeFrame(scene, input);
            game.tick(1.0f / 60);
            input.endFrame();
        }
        EXPECT_TRUE(target->isDead);
        Platform::resetForNewProcess();
    }
}

}  // namespace
}  // namespace laga
