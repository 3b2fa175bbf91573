// The moderator's page in headless Chromium, driven through chromedriver's WebDriver API: log in,
// see a connected game client, kick it, and the client lands in its kicked state.
// Skipped when chromium or chromedriver is not installed (scripts/setup.sh installs both).

#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "platform/net/NetFixture.h"
#include "server/HttpFront.h"

extern char** environ;

namespace laga::test {
namespace {

using nlohmann::json;

std::string findProgram(std::initializer_list<const char*> names) {
    for (const char* n : names)
        for (const char* dir : {"/usr/bin/", "/usr/lib/chromium/", "/usr/local/bin/"})
            if (std::filesystem::exists(std::string(dir) + n)) return std::string(dir) + n;
    return {};
}

class WebDriver {
public:
    WebDriver(const std::string& driver, int port) : port_(port), http_("127.0.0.1", port) {
        const std::string portArg = "--port=" + std::to_string(port);
        char* argv[] = {const_cast<char*>(driver.c_str()), const_cast<char*>(portArg.c_str()),
                        nullptr};
        if (posix_spawn(&pid_, driver.c_str(), nullptr, nullptr, argv, environ) != 0) pid_ = 0;
        http_.set_read_timeout(30, 0);
    }
    ~WebDriver() {
        if (!session_.empty()) http_.Delete(("/session/" + session_).c_str());
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool ready() {
        for (int i = 0; i < 100 && pid_ > 0; ++i) {
            if (auto r = http_.Get("/status"); r && r->status == 200) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    json call(const std::string& method, const std::string& path,
              const json& body = json::object()) {
        const std::string full = "/session/" + session_ + path;
        auto r = method == "GET" ? http_.Get(full.c_str())
                                 : http_.Post(full.c_str(), body.dump(), "application/json");
        if (!r) return json{{"error", "no answer"}};
        return json::parse(r->body, nullptr, false);
    }
    bool start(const std::string& browser, const std::string& profileDir) {
        json args =
            json::array({"--headless=new", "--disable-gpu", "--user-data-dir=" + profileDir});
        if (geteuid() == 0) args.push_back("--no-sandbox");
        json caps = {{"capabilities",
                      {{"alwaysMatch",
                        {{"browserName", "chrome"},
                         {"goog:chromeOptions", {{"binary", browser}, {"args", args}}}}}}}};
        auto r = http_.Post("/session", caps.dump(), "application/json");
        if (!r) return false;
        json j = json::parse(r->body, nullptr, false);
        if (!j.contains("value") || !j["value"].contains("sessionId")) return false;
        session_ = j["value"]["sessionId"];
        return true;
    }
    /// The element id of the first match of `css`, or empty.
    std::string find(const std::string& css) {
        json j = call("POST", "/element", {{"using", "css selector"}, {"value", css}});
        if (!j.contains("value") || !j["value"].is_object()) return {};
        for (auto& [k, v] : j["value"].items())
            if (k.rfind("element-", 0) == 0) return v;
        return {};
    }

private:
    int port_;
    pid_t pid_ = 0;
    httplib::Client http_;
    std::string session_;
};

class AdminPageTest : public NetTest {};

TEST_F(AdminPageTest, AModeratorLogsInSeesTheClientAndKicksIt) {
    const std::string browser = findProgram({"chromium", "chromium-browser"});
    const std::string driver = findProgram({"chromedriver"});
    if (browser.empty() || driver.empty()) GTEST_SKIP() << "chromium or chromedriver missing";

    server::HttpFront http(*server, "token-moderator");
    std::string error;
    ASSERT_TRUE(http.start("127.0.0.1", 0, &error)) << error;
    Player& a = add("Ana");
    Player& b = add("Budi");
    joinAll();
    const std::string budi = std::to_string(b.client.userId());

    const int driverPort = 20000 + static_cast<int>(getpid() % 20000);
    const std::string profile =
        std::filesystem::temp_directory_path() / ("laga-admin-" + std::to_string(getpid()));
    struct RemoveAfter {
        std::string dir;
        ~RemoveAfter() {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    } cleanup{profile};  // declared before the driver: runs after the browser has gone
    WebDriver web(driver, driverPort);
    ASSERT_TRUE(web.ready()) << "chromedriver did not start";
    ASSERT_TRUE(web.start(browser, profile)) << "no browser session";
    auto keepPlaying = [&] { frames(2, 2); };
    web.call("POST", "/url",
             {{"url", "http://127.0.0.1:" + std::to_string(http.port()) + "/admin"}});
    keepPlaying();
    const std::string token = web.find("#token");
    ASSERT_FALSE(token.empty());
    web.call("POST", "/element/" + token + "/value", {{"text", "token-moderator"}});
    web.call("POST", "/element/" + web.find("#login") + "/click");

    // The page lists Budi with his buttons.
    std::string kick;
    for (int i = 0; i < 100 && kick.empty(); ++i) {
        keepPlaying();
        kick = web.find("button[data-action='kick'][data-user='" + budi + "']");
    }
    ASSERT_FALSE(kick.empty()) << "the page never listed the client";
    json name =
        web.call("GET", "/element/" + web.find("tr[data-user='" + budi + "'] .name") + "/text");
    EXPECT_EQ(name["value"], "Budi");
    web.call("POST", "/element/" + kick + "/click");
    ASSERT_TRUE(until([&] { return b.saw(NetEventType::RoomLeft); }, 10));
    EXPECT_EQ(b.reasonOf(NetEventType::RoomLeft), Reason::Kicked);
    EXPECT_TRUE(until([&] { return a.avatarCount() == 1; }));
    // And the page no longer lists him.
    bool gone = false;
    for (int i = 0; i < 50 && !gone; ++i) {
        keepPlaying();
        gone = web.find("tr[data-user='" + budi + "']").empty();
    }
    EXPECT_TRUE(gone);
}

}  // namespace
}  // namespace laga::test
