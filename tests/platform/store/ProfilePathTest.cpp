// Which profile file is used: the --profile option, then LAGA_PROFILE, then the XDG data folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/store/ProfilePath.h"
#include "support/Portable.h"

namespace laga {
namespace {

using test::ScopedEnv;

// Sets environment variables, calls resolveProfilePath and defaultProfilePath, and compares the
// returned path with what the settings call for. Outside Windows one table drives the checks: a
// row gives the option and three variables, with nullopt for a variable that is not set and "" for
// one set to nothing. On Windows a separate test goes through the option, LAGA_PROFILE and the
// fallback folder in turn.
struct PathCase {
    const char* name;
    std::string cliOption;
    std::optional<std::string> lagaProfile;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::string expected;
};

#ifndef _WIN32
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
        // The three guards are locals of the loop body, so they cover both calls below and are
        // destroyed before the next row starts.
        ScopedEnv lagaProfile("LAGA_PROFILE", c.lagaProfile);
        ScopedEnv xdgDataHome("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(resolveProfilePath(c.cliOption).string(), c.expected);
        // defaultProfilePath takes no option, so it can be held to the row's result only where the
        // option is empty.
        if (c.cliOption.empty()) {
            EXPECT_EQ(defaultProfilePath().string(), c.expected);
        }
    }
}
#else
// Windows has no XDG folders: the option, then LAGA_PROFILE, then the per-user application
// data folder.
TEST(ProfilePath, PrecedenceOnWindows) {
    {
        ScopedEnv lagaProfile("LAGA_PROFILE", "C:\\env\\p.db");
        EXPECT_EQ(resolveProfilePath("D:\\my.db").string(), "D:\\my.db");
        EXPECT_EQ(defaultProfilePath().string(), "C:\\env\\p.db");
    }
    ScopedEnv lagaProfile("LAGA_PROFILE", std::nullopt);
    // Set so that the last check can show that this variable has no effect here.
    ScopedEnv xdgDataHome("XDG_DATA_HOME", "C:\\xdg");
    const std::filesystem::path p = defaultProfilePath();
    // The folder above depends on the user account, so only the end of the path is compared.
    EXPECT_EQ(p.filename(), "profile.db");
    EXPECT_EQ(p.parent_path().filename(), "laga-kampung");
    EXPECT_TRUE(p.is_absolute()) << p.string();
    EXPECT_EQ(p.string().find("xdg"), std::string::npos) << p.string();
}
#endif

}  // namespace
}  // namespace laga
