#pragma once
// Text that names files or comes from the command line is UTF-8 on every system. Windows hands
// a program its arguments in the ANSI code page (any character outside it is lost) and reads a
// narrow path in that code page too; these two helpers say UTF-8 there.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace laga {

/// The path that UTF-8 `text` names (on Linux the bytes as they are).
std::filesystem::path pathFromUtf8(std::string_view text);

/// The program's arguments as UTF-8: on Windows taken from the wide command line, elsewhere
/// `main`'s own. Keep the object alive while `argv()` is in use.
class Utf8Arguments {
public:
    Utf8Arguments(int argc, char** argv);
    Utf8Arguments(const Utf8Arguments&) = delete;
    Utf8Arguments& operator=(const Utf8Arguments&) = delete;

    int argc() const { return static_cast<int>(text_.size()); }
    /// Null-terminated, like `main`'s.
    char** argv() { return pointers_.data(); }

private:
    std::vector<std::string> text_;
    std::vector<char*> pointers_;
};

}  // namespace laga
