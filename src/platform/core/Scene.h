#pragma once
// The scene: owns its objects and runs the frame.
//
// Frame order, one `tick(dt)` (`FrameStep` names each step; the scene systems that run in a step
// are the rows of `kSystemTable` below, in the order of the rows):
//  1. The game clock advances by dt; deltaTime = dt.
//  2. Network messages that arrived are applied: systems of phase NetReceive (`applyNetwork`).
//  3. Physics runs in fixed steps of fixedDeltaTime for the accumulated time: systems of phase
//     Physics (`fixedStep`), once per step; trigger entries are delivered after each step.
//  4. Components made since the last frame get `start` before their first `update`.
//  5. Systems of phase BeforeUpdate (`beforeUpdate`), then `update` of every active, enabled
//     component, in creation order.
//  6. Delayed calls whose time has come fire.
//  7. Timed sequences whose wait is over resume.
//  8. `lateUpdate` of every active, enabled component, then systems of phase AfterLateUpdate
//     (`afterLateUpdate`: animation, posing, effects, sound).
//  9. Synchronised fields are compared and sent: systems of phase NetSend (`sendNetwork`).
// 10. Objects marked for removal are removed with their children; their sequences and delayed
//     calls end with them.
// 11. The frame is drawn by the app, when a window exists (outside the scene, after `tick`).
//
// Walks: the scene never changes a collection while it walks it. Every walk (the frame's
// steps, the wake and enable calls of an activation, the removal in step 10) goes by index over
// what was there when it began:
//  - a component or object made during a walk joins after it (a component made during a
//    frame starts in the next one; one added in `onEnable` wakes at once, by itself);
//  - `destroy` only marks: removal is always deferred to step 10;
//  - `setActive` from a callback takes effect at once; a walk over an object that a callback
//    turned back stops, the nested change having done the rest;
//  - a copy made from a template during a walk is made whole before it joins.
// Changes that cannot be honoured are refused (see `WalkGuard`): running `tick` from inside a
// frame, and adding a component to, making an object under, or moving an object into or out of
// a tree while step 10 is removing it.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Content.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneEvents.h"
#include "platform/core/Sequence.h"
#include "platform/core/Services.h"

