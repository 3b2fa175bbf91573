#include "content/Controllers.h"

namespace laga::content {

namespace {

AnimatorController fighterBase(std::string name) {
    AnimatorController c;
    c.name = std::move(name);
    c.parameters = {{"run"}, {"knock"}, {"attack"}};
    // Knock-down cuts into anything; running and standing follow "run".
    c.rules = {{.param = "knock", .value = true, .state = "knock", .interrupts = true},
               {.param = "run", .value = true, .state = "Run"}};
    c.states = {
        {.name = "Idle", .length = 2.0f, .loop = true},
        {.name = "Run", .length = 0.6f, .loop = true},
        {.name = "Attack1", .length = 0.6f, .events = {{0.15f, "PlayAttackSound"}}},
        {.name = "Attack2", .length = 0.6f, .events = {{0.15f, "PlayAttackSound"}}},
        {.name = "Attack3", .length = 0.7f, .events = {{0.2f, "PlayAttackSound"}}},
        {.name = "skill1", .length = 0.7f},
        {.name = "skill2", .length = 0.7f},
        {.name = "skill3", .length = 1.5f},
        {.name = "knock", .length = 1.0f},
    };
    return c;
}

}  // namespace

std::shared_ptr<const AnimatorController> avatarController() {
    static const auto c = [] {
        auto a = fighterBase("Avatar");
        for (int i = 1; i <= 4; ++i)
            a.states.push_back({.name = "emot" + std::to_string(i), .length = 2.0f});
        return std::make_shared<const AnimatorController>(std::move(a));
    }();
    return c;
}

std::shared_ptr<const AnimatorController> fighterController() {
    static const auto c = std::make_shared<const AnimatorController>(fighterBase("Fighter"));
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
