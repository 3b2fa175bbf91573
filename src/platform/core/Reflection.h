#pragma once
// Field reflection: every component lists its fields by name and type, so that tools can dump
// and set them (the runner's state dump, synchronised fields, tests).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace laga {

/// Visits the fields of a component. A visitor may read or write the values it is given.
/// Override what you need; the defaults ignore the field.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void field(std::string_view /*name*/, bool& /*value*/) {}
    virtual void field(std::string_view /*name*/, int32_t& /*value*/) {}
    virtual void field(std::string_view /*name*/, float& /*value*/) {}
    virtual void field(std::string_view /*name*/, std::string& /*value*/) {}
    virtual void field(std::string_view /*name*/, Vec3& /*value*/) {}
    virtual void field(std::string_view /*name*/, Quat& /*value*/) {}
    /// A reference field; `type` names what it points at ("GameObject", "Transform" or a
    /// component type).
    virtual void reference(std::string_view /*name*/, std::string_view /*type*/, RefBase& /*ref*/) {
    }
    virtual void field(std::string_view /*name*/, std::vector<int32_t>& /*values*/) {}
    virtual void field(std::string_view /*name*/, std::vector<float>& /*values*/) {}
    virtual void field(std::string_view /*name*/, std::vector<std::string>& /*values*/) {}
    /// An array of references.
    virtual void references(std::string_view /*name*/, std::string_view /*type*/,
                            std::vector<RefBase*>& /*refs*/) {}

    /// A synchronised field: visited like any other field, with `isSynced()` true during the
    /// visit, so the network layer can tell it from the rest. Components write
    /// `v.synced("health", health)` in `reflect`.
    template <class T>
    void synced(std::string_view name, T& value) {
        synced_ = true;
        field(name, value);
        synced_ = false;
    }
    /// True while the field being visited was declared with `synced`.
    [[nodiscard]] bool isSynced() const { return synced_; }

    /// Typed helpers so components can write `v.ref("animator", animator)`.
    template <class T>
    void ref(std::string_view name, Ref<T>& r) {
        reference(name, refTypeName<T>(), r);
    }
    template <class T>
    void refs(std::string_view name, std::vector<Ref<T>>& rs) {
        std::vector<RefBase*> view;
        view.reserve(rs.size());
        for (auto& r : rs) view.push_back(&r);
        references(name, refTypeName<T>(), view);
    }

private:
    bool synced_ = false;
    template <class T>
    static std::string_view refTypeName() {
        if constexpr (requires { T::kTypeName; })
            return T::kTypeName;
        else
            return "Object";
    }
};

/// Lists an enum as its name from `names` (indexed by the enum's value); a visitor that writes
/// one of the names sets it, any other text is ignored.
template <class E, std::size_t N>
void reflectEnum(FieldVisitor& visitor, std::string_view name, E& value,
                 const std::array<std::string_view, N>& names) {
    const auto index = static_cast<std::size_t>(value);
    std::string text(index < N ? names[index] : std::string_view{});
    visitor.field(name, text);
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == text) value = static_cast<E>(i);
}

}  // namespace laga
