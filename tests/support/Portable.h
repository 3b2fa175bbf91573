#pragma once
// The few process and environment calls tests need, the same on Linux and on Windows.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace laga::test {

/// This process's id.
inline long processId() {
#ifdef _WIN32
    return ::_getpid();
#else
    return ::getpid();
#endif
}

/// Sets the environment variable `name` to `value` for this process.
inline void setEnv(const char* name, const std::string& value) {
#ifdef _WIN32
    ::_putenv_s(name, value.c_str());
#else
    ::setenv(name, value.c_str(), 1);
#endif
}

/// Removes the environment variable `name` from this process.
inline void unsetEnv(const char* name) {
#ifdef _WIN32
    ::_putenv_s(name, "");  // an empty value removes it
#else
    ::unsetenv(name);
#endif
}

/// Sets (or, with no value, removes) an environment variable for one scope and restores it
/// afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        apply(value);
    }
    ~ScopedEnv() { apply(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void apply(const std::optional<std::string>& value) {
        if (value) {
            setEnv(name_, *value);
        } else {
            unsetEnv(name_);
        }
    }
    const char* name_;
    std::optional<std::string> old_;
};

/// Creates a new folder `<temp>/<prefix>XXXXXX` that did not exist before; empty on failure.
inline std::filesystem::path makeTempFolder(const std::string& prefix) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::mt19937_64 random(seed() ^ static_cast<unsigned long long>(processId()));
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    for (int attempt = 0; attempt < 100 && !ec; ++attempt) {
        std::string name = prefix;
        for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
        // create_directory is false for a folder that already exists: then try another name.
        if (std::filesystem::create_directory(base / name, ec)) return base / name;
    }
    ADD_FAILURE() << "cannot create a temporary folder " << prefix << "XXXXXX";
    return {};
}

}  // namespace laga::test
