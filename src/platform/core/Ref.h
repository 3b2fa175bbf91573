#pragma once
// Handles to things that may disappear. A `Ref<T>` points at a scene object, its transform or one
// of its components, and reads as null once that object has been removed.

#include <memory>
#include <type_traits>

namespace laga {

class GameObject;

/// Shared by every reference to one scene object; cleared when the object is removed.
struct ObjectAnchor {
    GameObject* object = nullptr;
};

/// Untyped part of a reference, for tools that list fields.
class RefBase {
public:
    RefBase() = default;
    RefBase(std::shared_ptr<ObjectAnchor> anchor, void* target)
        : anchor_(std::move(anchor)), target_(target) {}

    /// The object the reference points into, or null when unset or removed.
    [[nodiscard]] GameObject* object() const { return anchor_ ? anchor_->object : nullptr; }
    [[nodiscard]] bool alive() const { return object() != nullptr; }
    void reset() {
        anchor_.reset();
        target_ = nullptr;
    }

    /// The shared anchor, for building a reference of another type into the same object.
    [[nodiscard]] const std::shared_ptr<ObjectAnchor>& anchor() const { return anchor_; }

protected:
    [[nodiscard]] void* target() const { return alive() ? target_ : nullptr; }

private:
    std::shared_ptr<ObjectAnchor> anchor_;
    void* target_ = nullptr;
};

/// A reference to a scene object, a transform or a component. Null when unset or removed.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(std::shared_ptr<ObjectAnchor> anchor, T* target)
        : RefBase(std::move(anchor), const_cast<void*>(static_cast<const void*>(target))) {}
    /// Converts a reference to a derived component type.
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : RefBase(other.anchor(), static_cast<T*>(other.get())) {}

    [[nodiscard]] T* get() const { return static_cast<T*>(target()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
};

}  // namespace laga
