// The follow camera in the real village: standing beside a house with the camera turned over
// it, the player stays in view (the roof stops the camera as its walls do).
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "avatar/TP_Cam.h"
#include "content/GameContent.h"
#include "content/VillageLayout.h"
#include "foundation/Platform.h"
#include "platform/app/Game.h"
#include "platform/input/Input.h"
#include "platform/render/Mat4.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/MemoryProfileStore.h"

namespace laga {
namespace {

/// Distance along the segment `from`→`to` to the first drawn triangle of the meshes at and
/// below `root` (what the player would see in the way), or nullopt when none is crossed.
std::optional<float> firstDrawnHit(GameObject& root, Vec3 from, Vec3 to) {
    std::optional<float> best;
    const Vec3 dir = to - from;
    auto visit = [&](auto& self, GameObject& o) -> void {
        if (!o.activeSelf()) return;
        if (auto* r = o.getComponent<MeshRenderer>(); r && r->mesh && r->visible) {
            const Transform& t = o.transform();
            const Mat4 m = Mat4::trs(t.position(), t.rotation(), t.lossyScale());
            const Mesh& mesh = *r->mesh;
            for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
                const Vec3 a = m.transformPoint(mesh.positions[mesh.indices[i]]);
                const Vec3 b = m.transformPoint(mesh.positions[mesh.indices[i + 1]]);
                const Vec3 c = m.transformPoint(mesh.positions[mesh.indices[i + 2]]);
                // Möller–Trumbore, both faces.
                const Vec3 e1 = b - a, e2 = c - a, p = cross(dir, e2);
                const float det = dot(e1, p);
                if (std::abs(det) < 1e-9f) continue;
                const Vec3 s = from - a;
                const float u = dot(s, p) / det;
                if (u < 0 || u > 1) continue;
                const Vec3 q = cross(s, e1);
                const float v = dot(dir, q) / det;
                if (v < 0 || u + v > 1) continue;
                const float k = dot(e2, q) / det;
                if (k > 0 && k < 1 && (!best || k < *best)) best = k;
            }
        }
        for (GameObject* child : o.children()) self(self, *child);
    };
    visit(visit, root);
    if (best) *best *= dir.length();
    return best;
}

struct BesideAHouse : ::testing::TestWithParam<int> {
    void SetUp() override {
        Platform::resetForNewProcess();
        registerGameContent(content);
        game = std::make_unique<Game>(content, GameSettings{.seed = 2, .openLinks = false});
        game->services().provide<ProfileStore>(&store);
        game->services().provide<Input>(&input);
        ASSERT_TRUE(game->loadSceneNow("Offline"));
        game->tick(1.0f / 60);
        for (GameObject* e : game->scene()->findAllWithTag("Enemy")) e->setActive(false);
    }
    void TearDown() override {
        game.reset();
        Platform::resetForNewProcess();
    }
    ContentRegistry content;
    MemoryProfileStore store;
    Input input;
    std::unique_ptr<Game> game;
};

TEST_P(BesideAHouse, TheCameraTurnedOverTheRoofStillSeesThePlayer) {
    const content::Placed house = content::villageHouses()[static_cast<std::size_t>(GetParam())];
    Scene& s = *game->scene();
    GameObject* player = s.findWithTag("Player");
    ASSERT_TRUE(player);
    auto* cam = player->getComponentInChildren<TP_Cam>();
    ASSERT_TRUE(cam);
    // Beside a side wall (about 3 units from the middle of every house), the camera looking
    // from over the house toward the player, straight on and at an angle.
    const Vec3 out = Quat::euler(0, house.yaw) * Vec3::right();
    const char* kNames[] = {"RumahPanggung", "Joglo", "RumahBambu"};
    const std::string houseName = kNames[house.variant];
    for (const float away : {4.2f, 5.6f})
        for (const float turn : {0.0f, 35.0f, -35.0f}) {
            SCOPED_TRACE("turn " + std::to_string(turn) + ", " + std::to_string(away) + " out");
            player->transform().setPosition(house.position + out * away + Vec3{0, 0.05f, 0});
            cam->yaw = std::atan2(out.x, out.z) * kRadToDeg + turn;
            for (int i = 0; i < 120; ++i) game->tick(1.0f / 60);
            const Vec3 eye = cam->transform().position();
            const Vec3 chest = player->transform().position() + Vec3{0, 1.2f, 0};
            std::optional<float> hit;
            for (GameObject* root : s.roots())
                if (root->name() == houseName &&
                    (root->transform().position() - house.position).length() < 0.1f)
                    if (auto h = firstDrawnHit(*root, eye, chest); h && (!hit || *h < *hit))
                        hit = h;
            EXPECT_FALSE(hit) << "the house hides the player from the camera at (" << eye.x << ", "
                              << eye.y << ", " << eye.z << "), " << (hit ? *hit : 0)
                              << " units from the camera";
        }
}

// The village's houses 0, 1 and 2 are its three kinds (on stilts, joglo, bamboo).
INSTANTIATE_TEST_SUITE_P(Houses, BesideAHouse, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace laga
