#pragma once
// Argument values of methods called by name (delayed calls, remote methods, the runner's
// `call` action) and of synchronised fields.

#include <cstdint>
#include <string>
#include <variant>

#include "platform/core/Math.h"

namespace laga {

/// One argument: bool, 32-bit int, float, string, 3-float vector or rotation.
using Value = std::variant<bool, int32_t, float, std::string, Vec3, Quat>;

enum class ValueKind : uint8_t { Bool, Int, Float, String, Vec3, Quat };

constexpr ValueKind kindOf(const Value& v) {
    return static_cast<ValueKind>(v.index());
}
const char* kindName(ValueKind kind);

template <class T>
constexpr ValueKind valueKindOf();
template <>
constexpr ValueKind valueKindOf<bool>() {
    return ValueKind::Bool;
}
template <>
constexpr ValueKind valueKindOf<int32_t>() {
    return ValueKind::Int;
}
template <>
constexpr ValueKind valueKindOf<float>() {
    return ValueKind::Float;
}
template <>
constexpr ValueKind valueKindOf<std::string>() {
    return ValueKind::String;
}
template <>
constexpr ValueKind valueKindOf<Vec3>() {
    return ValueKind::Vec3;
}
template <>
constexpr ValueKind valueKindOf<Quat>() {
    return ValueKind::Quat;
}

}  // namespace laga
