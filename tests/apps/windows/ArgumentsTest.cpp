// The programs started the way Windows starts them, with a wide command line: names outside
// the ANSI code page must reach them whole (a profile, a player's name, a token file, a folder).
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Utf8.h"
#include "platform/store/SqliteProfileStore.h"
#include "support/Portable.h"
#include "support/TempFolder.h"

namespace laga {
namespace {

namespace fs = std::filesystem;

// Ñ is in the Western ANSI code page, ğ and 名 are in none that holds Ñ too.
constexpr const char* kName = "Ñoño ğ名";

struct Ran {
    DWORD code = ~0u;
    std::string output;  ///< standard output and standard error together
};

std::wstring wide(const std::string& utf8) {
    return pathFromUtf8(utf8).wstring();
}

/// One argument quoted so that CommandLineToArgvW (and the C runtime) read it back as it is.
std::wstring quoted(const std::wstring& arg) {
    std::wstring out = L"\"";
    for (std::size_t i = 0;; ++i) {
        std::size_t slashes = 0;
        for (; i < arg.size() && arg[i] == L'\\'; ++i) ++slashes;
        if (i == arg.size()) {
            out.append(slashes * 2, L'\\');
            break;
        }
        out.append(arg[i] == L'"' ? slashes * 2 + 1 : slashes, L'\\');
        out += arg[i];
    }
    return out + L'"';
}

/// The build tree's path of a program; under wine a Linux path is on drive Z:.
fs::path program(const char* built) {
    const std::string path(built);
    return pathFromUtf8(path.starts_with('/') ? "Z:" + path : path);
}

/// Runs `exe args...` (UTF-8 arguments) as a child with a wide command line, its output in a
/// file of `dir`.
Ran run(const fs::path& exe, const std::vector<std::string>& args, const fs::path& dir) {
    const fs::path outputFile = dir / "output.txt";
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE out = CreateFileW(outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "cannot create " << outputFile;
        return {};
    }
    std::wstring line = quoted(exe.wstring());
    for (const std::string& arg : args) line += L' ' + quoted(wide(arg));
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdOutput = out;
    start.hStdError = out;
    PROCESS_INFORMATION child{};
    Ran ran;
    if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start,
                       &child)) {
        if (WaitForSingleObject(child.hProcess, 120000) == WAIT_TIMEOUT) {
            ADD_FAILURE() << "still running after 120 s: " << exe;
            TerminateProcess(child.hProcess, 1);
            WaitForSingleObject(child.hProcess, INFINITE);
        }
        GetExitCodeProcess(child.hProcess, &ran.code);
        CloseHandle(child.hThread);
        CloseHandle(child.hProcess);
    } else {
        ADD_FAILURE() << "cannot start " << exe << " (error " << GetLastError() << ")";
    }
    CloseHandle(out);
    std::ifstream in(outputFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    ran.output = text.str();
    return ran;
}

struct NonAsciiArguments : ::testing::Test {
    test::TempFolder dir{"laga-args"};
    test::ScopedEnv settings{"LAGA_SETTINGS", (dir.path() / "settings.json").string()};
    test::ScopedEnv profile{"LAGA_PROFILE", (dir.path() / "default.db").string()};
};

TEST_F(NonAsciiArguments, TheGameKeepsAProfileUnderItsExactNameAndStoresTheNameGiven) {
    const std::string file = (dir.path() / "Pemain Ñ ğ名.db").string();
    const Ran ran =
        run(program(LAGA_EXE),
            {"sim", "--scene", "Offline", "--seconds", "0.1", "--profile", file, "--name", kName},
            dir.path());
    ASSERT_EQ(ran.code, 0u) << ran.output;
    ASSERT_TRUE(fs::exists(pathFromUtf8(file))) << ran.output;
    EXPECT_FALSE(fs::exists(dir.path() / "default.db"));
    std::string error;
    auto store = SqliteProfileStore::open(pathFromUtf8(file), &error, {.readOnly = true});
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->getString("username"), kName);
}

TEST_F(NonAsciiArguments, TheServerOpensTheTokenFileNamed) {
    const std::string empty = (dir.path() / "token ğ名.txt").string();
    std::ofstream(pathFromUtf8(empty)) << "  \n";
    const std::string missing = (dir.path() / "nothing ğ名.txt").string();
    struct Case {
        std::string file;
        std::string message;
    };
    const Case cases[] = {
        {empty, "the admin token file " + empty + " is empty"},
        {missing, "File does not exist: " + missing},
    };
    for (const Case& c : cases) {
        const Ran ran =
            run(program(LAGA_SERVER_EXE),
                {"--admin-token-file", c.file, "--port", "0", "--http-port", "0"}, dir.path());
        EXPECT_NE(ran.code, 0u) << c.file;
        EXPECT_NE(ran.output.find(c.message), std::string::npos) << ran.output;
    }
}

TEST_F(NonAsciiArguments, TheServicesFindTheirDataFolder) {
    const std::string data = (dir.path() / "Data ğ名").string();
    fs::create_directory(pathFromUtf8(data));
    // The folder is found; only the address that cannot be listened on stops it.
    const Ran found = run(program(LAGA_SERVICES_EXE),
                          {"--data", data, "--host", "no.such.host.invalid"}, dir.path());
    EXPECT_NE(found.code, 0u);
    EXPECT_NE(found.output.find("cannot listen"), std::string::npos) << found.output;
    const Ran missing = run(program(LAGA_SERVICES_EXE),
                            {"--data", data + "x", "--host", "no.such.host.invalid"}, dir.path());
    EXPECT_NE(missing.output.find("the data folder " + data + "x does not exist"),
              std::string::npos)
        << missing.output;
}

}  // namespace
}  // namespace laga
