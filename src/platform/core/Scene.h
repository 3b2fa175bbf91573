#pragma once
// The scene: owns its objects and runs the frame.
//
// Frame order, one `tick(dt)`:
//  1. The game clock advances by dt; deltaTime = dt.
//  2. Scene systems apply what arrived from the network (`SceneSystem::applyNetwork`).
//  3. Physics runs in fixed steps of fixedDeltaTime for the accumulated time; after each step
//     trigger entries are delivered (`SceneSystem::fixedStep`).
//  4. Components made since the last frame get `start` before their first `update`.
//  5. `update` of every active, enabled component, in creation order
//     (scene systems' `beforeUpdate` runs just before it).
//  6. Delayed calls whose time has come fire.
//  7. Timed sequences whose wait is over resume.
//  8. `lateUpdate` of every active, enabled component.
//  9. Scene systems compare and send synchronised fields (`SceneSystem::afterLateUpdate`).
// 10. Objects marked for removal are removed with their children; their sequences and delayed
//     calls end with them.
// 11. The frame is drawn by the app, when a window exists (outside the scene).
//
// Objects and components made during a walk join after it; removal is always deferred to
// step 10, so no collection changes while it is walked.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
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

/// A per-scene engine service (physics world, navigation, network) that takes part in the frame.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void applyNetwork() {}
    /// One fixed physics step of `dt` seconds.
    virtual void fixedStep(float /*dt*/) {}
    virtual void beforeUpdate(float /*dt*/) {}
    virtual void afterLateUpdate(float /*dt*/) {}
    /// `object` is about to be removed (its components still exist).
    virtual void onObjectRemoved(GameObject& /*object*/) {}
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

    /// The scene system of type T, made on first use (T(Scene&)).
    template <class T>
    T& system() {
        auto key = std::type_index(typeid(T));
        auto it = systemIndex_.find(key);
        if (it != systemIndex_.end()) return static_cast<T&>(*systems_[it->second]);
        systems_.push_back(std::make_unique<T>(*this));
        systemIndex_[key] = systems_.size() - 1;
        return static_cast<T&>(*systems_.back());
    }
    /// The scene system of type T if it exists, else null.
    template <class T>
    T* findSystem() const {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(systems_[it->second].get());
    }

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

    void registerComponent(Component& c);
    void wake(Component& c);
    void wakePending();
    void enableIfActive(Component& c);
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
    // The components that may have a per-frame (late) step, in creation order: those found to
    // have none are dropped after their first frame, so the walks skip the many that don't.
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> pendingAwake_;
    std::vector<Component*> pendingStart_;
    std::vector<SequenceEntry> sequences_;
    std::vector<CallEntry> calls_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    std::unordered_map<std::type_index, std::size_t> systemIndex_;
    std::vector<GameObject*> removals_;
    mutable std::unordered_map<std::type_index, TypeCache> typeCaches_;
    mutable std::map<std::string, TagCache, std::less<>> tagCaches_;
    bool startsAdded_ = false;  // components joined the pending starts since the last sort
    long componentsVersion_ = 0;
    int buildDepth_ = 0;
    long nextOrder_ = 0;
    long nextCallOrder_ = 0;
    double physicsAccumulator_ = 0;
    bool walking_ = false;
};

}  // namespace laga