namespace laga {

class Scene;

/// The steps of one frame, numbered as in the frame order above.
enum class FrameStep : uint8_t {
    Clock = 1,
    NetReceive = 2,
    Physics = 3,  ///< one per fixed step
    Starts = 4,
    Update = 5,
    Calls = 6,
    Sequences = 7,
    LateUpdate = 8,
    NetSend = 9,
    Removal = 10,
    Draw = 11,  ///< the app's, after `tick` returns
};

/// Where in the frame a scene system runs; each phase calls one hook of `SceneSystem`.
enum class SystemPhase : uint8_t {
    NetReceive,       ///< step 2, `applyNetwork`: what arrived from the network is applied
    Physics,          ///< step 3, `fixedStep`: once per fixed step
    BeforeUpdate,     ///< step 5, `beforeUpdate`: before the components' `update`
    AfterLateUpdate,  ///< step 8, `afterLateUpdate`: after the components' `lateUpdate`
    NetSend,          ///< step 9, `sendNetwork`: synchronised fields compared and sent
    None,             ///< no step: the system only keeps per-scene state
};

/// One row of the system table: a system (by its `kSystemName`) runs in `phase`.
struct SystemSlot {
    std::string_view system;
    SystemPhase phase;
};

/// Every scene system and where it runs: a system runs in the phases of its rows and, within a
/// phase, in the order of the rows (never in the order the systems happened to be made). A
/// system with several rows runs in each of those phases. A new system adds its rows here.
inline constexpr SystemSlot kSystemTable[] = {
    // step 2: the network layer applies remote methods, field values, users joining, leaving.
    {"NetScene", SystemPhase::NetReceive},
    // step 3: bodies move, then trigger entries go to the trigger volumes' objects.
    {"PhysicsWorld", SystemPhase::Physics},
    // step 5: agents steer along their paths before the components read their velocities.
    {"NavWorld", SystemPhase::BeforeUpdate},
    // step 5: the HTTP client's completions are delivered just before the components' update.
    {"HttpPump", SystemPhase::BeforeUpdate},
    // step 8: animation states advance (their events fire), then figures take their poses
    // from them, effects move their particles, and the mixer starts what this frame played.
    {"AnimWorld", SystemPhase::AfterLateUpdate},
    {"FigurePoser", SystemPhase::AfterLateUpdate},
    {"ParticleSystemWorld", SystemPhase::AfterLateUpdate},
    {"FloatingTexts", SystemPhase::AfterLateUpdate},
    {"AudioWorld", SystemPhase::AfterLateUpdate},
    // step 9: the network layer compares synchronised fields and sends them, with the poses
    // and transforms the frame ended with.
    {"NetScene", SystemPhase::NetSend},
    // per-scene state only: lights, sky, fog for the renderer.
    {"RenderEnvironment", SystemPhase::None},
};

/// A per-scene engine service (physics world, navigation, network) that takes part in the frame.
/// A system class names itself with `static constexpr std::string_view kSystemName` and has
/// rows in `kSystemTable`; it is made on first use (`Scene::system<T>()`) and overrides the
/// hooks of its phases. Hooks run on the game thread.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    /// Phase NetReceive: applies what arrived since the last frame.
    virtual void applyNetwork() {}
    /// Phase Physics: one fixed step of `dt` seconds (usually 0.02).
    virtual void fixedStep(float /*dt*/) {}
    /// Phase BeforeUpdate; `dt` is the frame's seconds.
    virtual void beforeUpdate(float /*dt*/) {}
    /// Phase AfterLateUpdate; `dt` is the frame's seconds.
    virtual void afterLateUpdate(float /*dt*/) {}
    /// Phase NetSend: compares synchronised fields and sends what changed.
    virtual void sendNetwork() {}
    /// `object` is about to be removed (its components still exist). Every system hears it.
    virtual void onObjectRemoved(GameObject& /*object*/) {}
};

/// Watches a frame from outside (tests, profilers): told as each step begins, Physics once per
/// fixed step. Steps with nothing to do are still reported; Draw is the app's, not the scene's.
class FrameObserver {
public:
    virtual ~FrameObserver() = default;
    virtual void step(FrameStep step) = 0;
};

/// What a scene does on a programmer's mistake: a change it refuses during a walk (see the frame
/// order above), a system without a row in kSystemTable.
enum class WalkGuard {
    Assert,  ///< say what was refused and abort: a programmer's mistake (debug builds)
    Defer,   ///< log it once and do the safe thing instead (release builds)
};

/// What a scene shares with the game around it. All references must outlive the scene.
struct SceneContext {
    ServiceRegistry& services;
    Log& log;
    GameClock& clock;
    Random& random;
    const ContentRegistry* content = nullptr;
};

