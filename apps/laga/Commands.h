#pragma once
// Sub-commands of the `laga` executable.

namespace CLI {
class App;
}

namespace laga::cli {

/// `laga profile dump|get KEY|set KEY VALUE [--profile FILE]`.
void addProfileCommand(CLI::App& app);

}  // namespace laga::cli
