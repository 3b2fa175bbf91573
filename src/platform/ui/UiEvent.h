#pragma once
// A list of listeners that a widget calls when something happens to it (a value changed,
// editing ended).

#include <functional>
#include <vector>

namespace laga {

/// Listeners called in the order added. A listener may add listeners (they run from the next
/// call on) or remove objects; it is called on the game thread.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }
    [[nodiscard]] std::size_t listenerCount() const { return listeners_.size(); }

    /// Calls every listener with `args`.
    void invoke(Args... args) const {
        const auto snapshot = listeners_;  // listeners may change the list
        for (const auto& l : snapshot) l(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace laga
