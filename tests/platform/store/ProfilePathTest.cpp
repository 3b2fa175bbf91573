// Which profile file is used: the --profile option, then LAGA_PROFILE, then the XDG data folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/store/ProfilePath.h"

namespace laga {
namespace {

/// Sets (or unsets) an environment variable for one scope and restores it afterwards.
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
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    const char* name_;
    std::optional<std::string> old_;
};

struct PathCase {
    const char* name;
    std::string cliOption;
    std::optional<std::string> lagaProfile;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::string expected;
};

const PathCase kPathCases[] = {
    {"OptionWinsOverEverything", "/opt/my.db", "/env/p.db", "/xdg", "/home/budi", "/opt/my.db"},
    {"RelativeOptionKept", "my.db", "/env/p.db", "/xdg", "/home/budi", "my.db"},
    {"EnvWinsOverXdgAndHome", "", "/env/p.db", "/xdg", "/home/budi", "/env/p.db"},
    {"EmptyEnvIgnored", "", "", "/xdg", "/home/budi", "/xdg/laga-kampung/profile.db"},
    {"XdgDataHome", "", std::nullopt, "/xdg", "/home/budi", "/xdg/laga-kampung/profile.db"},
    {"EmptyXdgFallsBackToHome", "", std::nullopt, "", "/home/budi",
     "/home/budi/.local/share/laga-kampung/profile.db"},
    {"RelativeXdgIgnored", "", std::nullopt, "data", "/home/budi",
     "/home/budi/.local/share/laga-kampung/profile.db"},
    {"HomeOnly", "", std::nullopt, std::nullopt, "/home/budi",
     "/home/budi/.local/share/laga-kampung/profile.db"},
    {"NothingSet", "", std::nullopt, std::nullopt, std::nullopt, "profile.db"},
};

TEST(ProfilePath, Precedence) {
    for (const PathCase& c : kPathCases) {
        SCOPED_TRACE(c.name);
        ScopedEnv lagaProfile("LAGA_PROFILE", c.lagaProfile);
        ScopedEnv xdgDataHome("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(resolveProfilePath(c.cliOption).string(), c.expected);
        if (c.cliOption.empty()) {
            EXPECT_EQ(defaultProfilePath().string(), c.expected);
        }
    }
}

}  // namespace
}  // namespace laga
