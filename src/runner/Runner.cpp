/*
 * Plays a scene frame by frame from a script, a driver or both, and reports what happens as JSON
 * lines through emit. begin checks the options, then opens the output, script, profile store and
 * game, and loads the first scene; step needs all of these, so it must come after. Each step
 * releases last frame's keys, applies the script actions that are due, lets the driver act and
 * then ticks the game. run ties these together, dumps the final state and turns an exception into
 * an error line and exit code 2.
 */
#include "runner/Runner.h"

#include "platform/net/NetClient.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include <fmt/format.h>

#include "foundation/DesktopBindings.h"
#include "foundation/GameLayers.h"
#include "foundation/InputNames.h"
#include "platform/core/Utf8.h"
#include "platform/input/Input.h"
#include "platform/input/Key.h"
#include "platform/net/NetClient.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/FigurePoser.h"
#include "platform/store/ProfilePath.h"
#include "platform/store/SqliteProfileStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "runner/StateJson.h"
#include "runner/WebServices.h"

namespace laga {

using nlohmann::json;

namespace {

/// Prints each debug-log line as a JSON line.
class JsonLogSink : public LogSink {
public:
    explicit JsonLogSink(std::function<void(json)> emit) : emit_(std::move(emit)) {}
    // Levels other than Error and Warning go out as "info". Writing through emit_ puts log lines
    // and game events into one output, in the order they happen.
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
    // A pipe is fine (a script made on the fly); a folder opens but reads as nothing.
    std::error_code ec;
    const std::filesystem::path file = pathFromUtf8(path);
    // The error_code overload doesn't throw: a path that can't be examined counts as no folder and
    // gets the "cannot read" message below.
    if (std::filesystem::is_directory(file, ec))
        throw RunError("script " + path + " is a folder; give a file of JSON lines");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw RunError("cannot read script " + path);
    std::ostringstream s;
    // Copies the whole stream without asking for its size first, which a pipe could not tell.
    s << in.rdbuf();
    return s.str();
}

/// Converts a JSON argument to the kind a method parameter wants.
Value toValue(const json& j, ValueKind want, const std::string& method, std::size_t index) {
    // Builds the error without throwing it, so each case can write a plain throw. Arguments are
    // numbered from 1 in the message: index 0 is "argument 1".
    auto bad = [&] {
        return RunError(
            fmt::format("argument {} of {} must be {}", index + 1, method, kindName(want)));
    };
    switch (want) {
        case ValueKind::Bool:
            if (!j.is_boolean()) throw bad();
            return j.get<bool>();
        case ValueKind::Int: {
            int32_t i = 0;
            if (!toInt32(j, i)) throw bad();
            return i;
        }
        case ValueKind::Float: {
            float f = 0;
            if (!toFloat(j, f)) throw bad();
            return f;
        }
        case ValueKind::String:
            if (!j.is_string()) throw bad();
            return j.get<std::string>();
        case ValueKind::Vec3:
        case ValueKind::Quat: {
            // The length must match exactly: three numbers for a Vec3, four for a Quat in the
            // order x, y, z, w of its list. A shorter list is refused, not filled up.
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
    // Reached just for a kind that has no case above, since each case returns or throws.
    throw bad();
}

/// The first enabled trigger collider on `object` or below it, depth first.
const Collider* triggerVolumeOf(GameObject& object) {
    // The object's own colliders come first, so a trigger here wins over one on a child. Disabled
    // colliders and solid ones are passed over.
    for (const auto& c : object.components())
        if (auto* col = dynamic_cast<const Collider*>(c.get());
            col && col->isTrigger && col->enabled())
            return col;
    for (GameObject* child : object.children())
        if (const Collider* col = triggerVolumeOf(*child)) return col;
    return nullptr;
}

/// The names of `names` joined by ", ", for messages that list what is known.
template <class Names>
std::string joined(const Names& names) {
    std::string out;
    for (const auto& n : names) {
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out;
}

/// The members of one script action's argument, each checked for its type; a missing or
/// mistyped member stops the run with a message naming the line.
class ActionArgs {
public:
    // Checks nothing yet; each accessor checks the part it reads, so an action is refused at the
    // first member that doesn't fit.
    explicit ActionArgs(const ScriptAction& a) : a_(a) {}

    // The accessors rely on this not returning: they read the value right after the check that
    // calls it.
    [[noreturn]] void fail(std::string_view what) const {
        throw RunError(fmt::format("script line {}: \"{}\" {}", a_.line, a_.kind, what));
    }
    /// The whole argument as a string.
    [[nodiscard]] std::string text(const char* what) const {
        if (!a_.value.is_string()) fail(fmt::format("needs {}", what));
        return a_.value.get<std::string>();
    }
    /// Fails unless the argument is an object with every member of `keys`.
    void needObject(std::initializer_list<const char*> keys) const {
        // Built before the checks so that both messages name the full set, for example "axis",
        // "value", and not just the first missing member.
        std::string list;
        for (const char* k : keys) list += (list.empty() ? "\"" : ", \"") + std::string(k) + "\"";
        if (!a_.value.is_object()) fail("needs an object with " + list);
        for (const char* k : keys)
            if (!a_.value.contains(k)) fail("needs an object with " + list);
    }
    [[nodiscard]] std::string string(const char* key) const {
        const json& j = member(key);
        if (!j.is_string()) fail(fmt::format("needs \"{}\" as a string", key));
        return j.get<std::string>();
    }
    /// The member `key` as a float; 0 when it is absent and `optional`.
    [[nodiscard]] float number(const char* key, bool optional = false) const {
        // Optional covers absence alone: a member that is present but not a number still fails
        // below. A value that isn't an object also gives 0, so a caller that needs an object must
        // check that itself.
        if (optional && !(a_.value.is_object() && a_.value.contains(key))) return 0.0f;
        float f = 0;
        if (!toFloat(member(key), f)) fail(fmt::format("needs \"{}\" as a number", key));
        return f;
    }
    // The result refers into the action's own value and lives as long as it does. The check must
    // come first, because operator[] on a const json object is undefined for a missing key.
    [[nodiscard]] const json& member(const char* key) const {
        if (!a_.value.is_object() || !a_.value.contains(key))
            fail(fmt::format("needs \"{}\"", key));
        return a_.value[key];
    }

private:
    // A reference, not a copy: the action must outlive this object, which applyChecked ensures by
    // keeping it local.
    const ScriptAction& a_;
};

}  // namespace

// Opens and checks nothing: whatever can fail waits for begin, where run can catch it.
Runner::Runner(const ContentRegistry& content, RunOptions options, std::ostream& out)
    : content_(content), options_(std::move(options)), out_(out) {}

Runner::~Runner() {
    // Scene first: its components may still use the store and input as they go.
    game_.reset();
}

// Goes to the dump file once begin has opened it, otherwise to the stream given to the
// constructor. The indent of -1 keeps each object on one line, and the replace handler swaps
// invalid UTF-8 for a replacement character where the default would throw.
void Runner::emit(json line) {
    std::ostream& o = dumpFile_ ? *dumpFile_ : out_;
    o << line.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
}

void Runner::begin() {
    // The options first: a refused run touches no file.
    if (!std::isfinite(options_.dt) || options_.dt <= 0)
        throw RunError(
            fmt::format("--dt {} is not a frame length: give seconds above 0, such "
                        "as 0.008333",
                        options_.dt));
    // 0 is allowed: the scene loads, no frame is played and the end dump shows it as loaded.
    if (!std::isfinite(options_.seconds) || options_.seconds < 0)
        throw RunError(fmt::format(
            "--seconds {} is not a length of run: give game seconds, 0 or more", options_.seconds));
    // Bounds the quotient before llround turns it into a frame count below. A tiny dt that makes
    // the division overflow to infinity is refused here too.
    if (options_.seconds / options_.dt > kMaxFrames)
        throw RunError(fmt::format("--seconds {} at --dt {} is more than {} frames",
                                   options_.seconds, options_.dt, kMaxFrames));
    if (!content_.scene(options_.scene))
        throw RunError(unknownSceneMessage(content_, options_.scene));
    // An empty path or "-" leaves dumpFile_ null, which makes emit use the stream given to the
    // constructor.
    if (!options_.dumpPath.empty() && options_.dumpPath != "-") {
        // Binary: the same "\n" line ends on every system.
        dumpFile_ =
            std::make_unique<std::ofstream>(pathFromUtf8(options_.dumpPath), std::ios::binary);
        if (!*dumpFile_) throw RunError("cannot write " + options_.dumpPath);
    }
    // A script that is already in place wins, and the file at scriptPath is then not read.
    if (!haveScript_ && !options_.scriptPath.empty()) {
        auto parsed = parseScript(readFile(options_.scriptPath));
        if (!parsed) throw RunError(parsed.error());
        actions_ = std::move(*parsed);
    }
    haveScript_ = true;

    std::string error;
    const auto path = resolveProfilePath(options_.profilePath);
    store_ = SqliteProfileStore::open(path, &error);
    if (!store_) throw RunError(error);
    // Written before the first scene loads, so its components can already find the name in the
    // store.
    if (!options_.userName.empty()) store_->setString("username", options_.userName);

    GameSettings settings{.seed = options_.seed, .launch = options_.launch, .openLinks = false};
    // The two addresses in the options replace those in launch, even when they are empty.
    settings.launch.servicesUrl = options_.servicesUrl;
    settings.launch.probeUrl = options_.probeUrl;
    game_ = std::make_unique<Game>(content_, settings);
    if (!options_.servicesUrl.empty()) {
        web_ = std::make_unique<WebServices>(options_.servicesUrl, game_->log());
        web_->provideTo(game_->services());
    }
    input_ = std::make_unique<Input>();
    // The game gets plain pointers, while the runner keeps the store and input; this is why the
    // destructor must drop game_ before them.
    game_->services().provide<ProfileStore>(store_.get());
    game_->services().provide<Input>(input_.get());
    if (options_.netClient) game_->services().provide<net::NetClient>(options_.netClient);
    // The sink and the scene hook must be in place before loadSceneNow below, or the first scene's
    // log lines and its "scene" event would be missed.
    game_->log().addSink(std::make_shared<JsonLogSink>([this](json j) { emit(std::move(j)); }));
    game_->onSceneLoaded([this](Scene& s) { hookScene(s); });
    // Rounds to the nearest frame: 1 second at 0.008333 is 120.0048, so 120 frames, and a quotient
    // of 2.9999 from inexact division gives 3, where cutting it off would lose a frame.
    totalFrames_ = std::llround(options_.seconds / options_.dt);
    if (!game_->loadSceneNow(options_.scene))
        throw RunError(unknownSceneMessage(content_, options_.scene));
}

std::string unknownSceneMessage(const ContentRegistry& content, const std::string& name) {
    return fmt::format("unknown scene \"{}\"; the scenes are: {}", name,
                       joined(content.sceneNames()));
}

// Runs for each scene the game loads, since the listener belongs to that scene's own events. The
// flag makes the next step hold back the script's actions for one frame.
void Runner::hookScene(Scene& scene) {
    sceneFresh_ = true;
    emit(json{
        {"t", roundForOutput(game_->clock().time)}, {"event", "scene"}, {"name", scene.name()}});
    scene.events().listen([this](const SceneEvent& e) {
        // An event without an object still gets an "object" member, as an empty string, while
        // "detail" is left out when empty.
        json line{{"t", roundForOutput(game_->clock().time)},
                  {"event", e.kind},
                  {"object", e.object ? e.object->path() : ""}};
        if (!e.detail.empty()) line["detail"] = e.detail;
        emit(std::move(line));
    });
}

// Plays one frame, or returns false without playing it when the frame count is used up or the game
// asked to quit.
bool Runner::step() {
    if (frames_ >= totalFrames_ || game_->quitRequested()) return false;
    // Releases come before new actions, so a scripted key is down for one tick, and pressing it
    // again in the next frame is a fresh press. The list must be cleared here, because the actions
    // below fill it for the frame after.
    for (auto& release : nextFrame_) release();
    nextFrame_.clear();

    // Actions due in this frame: those at or before the frame's end time. The first frame of a
    // scene takes none, so that every action meets components that have had their creation
    // step (which runs inside that frame's tick); its actions are due in the next frame.
    const bool fresh = std::exchange(sceneFresh_, false);
    // The small margin makes up for rounding in the summed clock: ten steps of 0.1 add up to
    // 0.9999999999999999, and an action at 1.0 must still run in the tenth frame.
    const double frameEnd = game_->clock().time + options_.dt + 1e-9;
    // Takes actions in list order and stops at the first that isn't due, so one placed behind a
    // later action waits for it.
    while (!fresh && nextAction_ < actions_.size() && actions_[nextAction_].at <= frameEnd)
        apply(actions_[nextAction_++]);
    // After the script and before the tick, so the driver's input counts in this same frame.
    if (driver_ && game_->scene()) driver_->beforeFrame(*game_->scene(), *input_);
    // Keys and the mouse reach the on-screen controls as in the window (1-4, H, the mouse).
    DesktopBindings{}.feed(*input_);

    game_->tick(options_.dt);
    // Must follow the tick, which reads this frame's input.
    input_->endFrame();
    ++frames_;
    // A storage problem during play is logged and the run goes on; the flush at the end of run can
    // still fail it.
    if (std::string problem = store_->takeProblem(); !problem.empty()) game_->log().error(problem);
    paceToWallClock();

    const double now = game_->clock().time;
    // Removes the probes of "touch" actions whose time is over. A probe may already be gone, and
    // then just its entry is dropped.
    std::erase_if(touches_, [&](Touch& t) {
        if (now + 1e-9 < t.removeAfter) return false;
        if (t.object && game_->scene()) game_->scene()->destroy(*t.object);
        return true;
    });
    return true;
}

void Runner::paceToWallClock() {
    // While online, game time follows the wall clock, so that clients started together share
    // one timeline with each other and the server.
    using Clock = std::chrono::steady_clock;
    // From the first datagram on, or from the start when asked, so that a slow connection
    // does not let game time run ahead.
    if (!options_.wallClock &&
        (!options_.netClient || options_.netClient->stats().datagramsSent == 0)) {
        // Forgets the anchor while pacing is off, so that pacing later starts from the current
        // moment and doesn't wait for game time already played.
        paceStart_.reset();
        return;
    }
    const double now = game_->clock().time;
    // Pairs one wall-clock instant with the game time at that instant. Measuring each frame from
    // this fixed pair keeps small sleeping errors from adding up.
    if (!paceStart_) paceStart_ = std::pair{Clock::now(), now};
    // Anchored at game time 2.0, a frame that ends at 2.5 is due half a second after the anchor.
    const auto due =
        paceStart_->first + std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double>(now - paceStart_->second));
    // A late frame doesn't sleep, and neither do the next ones until game time has caught up with
    // the wall clock.
    if (due > Clock::now()) std::this_thread::sleep_until(due);
}

// Returns 0 after a full run and 2 after a failure. An exception while playing skips the end dump,
// so the output then closes with the error line.
int Runner::run() {
    try {
        begin();
        while (step()) {
        }
        // Comes before the flush, so the final state is reported even when saving it fails.
        dump("end");
        // Everything played must be on disk before the run counts as done.
        std::string error;
        if (!store_->flush(&error)) throw RunError(error);
    } catch (const RunError& e) {
        return stop(e.what());
    } catch (const std::exception& e) {
        // Not a mistake of the script's: still a message and exit code 2, never an abort.
        return stop(std::string("unexpected failure: ") + e.what());
    }
    return 0;
}

// Reports the reason twice, as a JSON line in the output and as plain text on stderr, and returns
// the exit code for run. The time is 0 when begin failed before the game existed.
int Runner::stop(const std::string& why) {
    emit(json{{"t", game_ ? roundForOutput(game_->clock().time) : 0.0},
              {"event", "error"},
              {"text", why}});
    std::cerr << "laga sim: " << why << '\n';
    return 2;
}

// Writes a header line and then one line per object; without a scene it writes nothing. The reason
// tells a scripted dump from the one at the end.
void Runner::dump(const char* why) {
    Scene* scene = game_->scene();
    if (!scene) return;
    // Figures nobody drew are posed only now, as they would have been every frame.
    if (auto* poser = scene->findSystem<FigurePoser>()) poser->poseAll();
    // Taken once, so the header and its object lines carry the same time and can be matched.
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

// Compares the exact type name, so a base class's name doesn't match. With several components of
// the type, the first is used.
Component& Runner::componentOn(GameObject& object, const std::string& type) {
    for (const auto& c : object.components())
        if (c->typeName() == type) return *c;
    throw RunError(fmt::format("object \"{}\" has no component {}", object.path(), type));
}

// Finds an object by "tag:Player", "type:Button[1]", "ref:Type.field", or else by plain name or
// path. It throws when nothing matches, so callers can use the result unchecked.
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
            // "[i]" closes the selector: i is a count from 0, digits only.
            const char* first = type.data() + open + 1;
            const char* last = type.data() + type.size() - 1;
            const auto [end, ec] = std::from_chars(first, last, index);
            if (type.back() != ']' || first == last || ec != std::errc() || end != last ||
                *first == '-')
                throw RunError("bad selector \"" + selector +
                               "\": the index in [] is a whole number from 0");
            // Leaves the bare type name: "Button[12]" becomes "Button", with 12 already held in
            // index.
            type.resize(open);
        }
        // Counts matching components alone, since seen++ runs after the type has matched. For
        // "type:Button[1]" the first Button compares 0 with 1 and the second compares 1 with 1.
        // Without brackets the index is 0, the first match.
        int seen = 0;
        for (Component* c : scene->components())
            if (c->typeName() == type && seen++ == index) return c->gameObject();
        throw RunError(fmt::format("no component {}[{}] in the scene", type, index));
    }
    if (startsWith("ref:")) {
        const std::string rest = selector.substr(4);
        // Splits at the first dot, so any further dots belong to the field name.
        const auto dot = rest.find('.');
        if (dot == std::string::npos) throw RunError("bad selector \"" + selector + "\"");
        const std::string type = rest.substr(0, dot), field = rest.substr(dot + 1);
        // Just the first component of the type is asked: from there each path returns or throws,
        // even if another one has the field set.
        for (Component* c : scene->components()) {
            if (c->typeName() != type) continue;
            bool found = false;
            // found tells an unknown field, probably a typing mistake in the script, from a known
            // one that holds no object.
            GameObject* target = referenceTarget(*c, field, found);
            if (!found)
                throw RunError(fmt::format("{} has no reference field \"{}\"", type, field));
            if (!target) throw RunError(fmt::format("{}.{} is not set", type, field));
            return *target;
        }
        throw RunError("no component " + type + " in the scene");
    }
    // A name is tried before a path, so an object whose name equals the text wins.
    if (GameObject* o = scene->findByName(selector)) return *o;
    if (GameObject* o = scene->findByPath(selector)) return *o;
    throw RunError("no object called \"" + selector + "\"");
}

// Catches JSON library errors alone; a RunError from the checks passes through with its own
// message.
void Runner::apply(const ScriptAction& a) {
    try {
        applyChecked(a);
    } catch (const nlohmann::json::exception& e) {
        // Every argument is checked before use; this is the net under that.
        throw RunError(fmt::format("script line {}: \"{}\": {}", a.line, a.kind, e.what()));
    }
}

// Each branch checks its argument before it acts, so a mistyped action stops the run without being
// half done.
void Runner::applyChecked(const ScriptAction& a) {
    const json& v = a.value;
    const ActionArgs args(a);
    if (a.kind == "press") {
        const std::string name = args.text("a button name");
        // An unknown name is refused with the list of buttons, since a tap nobody listens to would
        // go unnoticed in a script.
        if (std::find(kOnScreenButtons.begin(), kOnScreenButtons.end(), name) ==
            kOnScreenButtons.end())
            throw RunError(fmt::format("unknown button \"{}\"; the buttons are: {}", name,
                                       joined(kOnScreenButtons)));
        input_->controls().tap(name);
    } else if (a.kind == "key") {
        const std::string name = args.text("a key name");
        const auto key = keyFromName(name);
        if (!key) throw RunError("unknown key \"" + name + "\"");
        input_->keyDown(*key);
        // Queued for the start of the next step, after this frame's tick has seen the key down.
        // The key is captured by value because the local is gone by then.
        nextFrame_.push_back([this, k = *key] { input_->keyUp(k); });
    } else if (a.kind == "hold") {
        args.needObject({"axis", "value"});
        const std::string axis = args.string("axis");
        if (std::find(kOnScreenAxes.begin(), kOnScreenAxes.end(), axis) == kOnScreenAxes.end())
            throw RunError(
                fmt::format("unknown axis \"{}\"; the axes are: {}", axis, joined(kOnScreenAxes)));
        // Unlike for a key, nothing is queued to undo this in the next frame.
        input_->controls().setAxis(axis, args.number("value"));
    } else if (a.kind == "mouse") {
        // Needed because number with optional set would take a value that isn't an object as 0 on
        // both axes. With an object, a missing "x" or "y" means 0.
        if (!v.is_object()) args.fail("needs an object with \"x\" and \"y\"");
        input_->setMouseAxes(args.number("x", true), args.number("y", true));
    } else if (a.kind == "mouseButton") {
        int32_t b = -1;
        if (!toInt32(v, b) || b < 0 || b >= Input::kMouseButtonCount)
            args.fail("needs a button number: 0 left, 1 right, 2 middle");
        input_->mouseButtonDown(b);
        // Same one-frame press as for a key.
        nextFrame_.push_back([this, b] { input_->mouseButtonUp(b); });
    } else if (a.kind == "call") {
        args.needObject({"object", "component", "method"});
        Component& c = componentOn(select(args.string("object")), args.string("component"));
        const std::string method = args.string("method");
        const MethodInfo* info = c.methods().find(method);
        if (!info) throw RunError(fmt::format("{} has no method \"{}\"", c.typeName(), method));
        // A missing "args" means an empty list. The named array lets callArgs refer to either one
        // without a copy.
        const json noArgs = json::array();
        const json& callArgs = v.contains("args") ? v["args"] : noArgs;
        // The count must match exactly, which also keeps info->params[i] in range in the loop
        // below.
        if (!callArgs.is_array() || callArgs.size() != info->params.size())
            throw RunError(
                fmt::format("{}.{} takes {} arguments", c.typeName(), method, info->params.size()));
        // All arguments are converted before the call, so a bad one stops the run before the
        // method has any effect.
        std::vector<Value> values;
        for (std::size_t i = 0; i < callArgs.size(); ++i)
            values.push_back(toValue(callArgs[i], info->params[i], method, i));
        info->call(c, values);
    } else if (a.kind == "set") {
        args.needObject({"object", "component", "field", "value"});
        Component& c = componentOn(select(args.string("object")), args.string("component"));
        // Reading v["value"] relies on needObject above having found the key.
        if (Status set = setField(c, args.string("field"), v["value"]); !set)
            throw RunError(set.error());
    } else if (a.kind == "touch") {
        args.needObject({"object", "tag"});
        GameObject& target = select(args.string("object"));
        const std::string tag = args.string("tag");
        // Can't be null here: select has already thrown if no scene is loaded.
        Scene& scene = *game_->scene();
        GameObject& probe = scene.createObject("Touch");
        probe.setTag(tag);
        auto& sphere = probe.addComponent<SphereCollider>();
        sphere.radius = 0.25f;
        sphere.isTrigger = true;
        // The probe stands in for an attacker's hit collider: it appears at the centre of the
        // target's trigger volume (on the object or below it) with the layer that meets it.
        const Collider* volume = triggerVolumeOf(target);
        int layer = GameLayers::Default;
        // Used when the target has no trigger volume: one unit above its origin, on the Default
        // layer.
        Vec3 at = target.transform().position() + Vec3{0, 1, 0};
        if (volume) {
            // Player volumes meet EnemyHit, enemies and props meet PlayerHit; a volume on another
            // layer leaves the probe on Default.
            if (volume->layer == GameLayers::Player)
                layer = GameLayers::EnemyHit;
            else if (volume->layer == GameLayers::Enemy || volume->layer == GameLayers::Prop)
                layer = GameLayers::PlayerHit;
            // The collider's centre is relative to its own object, which may be a child of the
            // target, so that object's transform turns it into a world position.
            at = volume->gameObject().transform().transformPoint(volume->center);
        }
        sphere.layer = layer;
        probe.transform().setPosition(at);
        // Kept for at least one fixed step, so that physics can notice it. With a fixed step of
        // 0.02 and frames of 0.008333, a probe made at time 0 outlasts the ticks ending at
        // 0.008333 and 0.016666 and is removed after the one ending at 0.024999.
        touches_.push_back({probe.ref(), game_->clock().time + game_->clock().fixedDeltaTime});
    } else if (a.kind == "click") {
        args.needObject({"object"});
        GameObject& o = select(args.string("object"));
        auto* b = o.getComponent<Button>();
        if (!b) throw RunError(fmt::format("object \"{}\" has no Button", o.path()));
        b->click();
    } else if (a.kind == "type") {
        args.needObject({"object", "text"});
        GameObject& o = select(args.string("object"));
        const std::string text = args.string("text");
        auto* f = o.getComponent<InputField>();
        if (!f) throw RunError(fmt::format("object \"{}\" has no InputField", o.path()));
        // As a person selecting the field's text and typing over it.
        f->setText("");
        // setText calls no listeners, so they hear of the change once, with the new text, and not
        // of the clearing.
        f->typeText(text);
    } else if (a.kind == "load") {
        const std::string name = args.text("a scene name");
        // Checked here so that a wrong name stops the run with the list of scenes.
        if (!content_.scene(name)) throw RunError(unknownSceneMessage(content_, name));
        game_->loadScene(name);
    } else if (a.kind == "dump") {
        // Shows the state before this frame's tick, including the effects of actions that ran
        // ahead of it.
        dump("script");
    } else if (a.kind == "screenshot") {
        // The file name is checked even when no screenshot can be taken, so a mistake in the
        // script shows up either way.
        const std::string file = args.text("a file name");
        // Without a handler the action just logs a warning, so the same script also plays without
        // a window.
        if (screenshot_)
            screenshot_(file);
        else
            game_->log().warning("screenshot needs a window: run with --window");
    }
}

}  // namespace laga
