/*
 * Supplies the one constant table, built on the first call and shared after that, by which a
 * figure's rig turns state names and parameters into poses.
 */
#include "content/FigurePoses.h"

namespace laga {

const PoseTable& figurePoseTable() {
    // Keys are written in lower case and several may lead to one pose: the anomaly's "attack" and
    // the fighter's "Attack1" both give PoseKind::Attack1.
    static constexpr PoseTable::Row kStates[] = {
        {"idle", PoseKind::Idle},       {"run", PoseKind::Run},
        {"walk", PoseKind::Run},        {"locomotion", PoseKind::Run},
        {"attack", PoseKind::Attack1},  {"attack1", PoseKind::Attack1},
        {"attack2", PoseKind::Attack2}, {"attack3", PoseKind::Attack3},
        {"skill1", PoseKind::Skill1},   {"skill2", PoseKind::Skill2},
        {"skill3", PoseKind::Skill3},   {"emot1", PoseKind::Emot1},
        {"emot2", PoseKind::Emot2},     {"emot3", PoseKind::Emot3},
        {"emot4", PoseKind::Emot4},     {"knock", PoseKind::Knock},
        {"dead", PoseKind::Knock},      {"death", PoseKind::Knock},
        {"die", PoseKind::Knock},       {"hit", PoseKind::Hit},
        {"hurt", PoseKind::Hit},        {"damaged", PoseKind::Hit},
    };
    static constexpr PoseTable::Row kParameters[] = {{"knock", PoseKind::Knock},
                                                     {"run", PoseKind::Run}};
    static const PoseTable table{.states = kStates, .parameters = kParameters};
    return table;
}

}  // namespace laga
