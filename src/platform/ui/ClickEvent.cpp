/*
 * Keeps click handlers of two kinds in one list and runs them in the order added. Binding by name
 * looks the method up and checks its arguments once, so a run only has to check that the target
 * still exists.
 */
#include "platform/ui/ClickEvent.h"

#include <cassert>

#include <fmt/format.h>

#include "platform/core/Log.h"

namespace laga {

void ClickEvent::addListener(std::function<void()> listener) {
    // An empty function is dropped here, because invoke would take it for a method call without a
    // target.
    if (!listener) return;
    handlers_.push_back({std::move(listener), {}, nullptr, {}});
}

bool ClickEvent::addMethodCall(Component& target, std::string_view method,
                               std::vector<Value> args) {
    const MethodInfo* info = target.methods().find(method);
    if (!info) {
        target.log().error(
            fmt::format("click handler: {} has no method \"{}\"; register it in "
                        "methods()",
                        target.typeName(), method));
        assert(!"click handler bound to an unregistered method");
        return false;
    }
    if (!info->accepts(args)) {
        target.log().error(
            fmt::format("click handler: {}.{} takes {} arguments of other kinds "
                        "than the {} given",
                        target.typeName(), method, info->params.size(), args.size()));
        assert(!"click handler bound with arguments that don't fit the method");
        return false;
    }
    handlers_.push_back({nullptr, target.refAs<Component>(), info, std::move(args)});
    return true;
}

void ClickEvent::invoke(const RefBase* owner) const {
    // Run a copy: a handler may add handlers, or remove the button with the rest of its scene.
    const auto snapshot = handlers_;
    for (const auto& h : snapshot) {
        // Checked before each handler, since the one before may have destroyed the owner; the loop
        // itself touches only the local copy.
        if (owner && !owner->alive()) return;
        if (h.listener) {
            h.listener();
        } else if (Component* target = h.target.get()) {
            h.method->call(*target, h.args);
        }
    }
}

}  // namespace laga
