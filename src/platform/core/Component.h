#pragma once
// The base of every component: a piece of behaviour on a scene object, called by the scene
// at creation, each frame, late in each frame and when a collider enters a trigger volume.

#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Methods.h"
#include "platform/core/Reflection.h"
#include "platform/core/Sequence.h"

namespace laga {

class Collider;
class GameObject;
class Scene;
class Transform;
struct GameClock;
class Log;
class Random;

/// Declares the type name of a component class (used by tools, remote methods and lookups),
/// and tells the scene which per-frame steps the class has, so that one without `update` or
/// `lateUpdate` of its own never joins those walks.
#define LAGA_COMPONENT(Type)                                                                       \
public:                                                                                            \
    static constexpr std::string_view kTypeName = #Type;                                           \
    std::string_view typeName() const override {                                                   \
        return kTypeName;                                                                          \
    }                                                                                              \
    ::laga::FrameSteps frameSteps() const override {                                               \
        return ::laga::frameStepsOf<Type, decltype(&Type::update), decltype(&Type::lateUpdate)>(); \
    }

/// Which per-frame steps a component class has of its own.
struct FrameSteps {
    bool update = true;
    bool lateUpdate = true;
    /// The class that said so; a subclass that did not declare itself may have steps its
    /// base lacks, so the scene walks it in both.
    const std::type_info* owner = nullptr;
};

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    [[nodiscard]] virtual std::string_view typeName() const = 0;
    /// The per-frame steps the class overrides (`LAGA_COMPONENT` fills it in); a class that
    /// does not say is walked in both until its base step has run once.
    [[nodiscard]] virtual FrameSteps frameSteps() const { return {}; }

    // ---- engine callbacks (see Scene.h for when each runs) ----
    /// When the object is made (scene build or template copy), or first activated.
    virtual void awake() {}
    /// Before the first `update`, once the component is active and enabled.
    virtual void start() {}
    /// Each frame. A component class that does not override it is not walked.
    virtual void update() { skipUpdate_ = true; }
    /// Late in each frame. Likewise not walked unless overridden.
    virtual void lateUpdate() { skipLateUpdate_ = true; }
    virtual void onEnable() {}
    virtual void onDisable() {}
    /// When the object is removed.
    virtual void onDestroy() {}
    /// When `other` starts to overlap a trigger volume on this object (only the volume's own
    /// object hears it; a solid collider entered by someone else's trigger hears nothing).
    virtual void onTriggerEnter(Collider& /*other*/) {}
    /// Lists the fields by name and type.
    virtual void reflect(FieldVisitor& /*visitor*/) {}
    /// The methods callable by name (delayed calls, remote methods, tools).
    [[nodiscard]] virtual const MethodTable& methods() const;
    /// Wake order among the components made together; lower wakes first.
    [[nodiscard]] virtual int awakeOrder() const { return 0; }

    // ---- state ----
    [[nodiscard]] bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    [[nodiscard]] bool isActiveAndEnabled() const;

    [[nodiscard]] GameObject& gameObject() const { return *object_; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] Scene& scene() const;
    [[nodiscard]] const GameClock& clock() const;
    [[nodiscard]] Log& log() const;
    [[nodiscard]] Random& random() const;
    /// Game-clock seconds since the game started.
    [[nodiscard]] float time() const;
    /// Seconds of this frame.
    [[nodiscard]] float deltaTime() const;

    /// A component of type T on the same object, or null.
    template <class T>
    T* getComponent() const;
    /// A reference to this component.
    template <class T>
    Ref<T> refAs() {
        return Ref<T>(anchor(), static_cast<T*>(this));
    }

    // ---- engine services ----
    /// Calls the registered method `method` (no arguments) after `delay` game seconds.
    /// An unknown name is a programming error: it asserts in debug builds and logs in release.
    void invoke(std::string_view method, float delay);
    /// Starts a timed sequence whose first part has already run. It ends when the object is
    /// removed or deactivated, never because the component is disabled.
    void startSequence(Sequence sequence);
    /// Calls a registered method by name with arguments; false (and a log line) if the name or
    /// the arguments don't fit.
    bool callMethod(std::string_view method, std::span<const Value> args);

private:
    friend class GameObject;
    friend class Scene;
    [[nodiscard]] const std::shared_ptr<ObjectAnchor>& anchor() const;

    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;    // onEnable ran and onDisable has not yet
    bool skipUpdate_ = false;      // the base update ran: nothing to do per frame
    bool skipLateUpdate_ = false;  // the base lateUpdate ran
    long order_ = 0;               // creation order within the scene
};

/// The steps of a class whose `&T::update` and `&T::lateUpdate` have these types: a step the
/// class leaves to the base has the base's member type.
template <class Owner, class Update, class LateUpdate>
FrameSteps frameStepsOf() {
    return {.update = !std::is_same_v<Update, void (Component::*)()>,
            .lateUpdate = !std::is_same_v<LateUpdate, void (Component::*)()>,
            .owner = &typeid(Owner)};
}

}  // namespace laga
