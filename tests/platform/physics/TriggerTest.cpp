/*
 * Checks which objects are told about trigger entries, and when. Colliders are moved, switched on
 * or off, or given other layers, then a physics step runs and the recorders show what was
 * reported. An entry is told once, during a step, to the object that owns the trigger volume, and
 * the pair must stop counting before it can enter again. Further tests cover moving bodies,
 * callbacks that change the scene while entries are being told, and the fields a collider shows to
 * tools.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace laga::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

/// A trigger volume at the origin and a "hit" sphere waiting five units away.
struct VolumeAndHit : PhysicsFixture {
    // The volume spans -1 to 1 on each axis and the weapon waits well outside. The weapon's
    // collider is solid and neither object has a body, so entries must work for plain colliders
    // moved by their transforms.
    VolumeAndHit() {
        volume = &box("Volume", {0, 0, 0}, {.size = {2, 2, 2}, .isTrigger = true});
        volumeLog = &volume->gameObject().addComponent<TriggerRecorder>();
        GameObject& weapon = object("Weapon", {5, 0, 0});
        weapon.setTag("hit");
        hit = &weapon.addComponent<SphereCollider>(SphereCollider::Settings{.radius = 0.25f});
        hitLog = &weapon.addComponent<TriggerRecorder>();
    }
    // Only moves the transform. The entry is told in the next step, so each move in these tests is
    // followed by one.
    void moveHit(Vec3 to) { hit->transform().setPosition(to); }

    BoxCollider* volume = nullptr;
    TriggerRecorder* volumeLog = nullptr;
    SphereCollider* hit = nullptr;
    TriggerRecorder* hitLog = nullptr;
};

TEST(TriggerEntries, aColliderMovedIntoAVolumeEntersOnceUntilItLeaves) {
    VolumeAndHit f;
    // Nothing may be reported while the two are apart, so that the first entry below can only come
    // from the move.
    f.step(2);
    EXPECT_THAT(f.volumeLog->entered, IsEmpty());

    // The sphere now ends at x = 0.75, fully inside the volume.
    f.moveHit({0.5f, 0, 0});
    f.step();
    ASSERT_THAT(f.volumeLog->entered, ElementsAre(f.hit));
    // The receiver can tell what struck it from the tag of the object that owns the collider.
    EXPECT_EQ(f.volumeLog->entered[0]->tag(), "hit");
    EXPECT_THAT(f.hitLog->entered, IsEmpty()) << "a solid collider entered hears nothing";

    f.step(10);  // staying inside
    EXPECT_EQ(f.volumeLog->entered.size(), 1u);

    // A step with the weapon outside ends the overlap, so coming back is a second entry, even from
    // another side.
    f.moveHit({5, 0, 0});
    f.step();
    f.moveHit({-0.5f, 0.5f, 0});
    f.step();
    EXPECT_EQ(f.volumeLog->count(*f.hit), 2);
    EXPECT_THAT(f.hitLog->entered, IsEmpty());
}

TEST(TriggerEntries, OnlyTheTriggerVolumesOwnObjectHearsOneEntryPerBlow) {
    // A receiver with a solid body and a receiving volume, struck by a trigger weapon and by a
    // solid one. The receiver hears each blow once, through its volume; a trigger weapon hears
    // both colliders it entered.
    struct Case {
        const char* name;
        bool weaponIsTrigger;
        // The number of entries the weapon's own object should hear: two as a trigger, for the
        // solid body and the volume, and none as a solid.
        int weaponHears;
    };
    for (const Case& c : {Case{"trigger weapon", true, 2}, Case{"solid weapon", false, 0}}) {
        SCOPED_TRACE(c.name);
        PhysicsFixture f;
        GameObject& fighter = f.object("Fighter", {0, 0, 0});
        fighter.addComponent<CapsuleCollider>(
            CapsuleCollider::Settings{.radius = 0.4f, .center = {0, 1, 0}});
        auto& volume = fighter.addComponent<CapsuleCollider>(
            CapsuleCollider::Settings{.radius = 0.5f, .center = {0, 1, 0}, .isTrigger = true});
        auto& fighterLog = fighter.addComponent<TriggerRecorder>();
        GameObject& weapon = f.object("Weapon", {4, 1, 0});
        auto& hit = weapon.addComponent<BoxCollider>(
            BoxCollider::Settings{.size = {1, 1, 1}, .isTrigger = c.weaponIsTrigger});
        auto& weaponLog = weapon.addComponent<TriggerRecorder>();
        // This step runs with the weapon still four units away, so the blow comes from the move
        // and not from how the scene was built.
        f.step();
        weapon.transform().setPosition({0.2f, 1, 0});  // deep in both the body and the volume
        f.step(5);
        // The weapon overlaps both of the fighter's colliders, but the solid one hears nothing,
        // which leaves a single entry. The extra steps before this check would show any repeats.
        EXPECT_THAT(fighterLog.entered, ElementsAre(&hit)) << "one blow, one entry";
        EXPECT_EQ(static_cast<int>(weaponLog.entered.size()), c.weaponHears);
        EXPECT_EQ(weaponLog.count(volume), c.weaponIsTrigger ? 1 : 0);
    }
}

// In the cases within one frame, the pair overlaps at the step before and at the step after.
// Comparing overlaps between steps would find no change, so switching off has to end the pair by
// itself.
TEST(TriggerEntries, enablingAColliderThatAlreadyOverlapsIsANewEntry) {
    struct Case {
        const char* name;
        bool viaObject;      // deactivate the object instead of disabling the collider
        bool stepInBetween;  // a physics step runs while it is off
    };
    for (const Case& c : {Case{"collider off, step, on", false, true},
                          Case{"object inactive, step, active", true, true},
                          Case{"collider off and on within one frame", false, false},
                          Case{"object inactive and active within one frame", true, false}}) {
        SCOPED_TRACE(c.name);
        VolumeAndHit f;
        f.moveHit({0.5f, 0, 0});
        f.step();
        // The starting point for the counts below: one entry from the move, before anything is
        // switched off.
        ASSERT_EQ(f.volumeLog->count(*f.hit), 1);

        // Switches the weapon in one of two ways, through its object or its collider. Both must
        // lead to the same entries.
        auto setOn = [&](bool on) {
            if (c.viaObject)
                f.hit->gameObject().setActive(on);
            else
                f.hit->setEnabled(on);
        };
        setOn(false);
        if (c.stepInBetween) f.step(3);
        EXPECT_EQ(f.volumeLog->count(*f.hit), 1) << "no entries while off";
        setOn(true);
        f.step();
        EXPECT_EQ(f.volumeLog->count(*f.hit), 2);
    }
}

// Each case places the weapon inside the volume; only the layers and the parent differ. The last
// two cases use the same layers, so the owner alone decides between no entry and one.
TEST(TriggerEntries, layersSetApartAndTheSameOwnerRuleKeepPairsFromEntering) {
    constexpr int kWeapon = 3;
    constexpr int kBody = 4;
    struct Case {
        const char* name;
        int hitLayer;
        int volumeLayer;
        // Puts the weapon two levels below the fighter, through the hand, so the owner must be
        // found further up than the direct parent.
        bool hitUnderVolumeOwner;
        bool enters;
    };
    const Case cases[] = {
        {"layers set apart", kWeapon, kBody, false, false},
        {"layers set apart, either way round", kBody, kWeapon, false, false},
        {"layers that meet", kWeapon, kWeapon, false, true},
        {"default layers, same owner", PhysicsLayers::Default, PhysicsLayers::Default, true, false},
        {"default layers", PhysicsLayers::Default, PhysicsLayers::Default, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsFixture f;
        // Set for one order of the two layers only. The second case swaps them between weapon and
        // volume, to show that the rule works both ways.
        f.world().setLayersMeet(kWeapon, kBody, false);
        GameObject& fighter = f.object("Fighter", {0, 0, 0});
        fighter.addComponent<CapsuleCollider>(CapsuleCollider::Settings{
            .center = {0, 1, 0}, .isTrigger = true, .layer = c.volumeLayer});
        auto& log = fighter.addComponent<TriggerRecorder>();
        GameObject& hand =
            f.object("Hand", {0.2f, 1, 0}, c.hitUnderVolumeOwner ? &fighter : nullptr);
        GameObject& weapon = f.object("Weapon", {3, 1, 0}, &hand);
        auto& hit = weapon.addComponent<BoxCollider>(
            BoxCollider::Settings{.size = {0.2f, 0.2f, 1}, .isTrigger = true, .layer = c.hitLayer});
        // A step with the weapon outside comes first, so that what is counted is a real move into
        // the volume.
        f.step();
        weapon.transform().setPosition({0.3f, 1, 0});
        f.step();
        EXPECT_EQ(log.count(hit), c.enters ? 1 : 0);
    }
}

TEST(TriggerEntries, aLayerChangeWhileOverlappingCountsFromTheNextStep) {
    // The weapon already sits inside the volume on layers that don't meet; then either the
    // layer table or the weapon's layer changes, and the pair counts (once) from the next step.
    constexpr int kVolumeLayer = 1, kWeaponLayer = 2, kOtherLayer = 3;
    for (const bool changeTable : {true, false}) {
        SCOPED_TRACE(changeTable ? "the layer table changes" : "the weapon changes layer");
        PhysicsFixture f;
        f.world().setLayersMeet(kVolumeLayer, kWeaponLayer, false);
        auto& volume = f.box("Volume", {0, 0, 0},
                             {.size = {2, 2, 2}, .isTrigger = true, .layer = kVolumeLayer});
        auto& log = volume.gameObject().addComponent<TriggerRecorder>();
        GameObject& weapon = f.object("Weapon", {0.3f, 0, 0});
        auto& hit = weapon.addComponent<SphereCollider>(
            SphereCollider::Settings{.radius = 0.25f, .isTrigger = true, .layer = kWeaponLayer});
        // Makes the pair meet or not, by whichever of the two means this round tests. The weapon
        // itself never moves, so the change of layers alone must bring the entry.
        auto meet = [&](bool yes) {
            if (changeTable)
                f.world().setLayersMeet(kVolumeLayer, kWeaponLayer, yes);
            else
                hit.layer = yes ? kOtherLayer : kWeaponLayer;
        };
        // Overlapping for two steps on layers kept apart must neither count now nor use up the
        // entry that comes later.
        f.step(2);
        ASSERT_EQ(log.count(hit), 0);
        meet(true);
        // Three steps and still one entry: once the pair meets, it is reported in the first step
        // and not again.
        f.step(3);
        EXPECT_EQ(log.count(hit), 1);
        // And back: the pair stops counting, so meeting again is a new entry.
        meet(false);
        // This step sees the pair kept apart while still overlapping, which ends it.
        f.step();
        meet(true);
        f.step();
        EXPECT_EQ(log.count(hit), 2);
    }
}

TEST(TriggerEntries, aFallingBodyEntersAVolumeWithItsSolidAndTriggerCollidersAndFallsThrough) {
    // The zone hears both colliders; the faller hears the zone once, through its own volume.
    PhysicsFixture f;
    auto& zone = f.box("Zone", {0, 0, 0}, {.size = {4, 1, 4}, .isTrigger = true});
    auto& zoneLog = zone.gameObject().addComponent<TriggerRecorder>();
    GameObject& faller = f.object("Faller", {0, 4, 0});
    auto& body =
        faller.addComponent<CapsuleCollider>(CapsuleCollider::Settings{.center = {0, 1, 0}});
    // The small trigger sits inside the solid capsule on the same object. The two overlap all the
    // time, yet the faller's log must hold only the zone, so they may not report each other.
    auto& sense = faller.addComponent<SphereCollider>(
        SphereCollider::Settings{.radius = 0.3f, .center = {0, 1, 0}, .isTrigger = true});
    auto& fallerLog = faller.addComponent<TriggerRecorder>();
    faller.addComponent<Rigidbody>(Rigidbody::Settings{.freezeRotation = true});

    // One and a half seconds, enough to fall from y = 4 right through the zone, which lies between
    // -0.5 and 0.5. The order of the two entries is left open, since the colliders differ in size.
    f.step(75);
    EXPECT_THAT(zoneLog.entered, UnorderedElementsAre(&body, &sense));
    EXPECT_THAT(fallerLog.entered, ElementsAre(&zone));
    EXPECT_LT(faller.transform().position().y, -3.0f) << "a trigger volume stops nothing";
}

// Entries must be looked up after bodies have moved in a step. Looked up before, this one would
// come a step late and the log would still be empty.
TEST(TriggerEntries, aMovingBodysVolumeEntersInTheStepThatBringsItIn) {
    PhysicsFixture f;
    auto& gate = f.box("Gate", {1, 0, 0}, {.size = {0.4f, 2, 2}, .isTrigger = true});
    GameObject& runner = f.object("Runner", {0, 0, 0});
    runner.addComponent<SphereCollider>(
        SphereCollider::Settings{.radius = 0.1f, .isTrigger = true});
    auto& runnerLog = runner.addComponent<TriggerRecorder>();
    auto& body = runner.addComponent<Rigidbody>(Rigidbody::Settings{.useGravity = false});
    // At 0.02 seconds a step, 50 units a second takes the runner from x = 0 to the middle of the
    // gate, which spans 0.8 to 1.2.
    body.setVelocity({50, 0, 0});  // one unit per step
    f.step();
    EXPECT_NEAR(runner.transform().position().x, 1, 1e-4f);
    EXPECT_THAT(runnerLog.entered, ElementsAre(&gate));
}

/// On its first entry: destroys the entering object, disables another collider that is about
/// to enter, and makes a new collider inside the volume.
class Meddler final : public Component {
    LAGA_COMPONENT(Meddler)
public:
    void onTriggerEnter(Collider& other) override {
        // The new collider enters the volume too and calls this again. Without the flag, that
        // second call would destroy it.
        if (done) return;
        done = true;
        scene().destroy(other.gameObject());
        toDisable->setEnabled(false);
        GameObject& fresh = scene().createObject("Fresh");
        made = &fresh.addComponent<SphereCollider>(SphereCollider::Settings{.radius = 0.2f});
    }
    // Must be set before the first entry, because the callback uses it without a check.
    Collider* toDisable = nullptr;
    Collider* made = nullptr;
    bool done = false;
};

TEST(TriggerEntries, callbacksMayDestroyDisableAndCreateColliders) {
    PhysicsFixture f;
    auto& volume = f.box("Volume", {0, 0, 0}, {.size = {2, 2, 2}, .isTrigger = true});
    auto& volumeLog = volume.gameObject().addComponent<TriggerRecorder>();
    auto& meddler = volume.gameObject().addComponent<Meddler>();
    auto& first = f.box("First", {5, 0, 0}, {.size = {0.5f, 0.5f, 0.5f}, .isTrigger = true});
    // Lives in the test and not on the object, because First and its recorder are gone by the time
    // the entries are checked.
    std::vector<Collider*> firstHeard;
    first.gameObject().addComponent<TriggerRecorder>().copyTo = &firstHeard;
    // Kept only to compare addresses. First is destroyed during the step, so the pointer must not
    // be followed afterwards.
    Collider* const firstCollider = &first;
    auto& second = f.box("Second", {-5, 0, 0}, {.size = {0.5f, 0.5f, 0.5f}, .isTrigger = true});
    auto& secondLog = second.gameObject().addComponent<TriggerRecorder>();
    meddler.toDisable = &second;
    f.step();

    first.transform().setPosition({0.5f, 0, 0});
    second.transform().setPosition({-0.5f, 0, 0});
    f.step();  // both enter in this step; the first entry's callback meddles
    // Second was moved inside before the step as well, but the first callback disabled it, so its
    // entry is dropped for the volume too. The test relies on First being told first.
    EXPECT_THAT(volumeLog.entered, ElementsAre(firstCollider));
    EXPECT_THAT(firstHeard, ElementsAre(&volume)) << "destroyed objects hear until removed";
    EXPECT_THAT(secondLog.entered, IsEmpty()) << "a collider disabled mid-step enters nothing";
    EXPECT_EQ(f.scene->findByName("First"), nullptr);

    // The collider made in the callback did not count in the step that made it. It enters in this
    // one, like any other new overlap.
    f.step();
    ASSERT_NE(meddler.made, nullptr);
    EXPECT_THAT(volumeLog.entered, ElementsAre(firstCollider, meddler.made));
}

TEST(Collider, reflectsItsFieldsAndEnabledStateForTools) {
    // Collects field names in the order they are visited, with one overload for each type of
    // field. Values come by reference, so a visitor can also change the collider, as it does here
    // with the enabled state.
    struct Dump final : FieldVisitor {
        void field(std::string_view name, bool& value) override {
            names.emplace_back(name);
            if (name == "enabled") value = false;
        }
        void field(std::string_view name, int32_t&) override { names.emplace_back(name); }
        void field(std::string_view name, float&) override { names.emplace_back(name); }
        void field(std::string_view name, Vec3&) override { names.emplace_back(name); }
        std::vector<std::string> names;
    };
    VolumeAndHit f;
    // Moved inside before it is disabled: had the write through the visitor not taken effect, the
    // step below would report an entry.
    f.moveHit({0.5f, 0, 0});
    Dump dump;
    f.hit->reflect(dump);
    // The order is part of the check: the enabled state and the fields that are not about shape
    // come first, then the sphere's centre and radius.
    EXPECT_THAT(dump.names, ElementsAre("enabled", "isTrigger", "layer", "center", "radius"));
    EXPECT_FALSE(f.hit->enabled());
    f.step();
    EXPECT_THAT(f.volumeLog->entered, IsEmpty());
}

}  // namespace
}  // namespace laga::test
