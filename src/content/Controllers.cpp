#include "content/Controllers.h"

namespace laga::content {

namespace {

/// The fighters' states. `swingCries`: the attack states call "PlayAttackSound" at the swing
/// (the avatar's combo leaves its swing sound to the animation; an enemy's strike plays its
/// own cry, so its states carry none).
AnimatorController fighterBase(std::string name, bool swingCries) {
    AnimatorController c;
    c.name = std::move(name);
    c.parameters = {{"run"}, {"knock"}, {"attack"}};
    // Knock-down cuts into anything; running and standing follow "run".
    c.rules = {{.param = "knock", .value = true, .state = "knock", .interrupts = true},
               {.param = "run", .value = true, .state = "Run"}};
    c.states = {
        {.name = "Idle", .length = 2.0f, .loop = true},
        {.name = "Run", .length = 0.6f, .loop = true},
        {.name = "Attack1", .length = 0.6f},
        {.name = "Attack2", .length = 0.6f},
        {.name = "Attack3", .length = 0.7f},
        {.name = "skill1", .length = 0.7f},
        {.name = "skill2", .length = 0.7f},
        {.name = "skill3", .length = 1.5f},
        {.name = "knock", .length = 1.0f},
    };
    if (swingCries) {
        const float at[] = {0.15f, 0.15f, 0.2f};
        for (int i = 0; i < 3; ++i) c.states[2 + i].events = {{at[i], "PlayAttackSound"}};
    }
    return c;
}

}  // namespace

std::shared_ptr<const AnimatorController> avatarController() {
    static const auto c = [] {
        auto a = fighterBase("Avatar", true);
        for (int i = 1; i <= 4; ++i)
            a.states.push_back({.name = "emot" + std::to_string(i), .length = 2.0f});
        return std::make_shared<const AnimatorController>(std::move(a));
    }();
    return c;
}

std::shared_ptr<const AnimatorController> fighterController() {
    static const auto c = std::make_shared<const AnimatorController>(fighterBase("Fighter", false));
    return c;
}

std::shared_ptr<const AnimatorController> anomalyController() {
    static const auto c = [] {
        AnimatorController a;
        a.name = "Anomaly";
        a.parameters = {{"run"}, {"attack"}};
        a.rules = {{.param = "run", .value = true, .state = "Run"}};
        a.states = {{.name = "Idle", .length = 2.4f, .loop = true},
                    {.name = "Run", .length = 0.8f, .loop = true},
                    {.name = "attack", .length = 0.8f}};
        return std::make_shared<const AnimatorController>(std::move(a));
    }();
    return c;
}

}  // namespace laga::content
