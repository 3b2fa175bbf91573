#pragma once
// The animation state of one character: the current state of its controller, how far into it
// the character is, and the values of the controller's bool parameters. The renderer poses the
// figure from `currentState`/`stateTime`, blending from `previousState` by `blendWeight`.
//
// Timing: the scene's `AnimWorld` advances every enabled animator late in each frame (frame
// step 9) by the frame's `dt` times `speed`. A state entered during a frame is at time 0 at
// the end of that frame, so a state of length L played in frame N ends in the frame whose game
// time is L later. Anim events fire during that advance, on the game thread; a method that
// plays another state or sets a parameter ends the advance of the old state there.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"

namespace laga {

class AnimWorld;

class Animator : public Component {
    LAGA_COMPONENT(Animator)
public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr);
    ~Animator() override;

    /// Replaces the controller; parameters take their defaults and the state starts over in
    /// the state the rules choose, without a scene event.
    void setController(std::shared_ptr<const AnimatorController> controller);
    [[nodiscard]] const std::shared_ptr<const AnimatorController>& controller() const {
        return controller_;
    }

    /// Sets bool parameter `name`. The same value again does nothing; an interrupting rule on
    /// this parameter cuts in at once. An unknown name logs a warning once and does nothing.
    void setBool(std::string_view name, bool value);
    /// The value of parameter `name`; false for an unknown name.
    [[nodiscard]] bool getBool(std::string_view name) const;

    /// Starts state `state` from 0 at once (a state that plays starts over). An unknown state
    /// logs a warning once and does nothing.
    void play(std::string_view state);

    /// The state that plays; empty without a controller.
    [[nodiscard]] const std::string& currentState() const;
    /// Seconds into the current state (wrapped for a loop; held at the length once ended).
    [[nodiscard]] float stateTime() const { return time_; }
    /// `stateTime` over the state's length, 0..1.
    [[nodiscard]] float normalizedTime() const;
    /// The state before the last change; empty before the first.
    [[nodiscard]] const std::string& previousState() const;
    /// Where the previous state was when it was left, seconds.
    [[nodiscard]] float previousStateTime() const { return previousTime_; }
    /// Weight of the current state against the previous one, 0..1: rises from 0 to 1 over the
    /// controller's `crossFade` seconds after each change (1 with no cross-fade).
    [[nodiscard]] float blendWeight() const;
    /// Grows by one at every state change (renderer and tests tell changes apart with it).
    [[nodiscard]] uint64_t changeCount() const { return changes_; }

    /// Playback rate, 1 = as authored; values below 0 count as 0.
    float speed = 1.0f;

    /// Advances the state by `dt` game seconds (times `speed`): rules, events, returns.
    /// Called by `AnimWorld`; tools may call it on an animator that is not in a scene's walk.
    void advance(float dt);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    /// state (writing plays it), stateTime, speed and every bool parameter by name.
    void reflect(FieldVisitor& v) override;

private:
    friend class AnimWorld;
    void bind();
    void enter(int state);
    [[nodiscard]] int chooseLocomotion() const;
    /// Fires the events of the current state with from < time <= to (and time <= 0 when
    /// `start`); false when one of them changed the state or took the animator out of the walk.
    bool fire(float from, float to, bool start);
    void callEvent(const std::string& method);
    void warnOnce(std::string key, std::string_view text);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<char> params_;      // one per controller parameter
    std::vector<int> ruleParam_;    // per rule: parameter index or -1
    std::vector<int> ruleState_;    // per rule: state index or -1
    std::vector<char> locomotion_;  // per state: chosen by the rules or the default
    int current_ = -1;
    int previous_ = -1;
    float time_ = 0;
    float previousTime_ = 0;
    float sinceChange_ = 0;
    long enteredFrame_ = -1;     // a state entered in this frame does not advance in it
    bool startPending_ = false;  // events at time 0 have not fired yet
    bool holding_ = false;       // ended, and the rules chose it again: keeps its last pose
    uint64_t changes_ = 0;
    AnimWorld* world_ = nullptr;
    std::vector<std::string> warned_;
    std::vector<std::size_t> due_;  // scratch for fire()
};

}  // namespace laga
