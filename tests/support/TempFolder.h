#pragma once
// A temporary folder of its own for one test, whatever else runs at the same time.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/Portable.h"

namespace laga::test {

/// A fresh folder under the system temp folder, made under a name nobody holds (so two test
/// processes, two build trees or two checkouts never share it), removed with its contents at the
/// end.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "laga-test")
        : path_(makeTempFolder(prefix + "-")) {}
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    /// A path inside the folder.
    [[nodiscard]] std::filesystem::path operator/(const std::string& name) const {
        return path_ / name;
    }

private:
    std::filesystem::path path_;
};

}  // namespace laga::test
