#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Scene.h"

namespace laga {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(scene),
      name_(std::move(name)),
      transform_(*this),
      anchor_(std::make_shared<ObjectAnchor>(ObjectAnchor{this})) {}

GameObject::~GameObject() {
    anchor_->object = nullptr;
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    scene_.tagChanged(tag_, tag);
    tag_ = std::move(tag);
}

void GameObject::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    refreshHierarchy();
}

void GameObject::refreshHierarchy() {
    const bool now = active_ && (!parent_ || parent_->inHierarchy_);
    if (now == inHierarchy_) return;
    // Every flag of the subtree first, so that callbacks see a consistent hierarchy.
    setHierarchyFlag(now);
    propagateActive(now);
}

void GameObject::setHierarchyFlag(bool active) {
    inHierarchy_ = active;
    if (active) scene_.startsRecheck_ = true;
    for (auto* child : children_)
        if (child->active_) child->setHierarchyFlag(active);
}

void GameObject::propagateActive(bool becameActive) {
    Scene::WalkScope walk(scene_);
    // By index over the components there now: one that a callback adds wakes by itself, and a
    // callback that turns this object back stops the walk, the nested change having taken over.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count && inHierarchy_ == becameActive; ++i) {
        Component* c = components_[i].get();
        if (becameActive) {
            if (!c->awoken_) {
                // Inside a build it wakes with the build's own components, at its end (one
                // made inactive before the build is not among them yet).
                if (scene_.buildDepth_ == 0)
                    scene_.wake(*c);
                else
                    scene_.pendingAwake_.push_back(c);
            } else if (c->enabled_ && !c->enableCalled_) {
                c->enableCalled_ = true;
                c->onEnable();
            }
        } else if (c->enableCalled_) {
            c->enableCalled_ = false;
            c->onDisable();
        }
    }
    if (inHierarchy_ != becameActive) return;
    if (!becameActive) scene_.endSequencesOf(*this);
    // Over a copy: a callback may add children (they take their state when made) or move some.
    const std::vector<GameObject*> children = children_;
    for (auto* child : children)
        if (child->parent_ == this && child->active_ && child->inHierarchy_ == becameActive)
            child->propagateActive(becameActive);
}

void GameObject::setParent(GameObject* parent) {
    if (parent == parent_) return;
    if (scene_.flushing_ && (removing_ || (parent && parent->removing_)) &&
        scene_.refuseChange("an object was moved into or out of a tree while it is being removed"))
        return;
    const Vec3 pos = transform_.position();
    const Quat rot = transform_.rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    transform_.setPosition(pos);
    transform_.setRotation(rot);
    refreshHierarchy();
}

GameObject* GameObject::findChild(std::string_view name) const {
    for (auto* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    // Refused, the component goes with its object unwoken and unseen by the scene.
    if (scene_.flushing_ && removing_ &&
        scene_.refuseChange("a component was added to an object while it is being removed"))
        return;
    scene_.registerComponent(c);
}

}  // namespace laga
