/*
 * Lets options written before a subcommand act as if written after it. Once the command line is
 * parsed, it follows the chosen subcommands down to the last one and hands over the values given
 * on the levels above, matched by long name. An option the last command lacks, or one given with
 * two different values, ends in a CLI::ValidationError.
 */
#include "OptionPlacement.h"

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace laga::cli {

namespace {

/// "laga profile set": the commands of `chain`, from the top down.
std::string commandLine(const std::vector<CLI::App*>& chain) {
    std::string out;
    for (const CLI::App* c : chain) out += out.empty() ? std::string("laga") : " " + c->get_name();
    return out;
}

std::string joined(const std::vector<std::string>& values) {
    std::string out;
    for (const auto& v : values) out += (out.empty() ? "" : " ") + v;
    return out;
}

}  // namespace

void placeOptionsBeforeSubcommand(CLI::App& app) {
    std::vector<CLI::App*> chain{&app};
    while (!chain.back()->get_subcommands().empty())
        chain.push_back(chain.back()->get_subcommands().front());
    // No subcommand was chosen, so there is nothing to move.
    if (chain.size() < 2) return;
    CLI::App& leaf = *chain.back();
    for (std::size_t level = 0; level + 1 < chain.size(); ++level) {
        CLI::App& above = *chain[level];
        for (CLI::Option* given :
             above.get_options([](const CLI::Option* o) { return o->count() > 0; })) {
            if (given == above.get_help_ptr() || given->get_lnames().empty()) continue;
            const std::string name = "--" + given->get_lnames().front();
            const std::string where = commandLine({chain.begin(), chain.begin() + level + 1});
            CLI::Option* own = leaf.get_option_no_throw(name);
            if (!own)
                throw CLI::ValidationError(
                    name, "`" + where + " " + name + "` has no meaning for `" + commandLine(chain) +
                              "`; leave it out or run `" + where + " " + name + " ...` alone");
            if (own->count() > 0) {
                // The same value twice is accepted. A value moved from an outer level counts as
                // the last command's own when the next level is compared.
                if (own->results() == given->results()) continue;
                throw CLI::ValidationError(
                    name, "given twice with different values (" + joined(given->results()) +
                              " before `" + leaf.get_name() + "`, " + joined(own->results()) +
                              " after it); give it once");
            }
            // The parse is over, so adding the result is not enough: run_callback converts it and
            // stores it in the bound variable.
            own->add_result(given->results());
            own->run_callback();
        }
    }
}

}  // namespace laga::cli
