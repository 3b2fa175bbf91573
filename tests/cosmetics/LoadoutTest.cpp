// The loadout components on a small figure: which slots each re-applies, and when.
#include <gtest/gtest.h>

#include "cosmetics/Skin_Local.h"
#include "cosmetics/Skin_Offline.h"
#include "foundation/ProfileKeys.h"
#include "support/GameFixture.h"

namespace laga {
namespace {

// Only the name is set, because the tests tell worn materials apart by name alone.
MaterialRef look(std::string name) {
    return makeMaterial({.name = std::move(name)});
}

/// A figure with a sarong and a shirt renderer, three head decorations and three weapons.
template <class Skin>
struct Figure : test::GameFixture {
    // The profile is written before the figure exists, and every list is filled inside the one
    // build call. The component therefore has both the stored indices 1, 1 and 2 and three entries
    // to pick from when the first step runs.
    Figure() {
        store.setInt(keys::sarung, 1);
        store.setInt(keys::kepala, 1);
        store.setInt(keys::senjata, 2);
        scene->build([&] {
            GameObject& root = scene->createObject("Figure");
            skin = &root.addComponent<Skin>();
            sarong = &scene->createObject("Sarung", &root).addComponent<MeshRenderer>();
            skin->sarung = sarong->refAs<MeshRenderer>();
            skin->baju = scene->createObject("Baju", &root)
                             .addComponent<MeshRenderer>()
                             .refAs<MeshRenderer>();
            for (int i = 0; i < 3; ++i) {
                skin->sarungMaterials.push_back(look("sarung" + std::to_string(i)));
                skin->bajuMaterials.push_back(look("baju" + std::to_string(i)));
                heads.push_back(&scene->createObject("Head" + std::to_string(i), &root));
                skin->hiasanKepalaS.push_back(heads.back()->ref());
                skin->senjataS.push_back(
                    scene->createObject("Weapon" + std::to_string(i), &root).ref());
            }
        });
        // One step is enough to dress the figure: the tests read sarung1, head 1 and weapon 2
        // straight after construction.
        step();
    }
    // Reads each head's own active flag in list order, so position i of the result matches index i
    // of `hiasanKepalaS`.
    [[nodiscard]] std::vector<bool> shownHeads() const {
        std::vector<bool> out;
        for (auto* h : heads) out.push_back(h->activeSelf());
        return out;
    }
    // These point into the scene built by the constructor; the figure does not delete them.
    Skin* skin = nullptr;
    MeshRenderer* sarong = nullptr;
    std::vector<GameObject*> heads;
};

template <class Skin>
class Loadouts : public testing::Test {};
using Kinds = testing::Types<Skin_Offline, Skin_Local>;
TYPED_TEST_SUITE(Loadouts, Kinds);

// Runs once per avatar kind. Both must dress alike at the start and switch heads alike; they
// differ only in whether an outside change of material survives the next step.
TYPED_TEST(Loadouts, DressInTheStoredItemsAndSwitchObjectsOnlyWhenTheirIndexChanges) {
    Figure<TypeParam> f;
    EXPECT_EQ(f.sarong->material()->name, "sarung1");
    EXPECT_EQ(f.shownHeads(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(f.skin->lastHiasanKepala, 1);
    EXPECT_EQ(f.skin->lastSenjata, 2);

    // Something else shows head 0 and puts on another sarong: with the index unchanged the
    // head objects are left alone; only the single-player avatar re-applies its materials.
    f.heads[0]->setActive(true);
    f.sarong->setMaterial(look("other"));
    f.step();
    EXPECT_EQ(f.shownHeads(), (std::vector<bool>{true, true, false}));
    // The expected sarong depends on the kind under test: Skin_Offline puts sarung1 back in the
    // step, while Skin_Local leaves "other" on.
    const bool everyFrame = std::is_same_v<TypeParam, Skin_Offline>;
    EXPECT_EQ(f.sarong->material()->name, everyFrame ? "sarung1" : "other");

    // Head 0, shown from outside, must go as well as head 1. The switch therefore has to set the
    // whole list; hiding just the previous index would leave {true, false, true}.
    f.skin->hiasanKepala = 2;
    f.step();
    EXPECT_EQ(f.shownHeads(), (std::vector<bool>{false, false, true}));
}

// Each list has three entries, so 0 to 2 are valid. 3 is the first index past the end, -1 lies
// below the start, and 2 is the control that must still work.
TEST(Loadout, StoredIndicesOutsideTheListsShowNoObjectAndTheFirstLook) {
    struct Case {
        int32_t stored;
        const char* sarong;  // the material worn
        bool headShown;      // any head object shown
    };
    for (const Case c : {Case{3, "sarung0", false}, Case{-1, "sarung0", false},
                         Case{99, "sarung0", false}, Case{2, "sarung2", true}}) {
        test::GameFixture f;
        f.store.setInt(keys::sarung, c.stored);
        f.store.setInt(keys::kepala, c.stored);
        MeshRenderer* sarong = nullptr;
        std::vector<GameObject*> heads;
        f.scene->build([&] {
            GameObject& root = f.scene->createObject("Figure");
            // The shirt and weapon lists stay empty here, so the component also has to run without
            // them.
            auto& skin = root.addComponent<Skin_Offline>();
            sarong = &root.addComponent<MeshRenderer>();
            skin.sarung = sarong->refAs<MeshRenderer>();
            for (int i = 0; i < 3; ++i) {
                skin.sarungMaterials.push_back(look("sarung" + std::to_string(i)));
                heads.push_back(&f.scene->createObject("Head" + std::to_string(i), &root));
                skin.hiasanKepalaS.push_back(heads.back()->ref());
            }
        });
        // Half a second spans many frames, which gives a warning repeated per frame the chance to
        // show up in the count below.
        f.seconds(0.5f);
        EXPECT_EQ(sarong->material()->name, c.sarong) << c.stored;
        bool anyHead = false;
        for (auto* h : heads) anyHead |= h->activeSelf();
        EXPECT_EQ(anyHead, c.headShown) << c.stored;
        // A bad sarong index is told once, not every frame.
        long warnings = 0;
        // Each matching line adds one. The head index is just as far out of range, but only lines
        // about the sarong are counted.
        for (const auto& line : f.recorder->lines)
            warnings += line.text.find("Sarong index") != std::string::npos;
        EXPECT_EQ(warnings, c.headShown ? 0 : 1) << c.stored;
    }
}

}  // namespace
}  // namespace laga
