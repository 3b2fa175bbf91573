/*
 * Checks raycasts and sphere overlaps against small scenes whose distances can be worked out by
 * hand. Most checks use a row of three boxes along +x, built afresh for each case, and vary the
 * reach, the layer mask and whether triggers count. The others cover scale, centre offsets and
 * bodies that carry several colliders, where the result has to name the collider and not just the
 * body.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace laga::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

/// Along +x from the origin: a trigger (faces x = 1, 2), a near box on Enemy (2.5, 3.5) and a
/// far box on Static (5.5, 6.5).
struct Row : PhysicsFixture {
    // The boxes keep their default size of one unit a side, so each face lies half a unit from the
    // centre given here.
    Row() {
        trigger = &box("Trigger", {1.5f, 0, 0}, {.isTrigger = true});
        nearBox = &box("Near", {3, 0, 0}, {.layer = kBodyLayer});
        farBox = &box("Far", {6, 0, 0}, {.layer = kSceneryLayer});
    }
    Collider* trigger = nullptr;
    Collider* nearBox = nullptr;
    Collider* farBox = nullptr;
};

// No step runs between building the row and casting the ray, so a query has to see colliders that
// were only just added.
TEST(Raycast, hitsTheNearestColliderItMayHitWithinReach) {
    struct Case {
        const char* name;
        Vec3 origin;
        float maxDistance;
        uint32_t mask;
        bool hitTriggers;
        const char* expected;  // null: no hit
        float distance;
    };
    // A reach of 2.4 stops just short of the near face at 2.5. A ray starting at x = 3, the middle
    // of Near, ignores that box and meets Far at 5.5, which is 2.5 away.
    const Case cases[] = {
        {"nearest solid", {0, 0, 0}, 10, kAllLayers, false, "Near", 2.5f},
        {"triggers when asked", {0, 0, 0}, 10, kAllLayers, true, "Trigger", 1.0f},
        {"out of reach", {0, 0, 0}, 2.4f, kAllLayers, false, nullptr, 0},
        {"masked out", {0, 0, 0}, 10, ~layerBit(kBodyLayer), false, "Far", 5.5f},
        {"starting inside a box", {3, 0, 0}, 10, kAllLayers, false, "Far", 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Row f;
        // The direction is two units long on purpose: distances must still come out in world
        // units, 2.5 to the near box and not 1.25.
        const auto hit =
            f.world().raycast(c.origin, {2, 0, 0}, c.maxDistance, c.mask, c.hitTriggers);
        if (!c.expected) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider->gameObject().name(), c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit->point.x, c.origin.x + c.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.x, -1, 1e-3f);
    }
}

TEST(Raycast, seesScaleCentreOffsetsAndEachColliderOfABody) {
    PhysicsFixture f;
    GameObject& big = f.object("Big", {20, 0, 0});
    // Scale acts on the centre offset as well as the radius. The sphere's left side is then at x =
    // 19, four units from the ray's start at 15.
    big.transform().localScale = {2, 2, 2};
    big.addComponent<SphereCollider>(SphereCollider::Settings{.center = {0, 1, 0}});  // r 1 at y 2
    GameObject& totem = f.object("Totem", {0, 0, 10});
    auto& low = totem.addComponent<SphereCollider>();
    auto& high = totem.addComponent<SphereCollider>(SphereCollider::Settings{.center = {0, 2, 0}});
    // Without gravity the totem stays where it was put during the step, with its spheres at y = 0
    // and y = 2.
    totem.addComponent<Rigidbody>(Rigidbody::Settings{.useGravity = false});
    f.step();

    const auto scaled = f.world().raycast({15, 2, 0}, {1, 0, 0}, 10);
    ASSERT_TRUE(scaled.has_value());
    EXPECT_NEAR(scaled->distance, 4, 1e-3f);
    const auto top = f.world().raycast({0, 2, 5}, {0, 0, 1}, 10);
    const auto bottom = f.world().raycast({0, 0, 5}, {0, 0, 1}, 10);
    ASSERT_TRUE(top && bottom);
    EXPECT_EQ(top->collider, &high);
    EXPECT_EQ(bottom->collider, &low);
    EXPECT_NEAR(top->distance, 4.5f, 1e-3f);
}

TEST(OverlapSphere, findsEachOverlappingColliderOnTheMaskOnce) {
    Row f;
    auto& here = f.box("Here", {0, 0, 0});
    GameObject& totem = f.object("Totem", {0, 0, -3});
    totem.addComponent<BoxCollider>();
    auto& head = totem.addComponent<SphereCollider>(SphereCollider::Settings{.center = {0, 3, 0}});
    totem.addComponent<Rigidbody>(Rigidbody::Settings{.useGravity = false});

    // The sphere reaches from x = -1.7 to 2.7, past the near face at 2.5 but short of Far. The
    // totem's box begins at z = -2.5, just beyond the radius of 2.2.
    EXPECT_THAT(f.world().overlapSphere({0.5f, 0, 0}, 2.2f, kAllLayers),
                UnorderedElementsAre(&here, f.nearBox));
    EXPECT_THAT(f.world().overlapSphere({0.5f, 0, 0}, 2.2f, kAllLayers, true),
                UnorderedElementsAre(&here, f.trigger, f.nearBox));
    EXPECT_THAT(f.world().overlapSphere({0.5f, 0, 0}, 2.2f, layerBit(kBodyLayer)),
                ElementsAre(f.nearBox));
    // Centred on the head, three units above the totem's box, so only one of that body's two
    // colliders may be returned.
    EXPECT_THAT(f.world().overlapSphere({0, 3, -3}, 0.6f, kAllLayers), ElementsAre(&head));
    EXPECT_THAT(f.world().overlapSphere({0, 20, 0}, 1, kAllLayers), IsEmpty());
}

}  // namespace
}  // namespace laga::test
