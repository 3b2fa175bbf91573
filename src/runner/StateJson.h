#pragma once
// JSON views of scene state for the headless runner: objects, components and their reflected
// fields; and setting a reflected field from JSON.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/core/Result.h"

namespace laga {

class Component;
class GameObject;
class Scene;

/// `j` as a 32-bit int: false unless it is a whole number from -2^31 to 2^31-1.
bool toInt32(const nlohmann::json& j, int32_t& out);
/// `j` as a float: false unless it is a number within the float range.
bool toFloat(const nlohmann::json& j, float& out);

/// Rounds to 4 decimals so that dumps stay readable and stable.
double roundForOutput(double v);
/// {"path", "name", "tag", "active", "position", "components": [...]} of one object.
nlohmann::json objectState(GameObject& object);
/// {"type", "enabled", "fields": {...}} of one component.
nlohmann::json componentState(Component& component);
/// Sets field `field` of `component` from `value`; fails if there is no such field or the value
/// doesn't fit its type.
Status setField(Component& component, std::string_view field, const nlohmann::json& value);
/// The object a reference field `field` of `component` points at; null if unset. `found` is
/// false if there is no such reference field.
GameObject* referenceTarget(Component& component, std::string_view field, bool& found);

}  // namespace laga
