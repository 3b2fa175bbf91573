// The game's pose table: which pose each animation state name shows.
#include <gtest/gtest.h>

#include "content/FigurePoses.h"

namespace laga {
namespace {

TEST(FigurePoses, StateNamesMapToPoses) {
    struct Case {
        const char* state;
        bool known;
        PoseKind kind;
    };
    // Both spellings of the first letter occur, a bare "Attack" shows the first attack, and
    // "Death" shares the pose of "knock". The kind beside "Swim" is filler: an unknown state has
    // no row to compare it with.
    const Case cases[] = {{"Idle", true, PoseKind::Idle},       {"run", true, PoseKind::Run},
                          {"Attack", true, PoseKind::Attack1},  {"attack", true, PoseKind::Attack1},
                          {"Attack3", true, PoseKind::Attack3}, {"skill2", true, PoseKind::Skill2},
                          {"emot4", true, PoseKind::Emot4},     {"knock", true, PoseKind::Knock},
                          {"Death", true, PoseKind::Knock},     {"Swim", false, PoseKind::Idle}};
    for (const Case& c : cases) {
        const PoseTable::Row* row = figurePoseTable().find(c.state);
        EXPECT_EQ(row != nullptr, c.known) << c.state;
        // An unknown state gives null. A known state without a row has already failed above, and
        // the loop goes on to the next case.
        if (row) {
            EXPECT_EQ(row->kind, c.kind) << c.state;
        }
    }
}

}  // namespace
}  // namespace laga
