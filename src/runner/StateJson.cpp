/*
 * Reads and writes scene state through a component's `reflect`, which hands its fields by name to
 * a visitor. One visitor copies fields into JSON, one finds a field by name and stores a converted
 * value, and one finds a reference and notes its target. The visitors hold the outcome, so the
 * functions at the end run `reflect` first and read the result from the visitor afterwards.
 * Numbers are range-checked on the way in, and floats are rounded on the way out.
 */
#include "runner/StateJson.h"

#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"

namespace laga {

using nlohmann::json;

bool toInt32(const json& j, int32_t& out) {
    // Unsigned values come first because is_number_integer() is true for them as well. Read as
    // int64_t, 18446744073709551615 would turn into -1 and pass the range test below.
    if (j.is_number_unsigned()) {
        const auto u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        out = static_cast<int32_t>(u);
        return true;
    }
    // A number written as 3.0 is stored as floating point, so it is refused here even though it is
    // whole.
    if (!j.is_number_integer()) return false;
    const auto i = j.get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
        return false;
    out = static_cast<int32_t>(i);
    return true;
}

bool toFloat(const json& j, float& out) {
    if (!j.is_number()) return false;
    const auto d = j.get<double>();
    // The range is tested on the double, before narrowing, because converting a value outside the
    // float range is undefined. 1e39 is refused, as the largest float is about 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

double roundForOutput(double v) {
    // 1.23456 becomes 12345.6, then 12346, then 1.2346. -0.00001 rounds to negative zero, which
    // compares equal to 0 and is replaced by plain 0.0.
    const double r = std::round(v * 10000.0) / 10000.0;
    return r == 0 ? 0.0 : r;  // no "-0"
}

namespace {

json vec(Vec3 v) {
    return json::array({roundForOutput(v.x), roundForOutput(v.y), roundForOutput(v.z)});
}

std::string refText(const RefBase& r) {
    GameObject* o = r.object();
    return o ? o->path() : std::string();
}

// Writes each visited value into `fields` under its own name. It changes none of them, although
// the visitor interface passes them as non-const references.
struct Dumper : FieldVisitor {
    json fields = json::object();
    void field(std::string_view n, bool& v) override { fields[std::string(n)] = v; }
    void field(std::string_view n, int32_t& v) override { fields[std::string(n)] = v; }
    void field(std::string_view n, float& v) override {
        fields[std::string(n)] = roundForOutput(v);
    }
    void field(std::string_view n, std::string& v) override { fields[std::string(n)] = v; }
    void field(std::string_view n, Vec3& v) override { fields[std::string(n)] = vec(v); }
    void field(std::string_view n, Quat& v) override {
        fields[std::string(n)] = vec(v.eulerAngles());
    }
    void reference(std::string_view n, std::string_view, RefBase& r) override {
        GameObject* o = r.object();
        fields[std::string(n)] = o ? json(o->path()) : json(nullptr);
    }
    void field(std::string_view n, std::vector<int32_t>& v) override { fields[std::string(n)] = v; }
    void field(std::string_view n, std::vector<float>& v) override {
        json a = json::array();
        for (float f : v) a.push_back(roundForOutput(f));
        fields[std::string(n)] = a;
    }
    void field(std::string_view n, std::vector<std::string>& v) override {
        fields[std::string(n)] = v;
    }
    void references(std::string_view n, std::string_view, std::vector<RefBase*>& rs) override {
        json a = json::array();
        // An unset entry is written as null rather than left out, so positions in the output match
        // those in the list.
        for (auto* r : rs) a.push_back(r->object() ? json(refText(*r)) : json(nullptr));
        fields[std::string(n)] = a;
    }
};

// Holds the name and the JSON value without copying them, so both must outlive the visit. After
// `reflect`, `found` tells whether the name matched and `error` whether the value was refused.
struct Setter : FieldVisitor {
    std::string_view name;
    const json& value;
    bool found = false;
    std::string error;
    Setter(std::string_view n, const json& v) : name(n), value(v) {}

    /// Stores `value` in `target` when `n` is the field asked for and `convert` accepts it.
    template <class T, class Convert>
    void assign(std::string_view n, T& target, Convert convert, const char* what) {
        if (n != name) return;
        found = true;
        // Converting into a temporary keeps a refused value from changing the field halfway. With
        // [1, 2, "x"], x and y are already filled in when the third element fails, and `target`
        // stays as it was.
        T converted{};
        if (!convert(converted)) {
            error = std::string("field \"") + std::string(n) + "\" takes " + what;
            return;
        }
        target = std::move(converted);
    }
    void field(std::string_view n, bool& v) override {
        assign(
            n, v,
            [&](bool& out) {
                if (!value.is_boolean()) return false;
                out = value.get<bool>();
                return true;
            },
            "true or false");
    }
    void field(std::string_view n, int32_t& v) override {
        assign(
            n, v, [&](int32_t& out) { return toInt32(value, out); },
            "a whole number from -2147483648 to 2147483647");
    }
    void field(std::string_view n, float& v) override {
        assign(
            n, v, [&](float& out) { return toFloat(value, out); }, "a number");
    }
    void field(std::string_view n, std::string& v) override {
        assign(
            n, v,
            [&](std::string& out) {
                if (!value.is_string()) return false;
                out = value.get<std::string>();
                return true;
            },
            "a string");
    }
    void field(std::string_view n, Vec3& v) override {
        assign(
            n, v,
            [&](Vec3& out) {
                // The size is tested before any indexing, because reading a missing element of a
                // const array is undefined.
                return value.is_array() && value.size() == 3 && toFloat(value[0], out.x) &&
                       toFloat(value[1], out.y) && toFloat(value[2], out.z);
            },
            "[x, y, z]");
    }
    void reference(std::string_view n, std::string_view, RefBase&) override {
        if (n != name) return;
        // Counts as found, so that the caller reports that references can't be set instead of
        // saying that the field doesn't exist.
        found = true;
        error =
            std::string("reference field \"") + std::string(n) + "\" can't be set from a script";
    }
};

// Only a single reference sets `found`; a plain field or a list of references with the same name
// doesn't count as a match.
struct RefFinder : FieldVisitor {
    std::string_view name;
    bool found = false;
    GameObject* target = nullptr;
    void reference(std::string_view n, std::string_view, RefBase& r) override {
        if (n != name) return;
        found = true;
        target = r.object();
    }
};

}  // namespace

json componentState(Component& component) {
    Dumper d;
    component.reflect(d);
    return json{
        {"type", component.typeName()}, {"enabled", component.enabled()}, {"fields", d.fields}};
}

json objectState(GameObject& object) {
    json comps = json::array();
    for (const auto& c : object.components()) comps.push_back(componentState(*c));
    return json{{"path", object.path()},
                {"name", object.name()},
                {"tag", object.tag()},
                {"active", object.activeSelf()},
                {"position", vec(object.transform().position())},
                {"components", comps}};
}

Status setField(Component& component, std::string_view field, const json& value) {
    Setter s(field, value);
    component.reflect(s);
    // `found` is tested first, since `error` stays empty when no name matched. Past both tests the
    // value has already been stored, during `reflect`.
    if (!s.found) return fail("{} has no field \"{}\"", component.typeName(), field);
    if (!s.error.empty()) return Failure{s.error};
    return {};
}

GameObject* referenceTarget(Component& component, std::string_view field, bool& found) {
    RefFinder f;
    f.name = field;
    component.reflect(f);
    found = f.found;
    return f.target;
}

}  // namespace laga
