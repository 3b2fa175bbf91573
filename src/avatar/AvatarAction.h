#pragma once
// What the avatar's body (health, locomotion) says to its action components and asks of them,
// without knowing their kind. Actions build on the avatar, never the other way round: the
// melee combo and the skills implement this, the avatar's components hold references to it.

#include <string_view>

namespace laga {

/// Implemented by an action component on the avatar (the melee combo, the skill caster).
class AvatarAction {
public:
    static constexpr std::string_view kTypeName = "AvatarAction";

    /// True while the action holds the avatar (a skill being cast); silences the run sound.
    [[nodiscard]] virtual bool holdsAvatar() const { return false; }
    /// The avatar was knocked down (true) or stood up again (false).
    virtual void setKnocked(bool /*knocked*/) {}

protected:
    AvatarAction() = default;
    AvatarAction(const AvatarAction&) = default;
    AvatarAction& operator=(const AvatarAction&) = default;
    ~AvatarAction() = default;
};

}  // namespace laga
