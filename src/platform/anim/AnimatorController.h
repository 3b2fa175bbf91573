#pragma once
// An animation controller definition, shared read-only by every character that uses it: the
// states with their lengths and where each returns when it ends, the bool parameters, and the
// locomotion rules that pick a state from the parameters.
//
// How an `Animator` moves between states:
//  - A state played by name starts from 0 at once.
//  - "Locomotion states" are the states named by the rules plus `defaultState`. While the
//    current state is one of them, the rules choose it every frame: the first rule whose
//    parameter has the rule's value names the state, otherwise `defaultState`.
//  - A non-looping state that reaches its length goes to `next`; with `next` empty the rules
//    choose (and if they choose the state that just ended, it holds its last pose).
//  - A rule marked `interrupts` cuts into any state at once when its parameter is set to the
//    rule's value.

#include <string>
#include <string_view>
#include <vector>

namespace laga {

/// A method called by name (no arguments) when a state's time passes `time`, on every
/// component of the animator's object that registers it (enabled or not); lets content bind a
/// sound or a hit to the moment of a swing. Fires once per pass, once per cycle in a loop.
struct AnimEvent {
    float time = 0;      ///< seconds into the state; 0 fires as the state starts
    std::string method;  ///< registered method name, e.g. "PlayAttackSound"
};

/// One animation state.
struct AnimState {
    std::string name;               ///< played by this name, e.g. "Attack1"
    float length = 1;               ///< seconds, at speed 1
    bool loop = false;              ///< wraps at `length` instead of ending
    std::string next;               ///< where a non-looping state goes at its end; empty = rules
    std::vector<AnimEvent> events;  ///< in any order
};

/// A bool parameter and its value when an animator starts.
struct AnimParameter {
    std::string name;  ///< e.g. "run"
    bool value = false;
};

/// Chooses `state` while parameter `param` equals `value`.
struct LocomotionRule {
    std::string param;        ///< a parameter name
    bool value = true;        ///< the value that selects `state`
    std::string state;        ///< a state name
    bool interrupts = false;  ///< setting `param` to `value` cuts into any state at once
};

struct AnimatorController {
    std::string name;  ///< for log lines, e.g. "Fighter"
    std::vector<AnimState> states;
    std::vector<AnimParameter> parameters;
    std::vector<LocomotionRule> rules;  ///< in priority order
    std::string defaultState = "Idle";  ///< the locomotion state when no rule matches
    float crossFade = 0.1f;             ///< seconds a renderer blends from the last state

    /// Index of state `name` in `states`, or -1.
    [[nodiscard]] int findState(std::string_view name) const;
    /// Index of parameter `name` in `parameters`, or -1.
    [[nodiscard]] int findParameter(std::string_view name) const;
    /// What is wrong with this definition (unknown names in rules, `next` or `defaultState`,
    /// lengths of 0 or less, duplicate names), one English line each; empty when sound.
    [[nodiscard]] std::vector<std::string> problems() const;
};

}  // namespace laga
