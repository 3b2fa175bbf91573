// The `laga` command line as a user types it: the real executable, run in a shell-free child.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/SqliteProfileStore.h"

namespace laga {
namespace {

namespace fs = std::filesystem;

// Starts the built program as a child process for each command line and judges it by its exit
// code, its printed text and the profile files it leaves behind. The fixture gives every test an
// empty folder, and laga() points the child's environment at files inside it. A default.db turning
// up there means the child fell back on its default profile, which both tests forbid. Stored
// values are read back only after the child has ended.
struct Ran {
    // Stays -1 when no pipe could be made, and is -1 too when a signal ended the child, so a crash
    // cannot pass for exit code 0.
    int code = -1;
    std::string output;  ///< standard output and standard error together
};

/// Runs `laga args...` with the default profile and the settings file inside `dir`.
Ran laga(const std::vector<std::string>& args, const fs::path& dir) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], 1);
        ::dup2(pipeFds[1], 2);
        ::close(pipeFds[0]);
        ::setenv("LAGA_PROFILE", (dir / "default.db").c_str(), 1);
        ::setenv("LAGA_SETTINGS", (dir / "settings.json").c_str(), 1);
        // These pointers borrow the caller's strings, which live until execv replaces the process
        // image; execv needs the closing null pointer to find the end of the list.
        std::vector<char*> argv{const_cast<char*>(LAGA_EXE)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(LAGA_EXE, argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    Ran r;
    std::array<char, 4096> buffer;
    // read() returns 0 once no write end is open, so the parent has to close its own copy first.
    // Draining the pipe before waitpid matters as well: a child with more output than the pipe
    // holds would block in its write and never exit.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer.data(), buffer.size())) > 0;)
        r.output.append(buffer.data(), static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Gives -1 when the file or the key is missing and -2 when the store does not open.
int storedCoin(const fs::path& file) {
    if (!fs::exists(file)) return -1;
    std::string error;
    auto store = SqliteProfileStore::open(file, &error);
    return store ? store->getInt("coin", -1) : -2;
}

struct CommandLine : ::testing::Test {
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("laga-cli-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(CommandLine, AProfileOptionIsHonouredWhereverItIsWritten) {
    const std::string f = (dir / "f.db").string();
    // The last placement repeats the option with the same value, which is accepted; two different
    // values are refused in the next test.
    const std::vector<std::vector<std::string>> placements = {
        {"--profile", f, "profile", "set", "coin", "5"},
        {"profile", "--profile", f, "set", "coin", "5"},
        {"profile", "set", "coin", "5", "--profile", f},
        {"--profile", f, "profile", "set", "coin", "5", "--profile", f},
    };
    for (const auto& args : placements) {
        // Without this, the 5 stored by the previous placement would make a run that wrote nothing
        // look right.
        fs::remove(f);
        const Ran r = laga(args, dir);
        EXPECT_EQ(r.code, 0) << r.output;
        EXPECT_EQ(storedCoin(f), 5) << args[0] << " " << args[1];
        EXPECT_FALSE(fs::exists(dir / "default.db")) << "the player's own profile was written";
    }
    const Ran sim = laga({"--profile", f, "--scene", "Offline", "sim", "--seconds", "0.1"}, dir);
    EXPECT_EQ(sim.code, 0) << sim.output;
    EXPECT_NE(sim.output.find(R"("name":"Offline")"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "default.db"));
}

TEST_F(CommandLine, AnOptionThatCannotApplyIsRefusedAndNothingRuns) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const std::string f = (dir / "f.db").string(), g = (dir / "g.db").string();
    const Case cases[] = {
        {{"--profile", f, "profile", "set", "coin", "5", "--profile", g}, "given twice"},
        {{"--timing", "profile", "set", "coin", "5"}, "--timing"},
        {{"--scene", "Offline", "profile", "set", "coin", "5"},
         "no meaning for `laga profile set`"},
        {{"--screenshot", "x.png", "sim"}, "no meaning for `laga sim`"},
        {{"--scene", "Nope"},
         "unknown scene \"Nope\"; the scenes are: Game, KickPage, Menu, Offline"},
        {{"sim", "--scene", "Nope"}, "the scenes are: Game, KickPage, Menu, Offline"},
        {{"--screenshot", "x.png", "--after", "nan"}, "--after: must be a number, 0 or more"},
        {{"--enemies", "-3"}, "not in range 0 to 1000"},
        {{"profile", "set", "coin", "10000000000", "--profile", f}, "does not fit a 32-bit int"},
    };
    // Some cases name a valid profile beside the mistake, and still no database may appear: the
    // line has to be refused before the command acts.
    for (const Case& c : cases) {
        const Ran r = laga(c.args, dir);
        EXPECT_NE(r.code, 0) << c.args[0];
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(f)) << c.args[0];
        EXPECT_FALSE(fs::exists(g)) << c.args[0];
        EXPECT_FALSE(fs::exists(dir / "default.db")) << c.args[0];
    }
}

}  // namespace
}  // namespace laga