class Scene {
public:
    Scene(std::string name, SceneContext context);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }

    // ---- building ----
    /// Makes an empty object. Inside a build (see `build`) its components wake when the build
    /// ends; otherwise each component wakes as it is added.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    /// Runs `fill` as one build: components added inside it wake together at the end, in
    /// order of `awakeOrder` and then creation.
    template <class F>
    void build(F&& fill) {
        BuildScope scope(*this);
        fill();
    }
    /// Copies the registered template `name` at `position` with `rotation`. The copy starts
    /// with the values the template sets, then runs its own creation steps. Null (and a log
    /// line) for an unknown name.
    GameObject* instantiate(std::string_view templateName, Vec3 position,
                            Quat rotation = Quat::identity());
    /// Marks `object` and its children for removal at the end of this frame.
    void destroy(GameObject& object);

    // ---- running ----
    /// Runs one frame of `dt` seconds (see the frame order above).
    void tick(float dt);

    // ---- lookups ----
    /// The single instance of component type T: the first one made that is still there and
    /// whose object is active in the hierarchy; null if none.
    template <class T>
    T* findInstance() const {
        for (Component* c : ofType<T>())
            if (c->gameObject().activeInHierarchy()) return dynamic_cast<T*>(c);
        return nullptr;
    }
    /// The first component of type T, in creation order, whose object is active in the
    /// hierarchy and that `accept` takes; null if none. Makes no list.
    template <class T, class F>
    T* findFirst(F&& accept) const {
        for (Component* c : ofType<T>())
            if (c->gameObject().activeInHierarchy())
                if (T* t = dynamic_cast<T*>(c); accept(*t)) return t;
        return nullptr;
    }
    /// Every component of type T whose object is active in the hierarchy, in creation order.
    template <class T>
    std::vector<T*> findAll() const {
        std::vector<T*> out;
        for (Component* c : ofType<T>())
            if (c->gameObject().activeInHierarchy()) out.push_back(dynamic_cast<T*>(c));
        return out;
    }
    /// The first active object with `tag`, or null.
    [[nodiscard]] GameObject* findWithTag(std::string_view tag) const;
    /// Every active object with `tag`, in creation order.
    [[nodiscard]] std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    /// The first object (active or not) called `name`, or null.
    [[nodiscard]] GameObject* findByName(std::string_view name) const;
    /// The object at `path` ("Root/Child"), or null.
    [[nodiscard]] GameObject* findByPath(std::string_view path) const;
    /// Root objects in creation order (removed ones excluded once flushed).
    [[nodiscard]] std::vector<GameObject*> roots() const;
    /// Every object in creation order.
    [[nodiscard]] const std::vector<GameObject*>& objects() const { return objectOrder_; }
    /// Every live component in creation order.
    [[nodiscard]] std::vector<Component*> components() const;

    // ---- shared services ----
    [[nodiscard]] GameClock& clock() const { return context_.clock; }
    [[nodiscard]] Log& log() const { return context_.log; }
    [[nodiscard]] Random& random() const { return context_.random; }
    [[nodiscard]] ServiceRegistry& services() const { return context_.services; }
    template <class T>
    [[nodiscard]] T* service() const {
        return context_.services.get<T>();
    }
    [[nodiscard]] const ContentRegistry* content() const { return context_.content; }
    [[nodiscard]] SceneEvents& events() { return events_; }

    /// The scene system of type T, made on first use (T(Scene&)); it runs where its rows in
    /// `kSystemTable` say. A system with no row is a programmer's mistake (see `WalkGuard`):
    /// deferred, it is made but never runs.
    template <class T>
    T& system() {
        static_assert(
            requires { T::kSystemName; },
            "a scene system declares static constexpr std::string_view kSystemName "
            "and has rows in kSystemTable (Scene.h)");
        if constexpr (requires { T::kSystemName; }) {
            static_assert(
                !overridesHook<T>(SystemPhase::NetReceive) ||
                    hasRow(T::kSystemName, SystemPhase::NetReceive),
                "the system overrides applyNetwork but has no NetReceive row in kSystemTable");
            static_assert(!overridesHook<T>(SystemPhase::Physics) ||
                              hasRow(T::kSystemName, SystemPhase::Physics),
                          "the system overrides fixedStep but has no Physics row in kSystemTable");
            static_assert(!overridesHook<T>(SystemPhase::BeforeUpdate) ||
                              hasRow(T::kSystemName, SystemPhase::BeforeUpdate),
                          "the system overrides beforeUpdate but has no BeforeUpdate row in "
                          "kSystemTable");
            static_assert(
                !overridesHook<T>(SystemPhase::AfterLateUpdate) ||
                    hasRow(T::kSystemName, SystemPhase::AfterLateUpdate),
                "the system overrides afterLateUpdate but has no AfterLateUpdate row in "
                "kSystemTable (sending synchronised fields is sendNetwork, phase NetSend)");
            static_assert(
                !overridesHook<T>(SystemPhase::NetSend) ||
                    hasRow(T::kSystemName, SystemPhase::NetSend),
                "the system overrides sendNetwork but has no NetSend row in kSystemTable");
        }
        auto key = std::type_index(typeid(T));
        auto it = systemIndex_.find(key);
        if (it != systemIndex_.end()) return static_cast<T&>(*it->second);
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        addSystem(std::move(made), systemName<T>());
        systemIndex_[key] = &ref;
        return ref;
    }
    /// The scene system of type T if it exists, else null.
    template <class T>
    T* findSystem() const {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }
    /// Tells `observer` about every step and system run from now on (null: nobody). It must
    /// outlive the scene or be unset first.
    void setFrameObserver(FrameObserver* observer) { observer_ = observer; }

    /// True while the scene walks its objects or components (a frame, an activation).
    [[nodiscard]] bool walking() const { return walking_ > 0; }
    /// What a refused change does; `Assert` in debug builds, `Defer` in release builds.
    void setWalkGuard(WalkGuard guard) { walkGuard_ = guard; }

    /// Pending timed sequences and delayed calls, for tools and benchmarks.
    [[nodiscard]] std::size_t pendingSequences() const;
    [[nodiscard]] std::size_t pendingCalls() const;

