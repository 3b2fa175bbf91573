/*
 * Gives value kinds their printable names, and finds and checks the methods that are called by
 * name.
 */
#include "platform/core/Methods.h"

namespace laga {

const char* kindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::Bool:
            return "bool";
        case ValueKind::Int:
            return "int";
        case ValueKind::Float:
            return "float";
        case ValueKind::String:
            return "string";
        case ValueKind::Vec3:
            return "vector3";
        case ValueKind::Quat:
            return "rotation";
    }
    return "?";
}

bool MethodInfo::accepts(std::span<const Value> args) const {
    // The sizes must agree first, since `params` is indexed by the positions of `args`. Kinds must
    // be equal, without conversion: an Int given for a Float is refused.
    if (args.size() != params.size()) return false;
    for (std::size_t i = 0; i < args.size(); ++i)
        if (kindOf(args[i]) != params[i]) return false;
    return true;
}

const MethodInfo* MethodTable::find(std::string_view name) const {
    for (const auto& m : methods_)
        if (m.name == name) return &m;
    return nullptr;
}

}  // namespace laga
