#include "runner/StateJson.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace laga {

using nlohmann::json;

double roundForOutput(double v) {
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
        for (auto* r : rs) a.push_back(r->object() ? json(refText(*r)) : json(nullptr));
        fields[std::string(n)] = a;
    }
};

struct Setter : FieldVisitor {
    std::string_view name;
    const json& value;
    bool found = false;
    std::string error;
    Setter(std::string_view n, const json& v) : name(n), value(v) {}

    template <class T, class Check>
    void assign(std::string_view n, T& target, Check ok, const char* what) {
        if (n != name) return;
        found = true;
        if (!ok()) {
            error = std::string("field \"") + std::string(n) + "\" takes " + what;
            return;
        }
        target = value.get<T>();
    }
    void field(std::string_view n, bool& v) override {
        assign(
            n, v, [&] { return value.is_boolean(); }, "true or false");
    }
    void field(std::string_view n, int32_t& v) override {
        assign(
            n, v, [&] { return value.is_number_integer(); }, "a whole number");
    }
    void field(std::string_view n, float& v) override {
        assign(
            n, v, [&] { return value.is_number(); }, "a number");
    }
    void field(std::string_view n, std::string& v) override {
        assign(
            n, v, [&] { return value.is_string(); }, "a string");
    }
    void field(std::string_view n, Vec3& v) override {
        if (n != name) return;
        found = true;
        if (!value.is_array() || value.size() != 3) {
            error = std::string("field \"") + std::string(n) + "\" takes [x, y, z]";
            return;
        }
        v = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    }
    void reference(std::string_view n, std::string_view, RefBase&) override {
        if (n != name) return;
        found = true;
        error =
            std::string("reference field \"") + std::string(n) + "\" can't be set from a script";
    }
};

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

bool setField(Component& component, std::string_view field, const json& value, std::string& error) {
    Setter s(field, value);
    component.reflect(s);
    if (!s.found) {
        error = std::string(component.typeName()) + " has no field \"" + std::string(field) + "\"";
        return false;
    }
    error = s.error;
    return error.empty();
}

GameObject* referenceTarget(Component& component, std::string_view field, bool& found) {
    RefFinder f;
    f.name = field;
    component.reflect(f);
    found = f.found;
    return f.target;
}

}  // namespace laga
