#pragma once
// Options written before the sub-command they belong to (`laga --profile F profile set ...`).

namespace CLI {
class App;
}

namespace laga::cli {

/// Call from `app`'s parse-complete callback, before any sub-command runs. An option given on a
/// command above the chosen sub-command is honoured when that sub-command has an option of the
/// same name (as if written after it); otherwise, or when both places give it different
/// values, the command line is refused with a CLI::ValidationError naming the option.
void placeOptionsBeforeSubcommand(CLI::App& app);

}  // namespace laga::cli
