#pragma once
// The click handlers of a button: plain listeners and calls of a component's registered
// methods, run in the order they were added.

#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Value.h"

namespace laga {

/// An ordered list of click handlers. Handlers bound by method name are resolved when added
/// and hold their target by reference, so a removed target is skipped.
class ClickEvent {
public:
    /// Adds a listener, called after the handlers already there.
    void addListener(std::function<void()> listener);
    /// Adds a call of `target`'s registered method `method` with `args`. The name and the
    /// argument kinds are checked now, against `target.methods()`: an unknown name or wrong
    /// arguments are a programming error that asserts in debug builds; in release it writes one
    /// line to the target's log, adds nothing and returns false.
    bool addMethodCall(Component& target, std::string_view method, std::vector<Value> args = {});
    void removeAllListeners() { handlers_.clear(); }
    /// Number of handlers of either kind.
    [[nodiscard]] std::size_t handlerCount() const { return handlers_.size(); }

    /// Runs every handler in order. Handlers added meanwhile wait for the next run; a method
    /// call whose target has been removed is skipped. When `owner` is given and its object goes
    /// away during the run (a handler unloaded the scene), the remaining handlers don't run.
    void invoke(const RefBase* owner = nullptr) const;

private:
    struct Handler {
        std::function<void()> listener;  // set for a listener
        Ref<Component> target;           // set with `method` for a method call
        const MethodInfo* method = nullptr;
        std::vector<Value> args;
    };
    std::vector<Handler> handlers_;
};

}  // namespace laga
