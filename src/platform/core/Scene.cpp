/*
 * Builds a scene's objects, wakes and starts their components, runs the frame and takes out what
 * was destroyed. `registerComponent` feeds the walks, `wake` hands a component to the pending
 * starts, and `runStarts` sets the `started_` flag that `tick` asks for before any update.
 * `destroy` only marks a tree; `flushRemovals`, the last step of `tick`, runs the farewell
 * callbacks, clears the anchors, filters the lists and frees the objects. Sequences and delayed
 * calls keep their owner's anchor, so an entry whose object is gone is recognised without touching
 * the owner. Objects and components are numbered from counters as they are added, and the removal
 * relies on lists sorted by those numbers.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>

namespace laga {

namespace {
/// Most fixed steps one frame may run; a longer frame lets the physics fall behind instead of
/// spiralling.
constexpr int kMaxFixedStepsPerFrame = 8;

/// One item that a removal takes out of the scene's lists: its creation order and itself.
struct Gone {
    long order;
    const void* item;
    bool operator<(const Gone& o) const { return order < o.order; }
    bool operator==(const Gone& o) const { return order == o.order && item == o.item; }
};

/// Takes out of `list`, which is in creation order, the items of `gone` (sorted, unique). A
/// removal takes mostly runs of neighbours, so each is looked for right after the last one
/// found, else by a binary search; the rest is moved up once, without reading the items:
/// the lists are long and what they point at is mostly cold, so a walk that looks at every
/// item costs far more than the removal itself.
template <class T, class Order, class Item>
void eraseGone(std::vector<T>& list, const std::vector<Gone>& gone, Order order, Item item) {
    if (gone.empty() || list.empty()) return;
    std::vector<std::size_t> at;
    at.reserve(gone.size());
    std::size_t from = 0;
    for (const Gone& g : gone) {
        // Both sequences are sorted, so nothing before `from` can match a later item and the
        // binary search may start there too.
        std::size_t i = from;
        if (i >= list.size() || order(list[i]) != g.order) {
            const auto it =
                std::lower_bound(list.begin() + static_cast<std::ptrdiff_t>(from), list.end(),
                                 g.order, [&](const T& x, long o) { return order(x) < o; });
            i = static_cast<std::size_t>(it - list.begin());
        }
        // An item may be missing from this list, as an object with another tag is from a tag
        // cache. It is skipped and `from` stays where it was.
        if (i >= list.size() || order(list[i]) != g.order || item(list[i]) != g.item) continue;
        at.push_back(i);
        from = i + 1;
    }
    if (at.empty()) return;
    // Moves the kept stretches down over the gaps. With six items and `at` = {1, 2, 4}, item 3
    // goes to place 1 and item 5 to place 2, `w` ends at 3, and items 0, 3 and 5 remain.
    std::size_t w = at.front();
    for (std::size_t k = 0; k < at.size(); ++k) {
        const std::size_t end = k + 1 < at.size() ? at[k + 1] : list.size();
        for (std::size_t r = at[k] + 1; r < end; ++r) list[w++] = std::move(list[r]);
    }
    list.resize(w);
}
}  // namespace

Scene::Scene(std::string name, SceneContext context) : name_(std::move(name)), context_(context) {
    context_.log.setTimeSource(&context_.clock.time);
}

Scene::~Scene() {
    // Sequences reference their components; end them before the objects go.
    sequences_.clear();
    calls_.clear();
    // Systems are destroyed while the objects still exist, so object pointers they hold are still
    // valid in their destructors.
    systems_.clear();
    objects_.clear();
}

Scene::BuildScope::BuildScope(Scene& s) : scene(s) {
    ++scene.buildDepth_;
}

Scene::BuildScope::~BuildScope() {
    // Only the outermost scope wakes the batch. A template copied inside `build` takes the depth
    // through 1, 2, 1, 0, and the components of both wake together at 0.
    if (--scene.buildDepth_ == 0) scene.wakePending();
}

bool Scene::refuseChange(std::string_view what) {
    if (walkGuard_ == WalkGuard::Assert) {
        // A string_view need not end in a null character, so its length is passed along.
        std::fprintf(stderr, "Scene \"%s\": refused: %.*s\n", name_.c_str(),
                     static_cast<int>(what.size()), what.data());
        std::abort();
    }
    // `insert` tells whether the text is new, so a change refused in every frame gives one log
    // line per scene.
    if (refusalsLogged_.insert(std::string(what)).second)
        log().error(fmt::format("refused: {}", what));
    return true;
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    // The flush may already have collected the parent's tree; a child added now could be missed
    // and outlive its parent. The caller still gets a usable object, made as a root and marked at
    // once. `refuseChange` comes last in the condition because calling it already reports the
    // mistake.
    if (parent && parent->removing_ && flushing_ &&
        refuseChange("an object was made under an object while it is being removed")) {
        GameObject& orphan = createObject(std::move(name));
        destroy(orphan);  // it goes at the end of the next frame, as a root
        return orphan;
    }
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *objects_.back();
    // Numbers only grow and the object is appended right away, which keeps `objects_` and
    // `objectOrder_` sorted as `eraseGone` needs them.
    o.order_ = nextObjectOrder_++;
    objectOrder_.push_back(&o);
    // The object belongs in the list of its initial tag, so a cached list for that tag is made
    // stale.
    tagChanged({}, o.tag_);
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
        o.inHierarchy_ = parent->inHierarchy_;
        o.removing_ = parent->removing_;  // made under a tree marked for removal: goes with it
    }
    return o;
}

GameObject* Scene::instantiate(std::string_view templateName, Vec3 position, Quat rotation) {
    const TemplateBuilder* builder =
        context_.content ? context_.content->templ(templateName) : nullptr;
    if (!builder) {
        log().error(fmt::format("no template called \"{}\" is registered", templateName));
        return nullptr;
    }
    GameObject* root = nullptr;
    {
        // The position and rotation are set before the scope closes, so `awake` already sees them.
        // The event follows the scope, so its listeners meet a copy that has woken, unless an
        // outer build is still open.
        BuildScope scope(*this);
        root = &(*builder)(*this);
        root->transform().setPosition(position);
        root->transform().setRotation(rotation);
    }
    if (events_.hasListeners()) events_.emit({"made", root, std::string(templateName)});
    return root;
}

void Scene::destroy(GameObject& object) {
    // Looking at the ancestors as well makes a second call, or a call on a child of a marked tree,
    // do nothing.
    for (const GameObject* o = &object; o; o = o->parent_)
        if (o->removing_) return;
    auto mark = [](auto& self, GameObject& o) -> void {
        o.removing_ = true;
        for (auto* c : o.children_) self(self, *c);
    };
    mark(mark, object);
    removals_.push_back(&object);
}

void Scene::registerComponent(Component& c) {
    // Only caches of the current version are extended; `ofType` rebuilds the others whole.
    // Appending keeps creation order, since the new component is the youngest.
    for (auto& [type, cache] : typeCaches_)
        if (cache.version == componentsVersion_ && cache.matches(&c)) cache.items.push_back(&c);
    c.order_ = nextOrder_++;
    components_.push_back(&c);
    // A class without a step of its own never joins that walk.
    FrameSteps steps = c.frameSteps();
    // `typeid(c)` is the component's actual class. An answer given by another class, such as a
    // base, may not hold for it, so the default answer is used.
    if (steps.owner && *steps.owner != typeid(c)) steps = {};
    if (steps.update)
        updaters_.push_back(&c);
    else
        c.skipUpdate_ = true;
    if (steps.lateUpdate)
        lateUpdaters_.push_back(&c);
    else
        c.skipLateUpdate_ = true;
    if (buildDepth_ > 0)
        pendingAwake_.push_back(&c);
    else
        wake(c);
}

void Scene::wake(Component& c) {
    // For an inactive object `awoken_` stays false, so a later call can still wake the component.
    if (c.awoken_ || !c.object_->activeInHierarchy()) return;
    c.awoken_ = true;
    c.awake();
    // `awake` may have switched the component or its object off, so both are looked at again. The
    // flag is set before `onEnable` so that a nested activation does not call it twice, and
    // `removeTree` uses it to decide on `onDisable`.
    if (c.enabled_ && c.object_->activeInHierarchy() && !c.enableCalled_) {
        c.enableCalled_ = true;
        c.onEnable();
    }
    // A disabled component is queued too; `runStarts` keeps it waiting until it is enabled.
    pendingStart_.push_back(&c);
    startsAdded_ = true;
}

void Scene::wakePending() {
    // The list is emptied before any `awake` runs, because an `awake` may open a build of its own
    // and fill it again.
    auto batch = std::move(pendingAwake_);
    pendingAwake_.clear();
    // The stable sort keeps creation order among equals: awake orders 0, -1, 0 wake the second
    // component first, then the first and the third.
    std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
        return a->awakeOrder() < b->awakeOrder();
    });
    for (auto* c : batch)
        if (!c->object_->removing_) wake(*c);
}

void Scene::addSequence(Component& owner, Sequence sequence) {
    if (sequence.done() || !owner.object_->activeInHierarchy()) return;
    // The wait must be read before the sequence is moved into the entry. At time 10 with a wait of
    // 0.5, it resumes in the first frame whose time reaches 10.5.
    const double wakeAt = clock().time + sequence.wait();
    sequences_.push_back({std::move(sequence), &owner, owner.anchor(), wakeAt});
}

void Scene::addCall(Component& owner, const MethodInfo& method, float delay) {
    // The entry keeps the method's address, so its table must stay alive and unchanged until the
    // call fires. A zero delay asked for in `update` fires in the same frame; one asked for by a
    // firing call waits for the next.
    calls_.push_back({&method, &owner, owner.anchor(), clock().time + delay, nextCallOrder_++});
}

void Scene::endSequencesOf(const GameObject& object) {
    // Entries are only flagged, since this may run while `resumeSequences` walks the list; that
    // function erases them at its end.
    for (auto& e : sequences_)
        if (e.anchor->object == &object) e.ended = true;
}

void Scene::tick(float dt) {
    if (walking_ > 0 && refuseChange("tick was called from inside a frame or an activation"))
        return;
    WalkScope walk(*this);
    enterStep(FrameStep::Clock);
    GameClock& c = clock();
    c.time += dt;
    c.deltaTime = dt;
    ++c.frameCount;

    enterStep(FrameStep::NetReceive);
    runSystems(SystemPhase::NetReceive, dt);

    // What does not fill a step is carried over: with steps of 0.02, a frame of 0.05 runs two and
    // leaves 0.01 for the next frame.
    physicsAccumulator_ += dt;
    int steps = 0;
    // A small tolerance keeps steps from slipping a frame through rounding.
    while (physicsAccumulator_ >= c.fixedDeltaTime - 1e-7) {
        physicsAccumulator_ -= c.fixedDeltaTime;
        // The ninth step is not run and the remaining time is dropped. With steps of 0.02, a frame
        // of one second moves the physics by only 0.16 seconds.
        if (++steps > kMaxFixedStepsPerFrame) {
            physicsAccumulator_ = 0;
            break;
        }
        enterStep(FrameStep::Physics);
        runSystems(SystemPhase::Physics, c.fixedDeltaTime);
    }

    enterStep(FrameStep::Starts);
    runStarts();
    enterStep(FrameStep::Update);
    runSystems(SystemPhase::BeforeUpdate, dt);

    bool dropUpdaters = false;
    // The count is fixed here, so components added by an `update` are not visited. Access by index
    // stays valid when such an addition reallocates the list.
    const std::size_t count = updaters_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* comp = updaters_[i];
        if (comp->started_ && comp->isActiveAndEnabled()) comp->update();
        // The flag is read after the call, which may have set it. Erasing waits until the walk is
        // over, so that no index shifts.
        dropUpdaters |= comp->skipUpdate_;
    }
    if (dropUpdaters) std::erase_if(updaters_, [](const Component* u) { return u->skipUpdate_; });
    enterStep(FrameStep::Calls);
    fireCalls();
    enterStep(FrameStep::Sequences);
    resumeSequences();
    enterStep(FrameStep::LateUpdate);
    bool dropLate = false;
    const std::size_t lateCount = lateUpdaters_.size();
    for (std::size_t i = 0; i < lateCount; ++i) {
        Component* comp = lateUpdaters_[i];
        // A component made during this frame's updates is already in this list, but `started_`
        // holds it back until its `start` has run.
        if (comp->started_ && comp->isActiveAndEnabled()) comp->lateUpdate();
        dropLate |= comp->skipLateUpdate_;
    }
    if (dropLate)
        std::erase_if(lateUpdaters_, [](const Component* u) { return u->skipLateUpdate_; });
    runSystems(SystemPhase::AfterLateUpdate, dt);
    enterStep(FrameStep::NetSend);
    runSystems(SystemPhase::NetSend, dt);
    enterStep(FrameStep::Removal);
    flushRemovals();
}

void Scene::addSystem(std::unique_ptr<SceneSystem> system, std::string_view name) {
    SceneSystem* s = system.get();
    systems_.push_back(std::move(system));
    bool listed = false;
    for (std::size_t row = 0; row < std::size(kSystemTable); ++row) {
        if (kSystemTable[row].system != name) continue;
        listed = true;
        // `None` has no list: its value is 5, while `phaseSystems_` has places 0 to 4. The row
        // still counts as listed.
        if (kSystemTable[row].phase == SystemPhase::None) continue;
        auto& list = phaseSystems_[static_cast<std::size_t>(kSystemTable[row].phase)];
        // Goes in front of the first entry with a later row. FigurePoser, made last, still lands
        // between AnimWorld and ParticleSystemWorld.
        const auto at = std::find_if(list.begin(), list.end(),
                                     [&](const SystemEntry& e) { return e.row > row; });
        list.insert(at, SystemEntry{row, name, s});  // a walk over it goes by index
    }
    if (!listed)
        refuseChange(
            fmt::format("the scene system \"{}\" has no row in kSystemTable (Scene.h); "
                        "it is made but never runs",
                        name));
}

void Scene::runSystems(SystemPhase phase, float dt) {
    auto& list = phaseSystems_[static_cast<std::size_t>(phase)];
    // In table order, by row rather than by position: a system made during the walk (by a
    // component or another system) joins it only if its row lies ahead.
    std::size_t nextRow = 0;
    for (;;) {
        // If FigurePoser (row 5) makes AnimWorld (row 4) in its hook, that one first runs in the
        // next frame, but AudioWorld (row 8) made there still runs in this walk.
        const auto it = std::find_if(list.begin(), list.end(),
                                     [&](const SystemEntry& e) { return e.row >= nextRow; });
        if (it == list.end()) break;
        // Copied, because the hook may make a system and so shift or reallocate the list.
        const SystemEntry e = *it;
        nextRow = e.row + 1;
        switch (phase) {
            case SystemPhase::NetReceive:
                e.system->applyNetwork();
                break;
            case SystemPhase::Physics:
                e.system->fixedStep(dt);
                break;
            case SystemPhase::BeforeUpdate:
                e.system->beforeUpdate(dt);
                break;
            case SystemPhase::AfterLateUpdate:
                e.system->afterLateUpdate(dt);
                break;
            case SystemPhase::NetSend:
                e.system->sendNetwork();
                break;
            case SystemPhase::None:
                break;
        }
    }
}

void Scene::runStarts() {
    // Components that waited (their object inactive, themselves disabled) are looked at again
    // only after something was switched on.
    if (pendingStart_.empty() || (!startsAdded_ && !startsRecheck_)) return;
    startsRecheck_ = false;
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    // Without additions the list still has the order the last pass left it in, so no sort is
    // needed.
    if (startsAdded_)
        std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
            return a->order_ < b->order_;
        });
    // Cleared before the starts run, so a component woken by a `start` sets it again and is looked
    // at in the next frame.
    startsAdded_ = false;
    std::vector<Component*> waiting;
    for (auto* c : batch) {
        if (c->started_) continue;
        if (c->isActiveAndEnabled() && !c->object_->removing_) {
            c->started_ = true;
            c->start();
        } else {
            // A component marked for removal also lands here without being started;
            // `flushRemovals` takes it out.
            waiting.push_back(c);
        }
    }
    // Components that became pending during the starts above stay for the next frame.
    waiting.insert(waiting.end(), pendingStart_.begin(), pendingStart_.end());
    pendingStart_ = std::move(waiting);
}

void Scene::fireCalls() {
    if (calls_.empty()) return;
    const double now = clock().time;
    std::vector<CallEntry> due;
    // Due entries are copied out before any is called, because a called method may add to
    // `calls_`.
    std::erase_if(calls_, [&](CallEntry& e) {
        if (!e.anchor->object) return true;
        if (e.fireAt > now) return false;
        due.push_back(e);
        return true;
    });
    std::stable_sort(due.begin(), due.end(), [](const CallEntry& a, const CallEntry& b) {
        // Earlier times go first and equal times in the order asked for: (1.0, order 7), (1.0,
        // order 5), (0.9, order 9) fire as 9, 5, 7.
        return a.fireAt != b.fireAt ? a.fireAt < b.fireAt : a.order < b.order;
    });
    // The argument list is empty, so a delayed method must take no parameters; `callWith` would
    // otherwise read past its end.
    for (auto& e : due)
        if (e.anchor->object) e.method->call(*e.owner, {});
}

void Scene::resumeSequences() {
    const double now = clock().time;
    // Sequences appended by a resumed one lie beyond this count and are first looked at in the
    // next frame.
    const std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (sequences_[i].ended || !sequences_[i].anchor->object) continue;
        if (sequences_[i].wakeAt > now) continue;
        sequences_[i].sequence.resume();  // may append to sequences_
        // The reference is taken only after the resume, since an append may have reallocated the
        // list. The next wait counts from this frame's time, not the old deadline: due at 1.00 but
        // resumed at 1.01, a wait of 0.1 ends at 1.11.
        SequenceEntry& e = sequences_[i];
        if (e.sequence.done())
            e.ended = true;
        else
            e.wakeAt = clock().time + e.sequence.wait();
    }
    std::erase_if(sequences_, [](const SequenceEntry& e) { return e.ended || !e.anchor->object; });
}

void Scene::flushRemovals() {
    if (removals_.empty()) return;
    // A `destroy` made by a callback below goes into the emptied list and is carried out in the
    // next frame.
    auto batch = std::move(removals_);
    removals_.clear();
    flushing_ = true;
    // What goes is marked on its objects, so the lists below are filtered without lookups.
    auto gone = [](const Component* c) { return c && c->gameObject().flushed_; };
    std::vector<Gone> goneObjects;
    for (auto* root : batch) {
        if (events_.hasListeners()) events_.emit({"removed", root, {}});
        auto collect = [&](auto& self, GameObject& o) -> void {
            // `removing_` would be too wide a test for the filters: a callback can mark further
            // objects that stay until the next flush. `flushed_` is set only on what this batch
            // takes out.
            o.flushed_ = true;
            goneObjects.push_back({o.order_, &o});
            for (auto* child : o.children_) self(self, *child);
        };
        collect(collect, *root);
        removeTree(*root);
        if (root->parent_ && !root->parent_->removing_) std::erase(root->parent_->children_, root);
    }
    flushing_ = false;
    // Trees are collected depth first, so their numbers are not in order yet, and `eraseGone`
    // needs them sorted.
    std::sort(goneObjects.begin(), goneObjects.end());
    // A child destroyed before its parent is a root of the batch itself and is collected a second
    // time with the parent.
    goneObjects.erase(std::unique(goneObjects.begin(), goneObjects.end()), goneObjects.end());
    std::vector<Gone> goneComponents;
    for (const Gone& g : goneObjects)
        for (const auto& c : static_cast<const GameObject*>(g.item)->components_)
            goneComponents.push_back({c->order_, c.get()});
    std::sort(goneComponents.begin(), goneComponents.end());
    auto componentOrder = [](const Component* c) { return c->order_; };
    auto itself = [](const auto* x) -> const void* { return x; };
    eraseGone(components_, goneComponents, componentOrder, itself);
    std::erase_if(updaters_, gone);
    std::erase_if(lateUpdaters_, gone);
    for (auto& [type, cache] : typeCaches_)
        if (cache.version == componentsVersion_) std::erase_if(cache.items, gone);
    std::erase_if(pendingStart_, gone);
    std::erase_if(pendingAwake_, gone);
    auto objectOrder = [](const GameObject* o) { return o->order_; };
    eraseGone(objectOrder_, goneObjects, objectOrder, itself);
    // A stale cache is passed over because it may hold pointers to objects freed earlier;
    // `withTag` clears it without reading them.
    for (auto& [tag, cache] : tagCaches_)
        if (cache.valid) eraseGone(cache.items, goneObjects, objectOrder, itself);
    std::erase_if(sequences_, [](const SequenceEntry& e) { return !e.anchor->object; });
    std::erase_if(calls_, [](const CallEntry& e) { return !e.anchor->object; });
    // Must come last: erasing here frees the objects and their components, which the filters above
    // still read.
    eraseGone(
        objects_, goneObjects, [](const std::unique_ptr<GameObject>& o) { return o->order_; },
        [](const std::unique_ptr<GameObject>& o) -> const void* { return o.get(); });
}

void Scene::removeTree(GameObject& object) {
    // Over what the tree holds now; refuseChange keeps callbacks from changing it.
    const std::vector<GameObject*> children = object.children_;
    // Children go first, so a parent's callbacks run after those of everything below it.
    for (auto* child : children) removeTree(*child);
    // By index, since a hook may make a system on first use and grow the list.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->onObjectRemoved(object);
    const std::size_t count = object.components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = object.components_[i].get();
        // `onDisable` comes before `onDestroy` and only answers an earlier `onEnable`. A component
        // that never woke gets neither.
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            c->onDisable();
        }
        if (c->awoken_) c->onDestroy();
    }
    object.anchor_->object = nullptr;  // every Ref into it reads null from now on
}

const std::vector<GameObject*>& Scene::withTag(std::string_view tag) const {
    auto it = tagCaches_.find(tag);
    // A tag that no object has gets an entry too, so asking again does not walk the scene. Map
    // entries stay in place, so the returned reference survives lookups of other tags.
    if (it == tagCaches_.end()) it = tagCaches_.emplace(std::string(tag), TagCache{}).first;
    TagCache& cache = it->second;
    if (!cache.valid) {
        cache.items.clear();
        for (auto* o : objectOrder_)
            if (o->tag_ == tag) cache.items.push_back(o);
        cache.valid = true;
    }
    return cache.items;
}

void Scene::tagChanged(std::string_view from, std::string_view to) {
    // A tag that was never looked up has no cache and needs nothing.
    for (std::string_view t : {from, to})
        if (auto it = tagCaches_.find(t); it != tagCaches_.end()) it->second.valid = false;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    // The cached list keeps destroyed objects until the flush, so marked ones are passed over
    // here.
    for (auto* o : withTag(tag))
        if (!o->removing_ && o->activeInHierarchy()) return o;
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto* o : withTag(tag))
        if (!o->removing_ && o->activeInHierarchy()) out.push_back(o);
    return out;
}

GameObject* Scene::findByName(std::string_view name) const {
    // Unlike the tag lookups, this can return an object already marked for removal, until the
    // flush takes it out.
    for (auto* o : objectOrder_)
        if (o->name_ == name) return o;
    return nullptr;
}

GameObject* Scene::findByPath(std::string_view path) const {
    // Compares whole paths; when several objects share one, the first made is returned.
    for (auto* o : objectOrder_)
        if (o->path() == path) return o;
    return nullptr;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (auto* o : objectOrder_)
        if (!o->parent_) out.push_back(o);
    return out;
}

std::vector<Component*> Scene::components() const {
    std::vector<Component*> out;
    for (auto* c : components_)
        if (c) out.push_back(c);
    return out;
}

std::size_t Scene::pendingSequences() const {
    // Entries that have ended but are not erased yet are left out of the count.
    return std::count_if(sequences_.begin(), sequences_.end(),
                         [](const SequenceEntry& e) { return !e.ended && e.anchor->object; });
}

std::size_t Scene::pendingCalls() const {
    return calls_.size();
}

}  // namespace laga
