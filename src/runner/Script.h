#pragma once
// Scripts of the headless runner: JSON lines, each with "at" (game seconds) and one action.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace laga {

struct ScriptAction {
    double at = 0;
    std::string kind;      ///< "press", "key", "hold", "mouse", "mouseButton", "call", "set",
                           ///< "touch", "click", "type", "load", "dump", "screenshot"
    nlohmann::json value;  ///< the action's argument as written
    int line = 0;          ///< line number in the script, for messages
};

/// Deepest nesting of arrays and objects a script line may have.
inline constexpr int kMaxScriptNesting = 32;

/// Parses a script. Blank lines and lines starting with '#' or "//" are skipped. Actions are
/// ordered by time, keeping the order of the file for equal times. On a bad line (not a JSON
/// object, no finite "at", an unknown or second action, nested deeper than kMaxScriptNesting),
/// fails with a message naming the line.
Result<std::vector<ScriptAction>> parseScript(const std::string& text);

}  // namespace laga
