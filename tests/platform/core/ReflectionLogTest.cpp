/*
 * Checks two ways of looking into a running scene. A component hands its fields to a visitor by
 * name and by reference, so the visitor can list them and also change them. A log line reaches its
 * sinks with the game time at which it was written.
 */
#include <gtest/gtest.h>

#include <map>

#include "support/SceneFixture.h"

namespace laga {
namespace {

struct Stats : Component {
    LAGA_COMPONENT(Stats)
public:
    float health = 100;
    int32_t kills = 2;
    std::string enemyName = "Budi";
    bool isDead = false;
    Ref<GameObject> knockIcon;
    // The order of these calls is the order in which a visitor sees the fields, and the test
    // compares it exactly. References go through ref, which also gives the visitor the type name.
    void reflect(FieldVisitor& v) override {
        v.field("health", health);
        v.field("kills", kills);
        v.field("enemyName", enemyName);
        v.field("isDead", isDead);
        v.ref("knockIcon", knockIcon);
    }
};

/// Lists fields as text and sets one float by name.
struct Lister : FieldVisitor {
    std::vector<std::string> names;
    std::string setName;
    float setTo = 0;
    void field(std::string_view n, bool&) override { names.emplace_back(n); }
    void field(std::string_view n, int32_t&) override { names.emplace_back(n); }
    void field(std::string_view n, float& v) override {
        names.emplace_back(n);
        // The visitor gets the field itself, not a copy, so this writes into the component.
        if (n == setName) v = setTo;
    }
    void field(std::string_view n, std::string&) override { names.emplace_back(n); }
    void reference(std::string_view n, std::string_view type, RefBase& r) override {
        // A reference is listed as name, type and target, with "null" when it points at nothing:
        // "knockIcon:Object:Icon".
        names.push_back(std::string(n) + ":" + std::string(type) + ":" +
                        (r.object() ? r.object()->name() : "null"));
    }
};

TEST(Reflection, ListsFieldsInOrderAndSetsByName) {
    test::SceneFixture f;
    auto& o = f.scene->createObject("Fighter");
    auto& icon = f.scene->createObject("Icon", &o);
    auto& s = o.addComponent<Stats>();
    s.knockIcon = icon.ref();
    Lister l;
    l.setName = "health";
    l.setTo = 3;
    s.reflect(l);
    EXPECT_EQ(l.names, (std::vector<std::string>{"health", "kills", "enemyName", "isDead",
                                                 "knockIcon:Object:Icon"}));
    EXPECT_EQ(s.health, 3);
}

TEST(Log, SinksReceiveLinesStampedWithGameTime) {
    test::SceneFixture f;
    // Three frames of 0.5 s. They log nothing themselves, so the line below is the only one
    // recorded.
    f.run(1.5f, 0.5f);
    f.log.info("attack");
    ASSERT_EQ(f.recorder->lines.size(), 1u);
    EXPECT_EQ(f.recorder->lines[0].text, "attack");
    EXPECT_NEAR(f.recorder->lines[0].gameTime, 1.5, 1e-9);
    EXPECT_EQ(f.recorder->count("attack"), 1);
}

}  // namespace
}  // namespace laga
