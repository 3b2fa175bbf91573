/*
 * Turns script text into a time-ordered list of actions, working line by line. A line that isn't
 * blank or a comment is measured for bracket depth, then parsed as JSON, then checked for a finite
 * time and exactly one known action key. The first bad line ends the parse with a failure, so the
 * caller gets the whole script or none of it. An action's argument is kept as raw JSON and is not
 * checked here.
 */
#include "runner/Script.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

namespace laga {

namespace {
constexpr std::array kKinds{"press", "key",   "hold", "mouse", "mouseButton", "call",      "set",
                            "touch", "click", "type", "load",  "dump",        "screenshot"};

/// The deepest nesting of arrays and objects in the JSON text `line`, counted without parsing
/// (brackets inside strings don't count). Stops counting once past `limit`.
int nestingDepth(std::string_view line, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : line) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // For `{"call":[1]}` the depth goes 1, 2, 1, 0, so the result is 2.
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) break;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}
}  // namespace

Result<std::vector<ScriptAction>> parseScript(const std::string& text) {
    std::vector<ScriptAction> actions;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Counting `\r` as blank lets empty lines of a file with CRLF endings be skipped too.
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#' || line.compare(first, 2, "//") == 0)
            continue;
        auto fail = [&](const std::string& why) {
            return Failure{"script line " + std::to_string(number) + ": " + why};
        };
        // Actions nest a few levels at most; a deeper line is refused before it is parsed,
        // so that copying and printing it cannot exhaust the stack.
        if (nestingDepth(line, kMaxScriptNesting) > kMaxScriptNesting)
            return fail("nested more than " + std::to_string(kMaxScriptNesting) + " levels deep");
        // The last argument turns exceptions off: bad text gives a discarded value, tested next.
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
        if (!j.contains("at") || !j["at"].is_number() || !std::isfinite(j["at"].get<double>()))
            return fail("needs \"at\" (game seconds)");
        ScriptAction a;
        a.at = j["at"].get<double>();
        a.line = number;
        for (const auto& [key, value] : j.items()) {
            if (key == "at") continue;
            if (std::find(kKinds.begin(), kKinds.end(), key) == kKinds.end())
                return fail("unknown action \"" + key + "\"");
            if (!a.kind.empty()) return fail("one action per line");
            a.kind = key;
            a.value = value;
        }
        if (a.kind.empty()) return fail("no action");
        actions.push_back(std::move(a));
    }
    std::stable_sort(actions.begin(), actions.end(),
                     [](const ScriptAction& x, const ScriptAction& y) { return x.at < y.at; });
    return actions;
}

}  // namespace laga