private:
    friend class Component;
    friend class GameObject;

    /// Every live component that is a T (active or not), in creation order. Kept per type and
    /// rebuilt only when components come or go, so lookups don't cast the whole scene.
    template <class T>
    const std::vector<Component*>& ofType() const {
        TypeCache& cache = typeCaches_[std::type_index(typeid(T))];
        if (cache.version != componentsVersion_) {
            cache.items.clear();
            for (Component* c : components_)
                if (c && dynamic_cast<T*>(c)) cache.items.push_back(c);
            cache.version = componentsVersion_;
            cache.matches = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
        }
        return cache.items;
    }
    /// Components that come or go are added to or taken from the caches in place, so a kill
    /// or a replacement costs a test per cached type, not a cast of the whole scene.
    struct TypeCache {
        long version = -1;
        std::vector<Component*> items;
        bool (*matches)(const Component*) = nullptr;
    };
    /// Every live object with `tag`, in creation order; rebuilt when an object takes or drops
    /// the tag, or objects come or go.
    const std::vector<GameObject*>& withTag(std::string_view tag) const;
    void tagChanged(std::string_view from, std::string_view to);
    struct TagCache {
        bool valid = false;
        std::vector<GameObject*> items;
    };

    /// Marks a walk in progress for its lifetime.
    struct WalkScope {
        explicit WalkScope(Scene& s) : scene(s) { ++scene.walking_; }
        ~WalkScope() { --scene.walking_; }
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;
        Scene& scene;
    };
    /// Reports a programmer's mistake (a change refused during a walk, a system with no row):
    /// aborts under `WalkGuard::Assert`, else logs it once per kind and returns true, so the
    /// caller does the safe thing instead.
    bool refuseChange(std::string_view what);

    struct BuildScope {
        explicit BuildScope(Scene& s);
        ~BuildScope();
        Scene& scene;
    };
    struct SequenceEntry {
        Sequence sequence;
        Component* owner;
        std::shared_ptr<ObjectAnchor> anchor;
        double wakeAt;
        bool ended = false;
    };
    struct CallEntry {
        const MethodInfo* method;
        Component* owner;
        std::shared_ptr<ObjectAnchor> anchor;
        double fireAt;
        long order;
    };

    /// T's kSystemName (empty without one, which `system` refuses at compile time).
    template <class T>
    static constexpr std::string_view systemName() {
        if constexpr (requires { T::kSystemName; })
            return T::kSystemName;
        else
            return {};
    }
    /// True when kSystemTable has a row for system `name` in `phase`.
    static constexpr bool hasRow(std::string_view name, SystemPhase phase) {
        for (const SystemSlot& slot : kSystemTable)
            if (slot.system == name && slot.phase == phase) return true;
        return false;
    }
    /// True when T (or a base between it and SceneSystem) overrides the hook of `phase`.
    template <class T>
    static constexpr bool overridesHook(SystemPhase phase) {
        switch (phase) {
            case SystemPhase::NetReceive:
                return !std::is_same_v<decltype(&T::applyNetwork), void (SceneSystem::*)()>;
            case SystemPhase::Physics:
                return !std::is_same_v<decltype(&T::fixedStep), void (SceneSystem::*)(float)>;
            case SystemPhase::BeforeUpdate:
                return !std::is_same_v<decltype(&T::beforeUpdate), void (SceneSystem::*)(float)>;
            case SystemPhase::AfterLateUpdate:
                return !std::is_same_v<decltype(&T::afterLateUpdate), void (SceneSystem::*)(float)>;
            case SystemPhase::NetSend:
                return !std::is_same_v<decltype(&T::sendNetwork), void (SceneSystem::*)()>;
            case SystemPhase::None:
                return false;
        }
        return false;
    }

    /// A system made by the scene; its rows' positions in kSystemTable order it in each phase.
    struct SystemEntry {
        std::size_t row;
        std::string_view name;
        SceneSystem* system;
    };
    void addSystem(std::unique_ptr<SceneSystem> system, std::string_view name);
    void runSystems(SystemPhase phase, float dt);
    void enterStep(FrameStep step) {
        if (observer_) observer_->step(step);
    }

    void registerComponent(Component& c);
    void wake(Component& c);
    void wakePending();
    void addSequence(Component& owner, Sequence sequence);
    void addCall(Component& owner, const MethodInfo& method, float delay);
    void endSequencesOf(const GameObject& object);
    void runStarts();
    void fireCalls();
    void resumeSequences();
    void flushRemovals();
    void removeTree(GameObject& object);

    std::string name_;
    SceneContext context_;
    SceneEvents events_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> objectOrder_;
    std::vector<Component*> components_;  // creation order; null where removed
    // The components that may have a per-frame (late) step, in creation order: a class that
    // does not override the step never joins (`Component::frameSteps`), and one that does
    // not say is dropped after its base step first runs.
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> pendingAwake_;
    std::vector<Component*> pendingStart_;
    std::vector<SequenceEntry> sequences_;
    std::vector<CallEntry> calls_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;  // in the order made
    std::unordered_map<std::type_index, SceneSystem*> systemIndex_;
    std::vector<SystemEntry> phaseSystems_[5];  // per SystemPhase, in table order
    FrameObserver* observer_ = nullptr;
    std::vector<GameObject*> removals_;
    mutable std::unordered_map<std::type_index, TypeCache> typeCaches_;
    mutable std::map<std::string, TagCache, std::less<>> tagCaches_;
    bool startsAdded_ = false;  // components joined the pending starts since the last sort
    // Something was switched on (an object or a component) since the pending starts were last
    // looked at: only then can one that waited be ready.
    bool startsRecheck_ = false;
    long componentsVersion_ = 0;
    int buildDepth_ = 0;
    long nextOrder_ = 0;
    long nextObjectOrder_ = 0;
    long nextCallOrder_ = 0;
    double physicsAccumulator_ = 0;
    int walking_ = 0;        // walks in progress (nested: an activation inside a frame)
    bool flushing_ = false;  // step 10 is removing objects
#ifdef NDEBUG
    WalkGuard walkGuard_ = WalkGuard::Defer;
#else
    WalkGuard walkGuard_ = WalkGuard::Assert;
#endif
    std::unordered_set<std::string> refusalsLogged_;
};

}  // namespace laga
