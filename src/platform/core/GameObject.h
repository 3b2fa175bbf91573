#pragma once
// A scene object: name, tag, active flag, transform, children and components. Objects are
// owned by their scene; hold `Ref<GameObject>` for one that may be removed.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace laga {

class Scene;

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    [[nodiscard]] Scene& scene() const { return scene_; }
    [[nodiscard]] Transform& transform() { return transform_; }
    [[nodiscard]] const Transform& transform() const { return transform_; }

    [[nodiscard]] const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    /// "Untagged" unless set.
    [[nodiscard]] const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    [[nodiscard]] bool compareTag(std::string_view tag) const { return tag_ == tag; }

    /// The object's own active flag.
    [[nodiscard]] bool activeSelf() const { return active_; }
    /// Active and every ancestor active.
    [[nodiscard]] bool activeInHierarchy() const { return inHierarchy_; }
    /// Activating wakes and enables components; deactivating disables them and ends the
    /// pending timed sequences of this object and its children.
    void setActive(bool active);

    [[nodiscard]] GameObject* parent() const { return parent_; }
    /// Re-parents, keeping the world position and rotation.
    void setParent(GameObject* parent);
    [[nodiscard]] std::span<GameObject* const> children() const { return children_; }
    /// The child called `name` (direct children only), or null.
    [[nodiscard]] GameObject* findChild(std::string_view name) const;
    /// Path from the root: "Root/Child/Grandchild".
    [[nodiscard]] std::string path() const;

    /// Adds a component; it wakes when the object is made (or at once outside a build).
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    /// The first component of type T on this object, or null.
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// A reference to the first component of type T on this object; null if none.
    template <class T>
    Ref<T> getComponentRef() const {
        T* t = getComponent<T>();
        return t ? Ref<T>(anchor_, t) : Ref<T>();
    }
    /// The first component of type T on this object or below it (depth first), or null.
    template <class T>
    T* getComponentInChildren() const {
        if (auto* t = getComponent<T>()) return t;
        for (auto* child : children_)
            if (auto* t = child->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    [[nodiscard]] std::span<const std::unique_ptr<Component>> components() const {
        return components_;
    }

    [[nodiscard]] Ref<GameObject> ref() { return Ref<GameObject>(anchor_, this); }
    [[nodiscard]] Ref<Transform> transformRef() { return Ref<Transform>(anchor_, &transform_); }
    [[nodiscard]] const std::shared_ptr<ObjectAnchor>& anchor() const { return anchor_; }
    /// Marked for removal at the end of this frame.
    [[nodiscard]] bool removing() const { return removing_; }

private:
    friend class Scene;
    void attach(std::unique_ptr<Component> component);
    void propagateActive(bool becameActive);
    void setHierarchyFlag(bool active);
    /// Brings the hierarchy flag of this subtree up to date and tells the components.
    void refreshHierarchy();

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool inHierarchy_ = true;  // active_ and every ancestor's; kept up to date on every change
    bool removing_ = false;
    bool flushed_ = false;  // taken out by the removal flush under way
    long order_ = 0;        // creation order within the scene
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
    std::shared_ptr<ObjectAnchor> anchor_;
};

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}

}  // namespace laga
