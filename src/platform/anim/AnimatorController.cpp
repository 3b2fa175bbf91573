/*
 * Looks up states and parameters by name and lists the mistakes in a definition. `problems` only
 * reports: an animator still runs a faulty controller, skipping rules whose names it can't find.
 */
#include "platform/anim/AnimatorController.h"

#include <fmt/format.h>

namespace laga {

// A linear search that returns the first match, so of two states with the same name only the
// earlier can be reached by name.
int AnimatorController::findState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findParameter(std::string_view paramName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == paramName) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> AnimatorController::problems() const {
    std::vector<std::string> out;
    if (findState(defaultState) < 0)
        out.push_back(fmt::format("controller \"{}\": default state \"{}\" is not a state", name,
                                  defaultState));
    for (std::size_t i = 0; i < states.size(); ++i) {
        const AnimState& s = states[i];
        // The lookup gives the first index, so a later duplicate doesn't find itself: with "Run"
        // at 0 and 2, index 2 gets 0 back and is reported, while index 0 passes.
        if (findState(s.name) != static_cast<int>(i))
            out.push_back(
                fmt::format("controller \"{}\": state \"{}\" is defined twice", name, s.name));
        if (s.length <= 0)
            out.push_back(
                fmt::format("controller \"{}\": state \"{}\" has length {}; give it a "
                            "length above 0",
                            name, s.name, s.length));
        // An empty `next` is valid and leaves the choice to the rules.
        if (!s.next.empty() && findState(s.next) < 0)
            out.push_back(
                fmt::format("controller \"{}\": state \"{}\" returns to unknown state "
                            "\"{}\"",
                            name, s.name, s.next));
    }
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (findParameter(parameters[i].name) != static_cast<int>(i))
            out.push_back(fmt::format("controller \"{}\": parameter \"{}\" is defined twice", name,
                                      parameters[i].name));
    // Both names are checked separately, so one rule can add two lines.
    for (const auto& r : rules) {
        if (findParameter(r.param) < 0)
            out.push_back(fmt::format("controller \"{}\": a rule reads unknown parameter \"{}\"",
                                      name, r.param));
        if (findState(r.state) < 0)
            out.push_back(fmt::format("controller \"{}\": a rule chooses unknown state \"{}\"",
                                      name, r.state));
    }
    return out;
}

}  // namespace laga
