#include "runner/Runner.h"

#include "platform/net/NetClient.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include <fmt/format.h>

#include "platform/input/Input.h"
#include "platform/input/Key.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/SphereCollider.h"
#include "platform/store/ProfilePath.h"
#include "platform/store/SqliteProfileStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "runner/StateJson.h"

namespace laga {

using nlohmann::json;

namespace {

/// Prints each debug-log line as a JSON line.
class JsonLogSink : public LogSink {
public:
    explicit JsonLogSink(std::function<void(json)> emit) : emit_(std::move(emit)) {}
    void write(const LogLine& line) override {
        const char* level = line.level == LogLevel::Error     ? "error"
                            : line.level == LogLevel::Warning ? "warning"
                                                              : "info";
        emit_(json{{"t", roundForOutput(line.gameTime)},
                   {"event", "log"},
                   {"level", level},
                   {"text", line.text}});
    }

private:
    std::function<void(json)> emit_;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RunError("cannot read script " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Converts a JSON argument to the kind a method parameter wants.
Value toValue(const json& j, ValueKind want, const std::string& method, std::size_t index) {
    auto bad = [&] {
        return RunError(
            fmt::format("argument {} of {} must be {}", index + 1, method, kindName(want)));
    };
    switch (want) {
        case ValueKind::Bool:
            if (!j.is_boolean()) throw bad();
            return j.get<bool>();
        case ValueKind::Int:
            if (!j.is_number_integer()) throw bad();
            return j.get<int32_t>();
        case ValueKind::Float:
            if (!j.is_number()) throw bad();
            return j.get<float>();
        case ValueKind::String:
            if (!j.is_string()) throw bad();
            return j.get<std::string>();
        case ValueKind::Vec3:
        case ValueKind::Quat: {
            const std::size_t n = want == ValueKind::Vec3 ? 3 : 4;
            if (!j.is_array() || j.size() != n) throw bad();
            float f[4] = {0, 0, 0, 1};
            for (std::size_t i = 0; i < n; ++i) {
                if (!j[i].is_number()) throw bad();
                f[i] = j[i].get<float>();
            }
            if (want == ValueKind::Vec3) return Vec3{f[0], f[1], f[2]};
            return Quat{f[0], f[1], f[2], f[3]};
        }
    }
    throw bad();
}

/// The first enabled trigger collider on `object` or below it, depth first.
const Collider* triggerVolumeOf(GameObject& object) {
    for (const auto& c : object.components())
        if (auto* col = dynamic_cast<const Collider*>(c.get());
            col && col->isTrigger && col->enabled())
            return col;
    for (GameObject* child : object.children())
        if (const Collider* col = triggerVolumeOf(*child)) return col;
    return nullptr;
}

}  // namespace

Runner::Runner(const ContentRegistry& content, RunOptions options, std::ostream& out)
    : content_(content), options_(std::move(options)), out_(out) {}

Runner::~Runner() {
    // Scene first: its components may still use the store and input as they go.
    game_.reset();
}

void Runner::emit(json line) {
    std::ostream& o = dumpFile_ ? *dumpFile_ : out_;
    o << line.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
}

void Runner::begin() {
    if (!options_.dumpPath.empty() && options_.dumpPath != "-") {
        dumpFile_ = std::make_unique<std::ofstream>(options_.dumpPath);
        if (!*dumpFile_) throw RunError("cannot write " + options_.dumpPath);
    }
    if (!haveScript_ && !options_.scriptPath.empty()) {
        std::string error;
        auto parsed = parseScript(readFile(options_.scriptPath), error);
        if (!parsed) throw RunError(error);
        actions_ = std::move(*parsed);
    }
    haveScript_ = true;

    std::string error;
    const auto path = resolveProfilePath(options_.profilePath);
    store_ = SqliteProfileStore::open(path, &error);
    if (!store_) throw RunError(error);

    GameSettings settings{.seed = options_.seed, .launch = options_.launch, .openLinks = false};
    game_ = std::make_unique<Game>(content_, settings);
    input_ = std::make_unique<Input>();
    game_->services().provide<ProfileStore>(store_.get());
    game_->services().provide<Input>(input_.get());
    if (options_.netClient) game_->services().provide<net::NetClient>(options_.netClient);
    game_->log().addSink(std::make_shared<JsonLogSink>([this](json j) { emit(std::move(j)); }));
    game_->onSceneLoaded([this](Scene& s) { hookScene(s); });
    totalFrames_ = std::lround(options_.seconds / options_.dt);
    if (!game_->loadSceneNow(options_.scene))
        throw RunError("unknown scene \"" + options_.scene + "\"");
}

void Runner::hookScene(Scene& scene) {
    emit(json{
        {"t", roundForOutput(game_->clock().time)}, {"event", "scene"}, {"name", scene.name()}});
    scene.events().listen([this](const SceneEvent& e) {
        json line{{"t", roundForOutput(game_->clock().time)},
                  {"event", e.kind},
                  {"object", e.object ? e.object->path() : ""}};
        if (!e.detail.empty()) line["detail"] = e.detail;
        emit(std::move(line));
    });
}

bool Runner::step() {
    if (frames_ >= totalFrames_ || game_->quitRequested()) return false;
    for (auto& release : nextFrame_) release();
    nextFrame_.clear();

    // Actions due in this frame: those at or before the frame's end time.
    const double frameEnd = game_->clock().time + options_.dt + 1e-9;
    while (nextAction_ < actions_.size() && actions_[nextAction_].at <= frameEnd)
        apply(actions_[nextAction_++]);
    if (driver_ && game_->scene()) driver_->beforeFrame(*game_->scene(), *input_);

    game_->tick(options_.dt);
    input_->endFrame();
    ++frames_;

    const double now = game_->clock().time;
    std::erase_if(touches_, [&](Touch& t) {
        if (now + 1e-9 < t.removeAfter) return false;
        if (t.object && game_->scene()) game_->scene()->destroy(*t.object);
        return true;
    });
    return true;
}

int Runner::run() {
    try {
        begin();
        while (step()) {
        }
        dump("end");
    } catch (const RunError& e) {
        emit(json{{"t", game_ ? roundForOutput(game_->clock().time) : 0.0},
                  {"event", "error"},
                  {"text", e.what()}});
        std::cerr << "laga sim: " << e.what() << '\n';
        return 2;
    }
    return 0;
}

void Runner::dump(const char* why) {
    Scene* scene = game_->scene();
    if (!scene) return;
    const double t = roundForOutput(game_->clock().time);
    emit(json{{"t", t},
              {"event", "dump"},
              {"reason", why},
              {"scene", scene->name()},
              {"objects", scene->objects().size()}});
    for (GameObject* o : scene->objects()) {
        json line = objectState(*o);
        line["t"] = t;
        line["event"] = "object";
        emit(std::move(line));
    }
}

Component& Runner::componentOn(GameObject& object, const std::string& type) {
    for (const auto& c : object.components())
        if (c->typeName() == type) return *c;
    throw RunError(fmt::format("object \"{}\" has no component {}", object.path(), type));
}

GameObject& Runner::select(const std::string& selector) {
    Scene* scene = game_->scene();
    if (!scene) throw RunError("no scene is loaded");
    auto startsWith = [&](std::string_view p) { return selector.rfind(p, 0) == 0; };
    if (startsWith("tag:")) {
        if (GameObject* o = scene->findWithTag(selector.substr(4))) return *o;
        throw RunError("no active object with tag \"" + selector.substr(4) + "\"");
    }
    if (startsWith("type:")) {
        std::string type = selector.substr(5);
        int index = 0;
        if (auto open = type.find('['); open != std::string::npos) {
            const auto close = type.find(']', open);
            if (close == std::string::npos) throw RunError("bad selector \"" + selector + "\"");
            index = std::stoi(type.substr(open + 1, close - open - 1));
            type = type.substr(0, open);
        }
        int seen = 0;
        for (Component* c : scene->components())
            if (c->typeName() == type && seen++ == index) return c->gameObject();
        throw RunError(fmt::format("no component {}[{}] in the scene", type, index));
    }
    if (startsWith("ref:")) {
        const std::string rest = selector.substr(4);
        const auto dot = rest.find('.');
        if (dot == std::string::npos) throw RunError("bad selector \"" + selector + "\"");
        const std::string type = rest.substr(0, dot), field = rest.substr(dot + 1);
        for (Component* c : scene->components()) {
            if (c->typeName() != type) continue;
            bool found = false;
            GameObject* target = referenceTarget(*c, field, found);
            if (!found)
                throw RunError(fmt::format("{} has no reference field \"{}\"", type, field));
            if (!target) throw RunError(fmt::format("{}.{} is not set", type, field));
            return *target;
        }
        throw RunError("no component " + type + " in the scene");
    }
    if (GameObject* o = scene->findByName(selector)) return *o;
    if (GameObject* o = scene->findByPath(selector)) return *o;
    throw RunError("no object called \"" + selector + "\"");
}

void Runner::apply(const ScriptAction& a) {
    const json& v = a.value;
    auto need = [&](bool ok, const char* what) {
        if (!ok)
            throw RunError(fmt::format("script line {}: \"{}\" needs {}", a.line, a.kind, what));
    };
    if (a.kind == "press") {
        need(v.is_string(), "a button name");
        input_->controls().tap(v.get<std::string>());
    } else if (a.kind == "key") {
        need(v.is_string(), "a key name");
        const auto key = keyFromName(v.get<std::string>());
        if (!key) throw RunError("unknown key \"" + v.get<std::string>() + "\"");
        input_->keyDown(*key);
        nextFrame_.push_back([this, k = *key] { input_->keyUp(k); });
    } else if (a.kind == "hold") {
        need(v.is_object() && v.contains("axis") && v.contains("value"), "{\"axis\", \"value\"}");
        input_->controls().setAxis(v["axis"].get<std::string>(), v["value"].get<float>());
    } else if (a.kind == "mouse") {
        need(v.is_object(), "{\"x\", \"y\"}");
        input_->setMouseAxes(v.value("x", 0.0f), v.value("y", 0.0f));
    } else if (a.kind == "mouseButton") {
        need(v.is_number_integer(), "a button number");
        const int b = v.get<int>();
        input_->mouseButtonDown(b);
        nextFrame_.push_back([this, b] { input_->mouseButtonUp(b); });
    } else if (a.kind == "call") {
        need(v.is_object() && v.contains("object") && v.contains("component") &&
                 v.contains("method"),
             "object, component and method");
        Component& c =
            componentOn(select(v["object"].get<std::string>()), v["component"].get<std::string>());
        const std::string method = v["method"].get<std::string>();
        const MethodInfo* info = c.methods().find(method);
        if (!info) throw RunError(fmt::format("{} has no method \"{}\"", c.typeName(), method));
        const json args = v.value("args", json::array());
        if (!args.is_array() || args.size() != info->params.size())
            throw RunError(
                fmt::format("{}.{} takes {} arguments", c.typeName(), method, info->params.size()));
        std::vector<Value> values;
        for (std::size_t i = 0; i < args.size(); ++i)
            values.push_back(toValue(args[i], info->params[i], method, i));
        info->call(c, values);
    } else if (a.kind == "set") {
        need(v.is_object() && v.contains("object") && v.contains("component") &&
                 v.contains("field") && v.contains("value"),
             "object, component, field and value");
        Component& c =
            componentOn(select(v["object"].get<std::string>()), v["component"].get<std::string>());
        std::string error;
        if (!setField(c, v["field"].get<std::string>(), v["value"], error)) throw RunError(error);
    } else if (a.kind == "touch") {
        need(v.is_object() && v.contains("object") && v.contains("tag"), "object and tag");
        GameObject& target = select(v["object"].get<std::string>());
        Scene& scene = *game_->scene();
        GameObject& probe = scene.createObject("Touch");
        probe.setTag(v["tag"].get<std::string>());
        auto& sphere = probe.addComponent<SphereCollider>();
        sphere.radius = 0.25f;
        sphere.isTrigger = true;
        // The probe stands in for an attacker's hit collider: it appears at the centre of the
        // target's trigger volume (on the object or below it) with the layer that meets it.
        const Collider* volume = triggerVolumeOf(target);
        int layer = PhysicsLayers::Default;
        Vec3 at = target.transform().position() + Vec3{0, 1, 0};
        if (volume) {
            if (volume->layer == PhysicsLayers::Player)
                layer = PhysicsLayers::EnemyHit;
            else if (volume->layer == PhysicsLayers::Enemy || volume->layer == PhysicsLayers::Prop)
                layer = PhysicsLayers::PlayerHit;
            at = volume->gameObject().transform().transformPoint(volume->center);
        }
        sphere.layer = layer;
        probe.transform().setPosition(at);
        touches_.push_back({probe.ref(), game_->clock().time + game_->clock().fixedDeltaTime});
    } else if (a.kind == "click") {
        need(v.is_object() && v.contains("object"), "object");
        GameObject& o = select(v["object"].get<std::string>());
        auto* b = o.getComponent<Button>();
        if (!b) throw RunError(fmt::format("object \"{}\" has no Button", o.path()));
        b->click();
    } else if (a.kind == "type") {
        need(v.is_object() && v.contains("object") && v.contains("text"), "object and text");
        GameObject& o = select(v["object"].get<std::string>());
        auto* f = o.getComponent<InputField>();
        if (!f) throw RunError(fmt::format("object \"{}\" has no InputField", o.path()));
        // As a person selecting the field's text and typing over it.
        f->setText("");
        f->typeText(v["text"].get<std::string>());
    } else if (a.kind == "load") {
        need(v.is_string(), "a scene name");
        if (!content_.scene(v.get<std::string>()))
            throw RunError("unknown scene \"" + v.get<std::string>() + "\"");
        game_->loadScene(v.get<std::string>());
    } else if (a.kind == "dump") {
        dump("script");
    } else if (a.kind == "screenshot") {
        need(v.is_string(), "a file name");
        if (screenshot_)
            screenshot_(v.get<std::string>());
        else
            game_->log().warning("screenshot needs a window: run with --window");
    }
}

}  // namespace laga
