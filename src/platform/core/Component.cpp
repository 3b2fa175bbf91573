/*
 * Keeps a component's enabled state, passes its requests on to the scene and runs its methods by
 * name. The shortcuts go through object_, which GameObject::attach sets, so they can't be used in
 * a constructor. Both by-name calls look in methods(): invoke hands the entry to the scene with a
 * delay, callMethod runs it at once.
 */
#include "platform/core/Component.h"

#include <cassert>

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace laga {

const MethodTable& Component::methods() const {
    static const MethodTable empty;
    return empty;
}

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!object_) return;
    // Set before the awoken_ test, so enabling a component that has not woken yet raises it too.
    if (enabled_) object_->scene().startsRecheck_ = true;
    if (!awoken_) return;
    if (enabled_ && object_->activeInHierarchy() && !enableCalled_) {
        // Set before the callback: if onEnable disables the component, the nested call sees the
        // flag and runs the matching onDisable.
        enableCalled_ = true;
        onEnable();
    } else if (!enabled_ && enableCalled_) {
        // Already false if the object's deactivation ran onDisable, so it doesn't run twice.
        enableCalled_ = false;
        onDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

Transform& Component::transform() const {
    return object_->transform();
}
Scene& Component::scene() const {
    return object_->scene();
}
const GameClock& Component::clock() const {
    return object_->scene().clock();
}
Log& Component::log() const {
    return object_->scene().log();
}
Random& Component::random() const {
    return object_->scene().random();
}
float Component::time() const {
    return object_->scene().clock().timef();
}
float Component::deltaTime() const {
    return object_->scene().clock().deltaTime;
}
const std::shared_ptr<ObjectAnchor>& Component::anchor() const {
    return object_->anchor();
}

void Component::invoke(std::string_view method, float delay) {
    const MethodInfo* info = methods().find(method);
    if (!info || !info->params.empty()) {
        log().error(
            fmt::format("invoke: {} has no method \"{}\" without arguments; register it "
                        "in methods()",
                        typeName(), method));
        // The negated literal is false, so this stops a debug build; with NDEBUG the logged call
        // is dropped.
        assert(!"invoke of an unregistered method");
        return;
    }
    scene().addCall(*this, *info, delay);
}

void Component::startSequence(Sequence sequence) {
    scene().addSequence(*this, std::move(sequence));
}

bool Component::callMethod(std::string_view method, std::span<const Value> args) {
    const MethodInfo* info = methods().find(method);
    if (!info) {
        log().error(fmt::format("{} has no method \"{}\"", typeName(), method));
        return false;
    }
    // Checked first because the entry is called with these arguments as they are.
    if (!info->accepts(args)) {
        log().error(fmt::format("{}.{} takes {} arguments of other kinds", typeName(), method,
                                info->params.size()));
        return false;
    }
    info->call(*this, args);
    return true;
}

}  // namespace laga
