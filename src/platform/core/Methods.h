#pragma once
// Methods of a component that can be called by name: delayed calls (`invoke`), remote methods
// and the runner's `call` action all go through this table.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace laga {

class Component;

/// One callable method: its name, its parameter kinds and a caller that takes checked arguments.
struct MethodInfo {
    std::string name;
    std::vector<ValueKind> params;
    std::function<void(Component&, std::span<const Value>)> call;

    /// True when `args` has the right count and kinds for this method.
    [[nodiscard]] bool accepts(std::span<const Value> args) const;
};

/// The callable methods of one component type, built once per type.
class MethodTable {
public:
    /// Registers `fn` under `name`. Parameters may be bool, int32_t, float, std::string, Vec3 or Quat
    /// (by value or const reference).
    template <class C, class... A>
    MethodTable& add(std::string name, void (C::*fn)(A...)) {
        MethodInfo info{std::move(name), {valueKindOf<std::decay_t<A>>()...}, nullptr};
        info.call = [fn](Component& self, std::span<const Value> args) {
            callWith<C, A...>(static_cast<C&>(self), fn, args, std::index_sequence_for<A...>{});
        };
        methods_.push_back(std::move(info));
        return *this;
    }

    /// The method called `name`, or null.
    [[nodiscard]] const MethodInfo* find(std::string_view name) const;
    [[nodiscard]] std::span<const MethodInfo> all() const { return methods_; }

private:
    template <class C, class... A, std::size_t... I>
    static void callWith(C& self, void (C::*fn)(A...), [[maybe_unused]] std::span<const Value> args,
                         std::index_sequence<I...>) {
        (self.*fn)(std::get<std::decay_t<A>>(args[I])...);
    }
    std::vector<MethodInfo> methods_;
};

}  // namespace laga
