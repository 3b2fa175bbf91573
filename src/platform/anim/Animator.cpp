/*
 * Plays a controller's states, held as indices into its tables. `bind` resolves the names and
 * picks the first state; after that every state change goes through `enter`, whether it comes from
 * `play`, an interrupting rule in `setBool`, or `advance`. `advance` applies the rules, then fires
 * start events, then moves the time, firing what it passes, and last handles the state's end.
 * Event methods are game code that may change this animator, so `fire` reports whether the advance
 * may go on, and `advance` returns at once when it may not.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/anim/AnimWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace laga {

namespace {
const std::string kNoState;
/// A looping state wraps at most this many times in one advance (a huge dt on a tiny loop).
constexpr int kMaxWrapsPerAdvance = 64;
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    bind();
}

Animator::~Animator() {
    if (world_) world_->remove(*this);
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    bind();
    if (controller_ && world_) world_->check(controller_);
}

// Names become indices once, here. A rule with an unknown name still gets its -1 entry, so that
// `ruleParam_[i]` and `ruleState_[i]` stay in step with `rules[i]`.
void Animator::bind() {
    params_.clear();
    ruleParam_.clear();
    ruleState_.clear();
    locomotion_.clear();
    current_ = previous_ = -1;
    time_ = previousTime_ = sinceChange_ = 0;
    startPending_ = holding_ = false;
    if (!controller_) return;
    const AnimatorController& c = *controller_;
    for (const auto& p : c.parameters) params_.push_back(p.value ? 1 : 0);
    locomotion_.assign(c.states.size(), 0);
    for (const auto& r : c.rules) {
        ruleParam_.push_back(c.findParameter(r.param));
        ruleState_.push_back(c.findState(r.state));
        if (ruleState_.back() >= 0) locomotion_[static_cast<std::size_t>(ruleState_.back())] = 1;
    }
    const int def = c.findState(c.defaultState);
    if (def >= 0) locomotion_[static_cast<std::size_t>(def)] = 1;
    current_ = chooseLocomotion();
    // With no matching rule and an unknown default state, the first state plays, so `current_` is
    // -1 only when there are no states.
    if (current_ < 0 && !c.states.empty()) current_ = 0;
    startPending_ = current_ >= 0;
    sinceChange_ = c.crossFade;  // nothing to blend from
}

// The first matching rule wins. With rules run=true → "Run" and then armed=true → "Guard", setting
// both gives "Run"; with neither set the default state is returned, or -1 if that is unknown.
int Animator::chooseLocomotion() const {
    if (!controller_) return -1;
    for (std::size_t i = 0; i < ruleParam_.size(); ++i) {
        const int p = ruleParam_[i];
        if (p < 0 || ruleState_[i] < 0) continue;
        if ((params_[static_cast<std::size_t>(p)] != 0) == controller_->rules[i].value)
            return ruleState_[i];
    }
    return controller_->findState(controller_->defaultState);
}

// Saves the old state and its time before overwriting them, since the blend needs both. Events at
// time 0 are only marked as pending, so no event method runs inside `play` or `setBool`. The scene
// event goes out last, when listeners already see the new state.
void Animator::enter(int state) {
    previous_ = current_;
    previousTime_ = time_;
    current_ = state;
    time_ = 0;
    sinceChange_ = 0;
    startPending_ = true;
    holding_ = false;
    enteredFrame_ = clock().frameCount;
    ++changes_;
    SceneEvents& events = scene().events();
    if (events.hasListeners()) events.emit({"anim", &gameObject(), currentState()});
}

void Animator::setBool(std::string_view name, bool value) {
    const int p = controller_ ? controller_->findParameter(name) : -1;
    if (p < 0) {
        warnOnce(fmt::format("param:{}", name),
                 fmt::format("Animator on \"{}\": no parameter \"{}\" in controller \"{}\"",
                             gameObject().name(), name, controller_ ? controller_->name : ""));
        return;
    }
    auto& slot = params_[static_cast<std::size_t>(p)];
    if ((slot != 0) == value) return;
    slot = value ? 1 : 0;
    // Only the first interrupting rule that fits counts. If it names the state already playing,
    // that state goes on without a restart and later rules are not tried.
    for (std::size_t i = 0; i < ruleParam_.size(); ++i) {
        const LocomotionRule& r = controller_->rules[i];
        if (ruleParam_[i] != p || !r.interrupts || r.value != value || ruleState_[i] < 0) continue;
        if (ruleState_[i] != current_) enter(ruleState_[i]);
        break;
    }
}

bool Animator::getBool(std::string_view name) const {
    const int p = controller_ ? controller_->findParameter(name) : -1;
    return p >= 0 && params_[static_cast<std::size_t>(p)] != 0;
}

void Animator::play(std::string_view state) {
    const int s = controller_ ? controller_->findState(state) : -1;
    if (s < 0) {
        warnOnce(fmt::format("state:{}", state),
                 fmt::format("Animator on \"{}\": no state \"{}\" in controller \"{}\"",
                             gameObject().name(), state, controller_ ? controller_->name : ""));
        return;
    }
    enter(s);
}

const std::string& Animator::currentState() const {
    return current_ >= 0 ? controller_->states[static_cast<std::size_t>(current_)].name : kNoState;
}

const std::string& Animator::previousState() const {
    return previous_ >= 0 ? controller_->states[static_cast<std::size_t>(previous_)].name
                          : kNoState;
}

float Animator::normalizedTime() const {
    if (current_ < 0) return 0;
    const float length = controller_->states[static_cast<std::size_t>(current_)].length;
    return length > 0 ? std::clamp(time_ / length, 0.0f, 1.0f) : 1.0f;
}

float Animator::blendWeight() const {
    const float fade = controller_ ? controller_->crossFade : 0.0f;
    return fade > 0 ? std::clamp(sinceChange_ / fade, 0.0f, 1.0f) : 1.0f;
}

void Animator::advance(float dt) {
    if (current_ < 0) return;
    // The copied pointer also keeps `c`, and the state `s` taken from it, alive until this call
    // returns.
    const auto keep = controller_;  // an event may replace the controller under us
    const AnimatorController& c = *keep;

    // While a locomotion state plays, the rules pick it from the parameters.
    if (locomotion_[static_cast<std::size_t>(current_)]) {
        const int chosen = chooseLocomotion();
        if (chosen >= 0 && chosen != current_) enter(chosen);
    }

    // A state entered earlier in this frame gets d = 0: its start events still fire below, but its
    // time first moves in the next frame.
    const float d = enteredFrame_ == clock().frameCount ? 0.0f : dt * std::max(0.0f, speed);
    sinceChange_ += d;
    if (startPending_) {
        startPending_ = false;
        if (!fire(0, 0, true)) return;
    }
    // Comes after the start events, so they fire even at speed 0.
    if (d <= 0 || holding_) return;

    const AnimState& s = c.states[static_cast<std::size_t>(current_)];
    float from = time_;
    float to = time_ + d;
    if (s.loop) {
        // Without a positive length the wrap below would never bring `to` down.
        if (s.length <= 0) return;
        // With length 1, time 0.75 and d 0.5, `to` is 1.25: events in (0.75, 1] fire, `to` drops
        // to 0.25, the start events fire again, and the call after the loop covers (0, 0.25].
        for (int wraps = 0; to >= s.length && wraps < kMaxWrapsPerAdvance; ++wraps) {
            if (!fire(from, s.length, false)) return;
            to -= s.length;
            from = 0;
            if (!fire(0, 0, true)) return;  // the next cycle starts
        }
        // Past the wrap limit the remaining whole cycles are dropped along with their events; only
        // the position within the cycle is kept.
        if (to >= s.length) to = std::fmod(to, s.length);
        if (!fire(from, to, false)) return;
        // Set after firing, because `fire` moves `time_` to each event's own moment.
        time_ = to;
        return;
    }
    if (to < s.length) {
        if (!fire(from, to, false)) return;
        time_ = to;
        return;
    }
    // The state ends: every event still ahead of it fires, then it returns.
    if (!fire(from, std::numeric_limits<float>::infinity(), false)) return;
    time_ = s.length;
    int next;
    if (s.next.empty()) {
        next = chooseLocomotion();
    } else {
        next = c.findState(s.next);
        if (next < 0) {
            warnOnce(fmt::format("next:{}", s.name),
                     fmt::format("Animator on \"{}\": state \"{}\" returns to unknown state "
                                 "\"{}\"; the rules choose instead",
                                 gameObject().name(), s.name, s.next));
            next = chooseLocomotion();
        } else {
            enter(next);  // an explicit return, itself included, starts over
            return;
        }
    }
    // A held state stays at its length. If it is a locomotion state, the rules are still asked at
    // the top of each advance and can leave it; any other state waits for `play` or an
    // interrupting rule.
    if (next < 0 || next == current_)
        holding_ = true;
    else
        enter(next);
}

// The range excludes `from` and includes `to`, so an event on the boundary between two advances
// fires once. Events at 0 or below belong to the `start` call alone.
bool Animator::fire(float from, float to, bool start) {
    const AnimState& s = controller_->states[static_cast<std::size_t>(current_)];
    if (s.events.empty()) return true;
    due_.clear();
    for (std::size_t i = 0; i < s.events.size(); ++i) {
        const float t = s.events[i].time;
        if (start ? t <= 0 : (t > from && t <= to && t > 0)) due_.push_back(i);
    }
    if (due_.empty()) return true;
    // Events may be authored in any order; the stable sort keeps the authored order for equal
    // times.
    std::stable_sort(due_.begin(), due_.end(), [&](std::size_t a, std::size_t b) {
        return s.events[a].time < s.events[b].time;
    });
    const auto keep = controller_;
    const std::vector<std::size_t> due = due_;  // a tool's method may advance us again
    const uint64_t changesBefore = changes_;
    const AnimWorld* worldBefore = world_;
    for (std::size_t i : due) {
        const AnimEvent& e = keep->states[static_cast<std::size_t>(current_)].events[i];
        time_ = std::clamp(e.time, 0.0f, std::max(0.0f, s.length));  // the method sees its moment
        callEvent(e.method);
        // Stops as soon as a method changes the state, swaps the controller or disables the
        // animator; the remaining events of the old state are dropped.
        if (changes_ != changesBefore || controller_ != keep || world_ != worldBefore) return false;
    }
    return true;
}

void Animator::callEvent(const std::string& method) {
    // Collect first: a method may add components to this object.
    std::vector<Component*> receivers;
    for (const auto& c : gameObject().components()) {
        const MethodInfo* info = c->methods().find(method);
        if (info && info->params.empty()) receivers.push_back(c.get());
    }
    if (receivers.empty()) {
        warnOnce(fmt::format("event:{}", method),
                 fmt::format("Animator on \"{}\": anim event \"{}\" of state \"{}\" has no "
                             "receiver; register a method \"{}\" without arguments on the object",
                             gameObject().name(), method, currentState(), method));
        return;
    }
    for (auto* c : receivers) c->callMethod(method, {});
}

// The key's prefix keeps a parameter and a state of the same name apart. Keys are kept per
// animator and survive a change of controller.
void Animator::warnOnce(std::string key, std::string_view text) {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(std::move(key));
    log().warning(text);
}

void Animator::awake() {
    if (controller_) scene().system<AnimWorld>().check(controller_);
}

void Animator::onEnable() {
    scene().system<AnimWorld>().add(*this);
}

// `world_` is already null if the scene dropped its `AnimWorld` first.
void Animator::onDisable() {
    if (world_) world_->remove(*this);
}

// The visitor gets copies, and a copy that comes back different counts as a write. State and
// parameter writes go through `play` and `setBool`, so they have their usual effects. The state
// comes before its time because `play` resets the time to 0.
void Animator::reflect(FieldVisitor& v) {
    std::string state = currentState();
    v.field("state", state);
    if (state != currentState()) play(state);
    float t = time_;
    v.field("stateTime", t);
    if (t != time_ && current_ >= 0)
        time_ = std::clamp(t, 0.0f, controller_->states[static_cast<std::size_t>(current_)].length);
    v.field("speed", speed);
    if (!controller_) return;
    for (std::size_t i = 0; i < params_.size(); ++i) {
        bool b = params_[i] != 0;
        v.field(controller_->parameters[i].name, b);
        if (b != (params_[i] != 0)) setBool(controller_->parameters[i].name, b);
    }
}

}  // namespace laga
