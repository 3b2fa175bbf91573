// The moderator's page in headless Chromium, driven through chromedriver's WebDriver API: log in,
// see a connected game client, kick it, and the client lands in its kicked state.
// Skipped when chromium or chromedriver is not installed (scripts/setup.sh installs both).

#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>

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
        for (int i = 0; i < 300 && pid_ > 0; ++i) {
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
    // The players keep playing while the browser works: a browser that takes seconds to start
    // on a loaded machine must not make the server drop them. Only this thread touches the
    // players; only the helper thread touches the driver while it runs.
    auto keepPlaying = [&] { frames(2, 2); };
    auto whilePlaying = [&](auto&& work) {
        auto pending = std::async(std::launch::async, work);
        while (pending.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
            keepPlaying();
        return pending.get();
    };
    auto find = [&](const std::string& css) { return whilePlaying([&] { return web.find(css); }); };
    auto call = [&](const std::string& method, const std::string& path,
                    const json& body = json::object()) {
        return whilePlaying([&] { return web.call(method, path, body); });
    };
    ASSERT_TRUE(whilePlaying([&] { return web.ready(); })) << "chromedriver did not start";
    ASSERT_TRUE(whilePlaying([&] { return web.start(browser, profile); })) << "no browser session";
    call("POST", "/url", {{"url", "http://127.0.0.1:" + std::to_string(http.port()) + "/admin"}});
    const std::string token = find("#token");
    ASSERT_FALSE(token.empty());
    call("POST", "/element/" + token + "/value", {{"text", "token-moderator"}});
    call("POST", "/element/" + find("#login") + "/click");

    // The page lists Budi with his buttons; wait on the clock, not a count of tries.
    auto waitFor = [&](const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < end) {
            keepPlaying();
            if (done()) return true;
        }
        return false;
    };
    // The page redraws its list as the counters change, so an element found a moment ago can
    // be gone: each look and each click is tried again until it takes.
    const std::string row = "tr[data-user='" + budi + "']";
    std::string shownName;
    ASSERT_TRUE(waitFor([&] {
        const json text = call("GET", "/element/" + find(row + " .name") + "/text");
        if (!text.contains("value") || !text["value"].is_string()) return false;
        shownName = text["value"];
        return true;
    })) << "the page never listed the client";
    EXPECT_EQ(shownName, "Budi");
    ASSERT_TRUE(waitFor([&] {
        const std::string kick = find("button[data-action='kick'][data-user='" + budi + "']");
        if (kick.empty()) return false;
        const json clicked = call("POST", "/element/" + kick + "/click");
        return clicked.contains("value") && clicked["value"].is_null();
    })) << "the kick button could not be clicked";
    ASSERT_TRUE(until([&] { return b.saw(NetEventType::RoomLeft); }, 30));
    EXPECT_EQ(b.reasonOf(NetEventType::RoomLeft), Reason::Kicked);
    EXPECT_TRUE(until([&] { return a.avatarCount() == 1; }));
    // And the page no longer lists him.
    EXPECT_TRUE(waitFor([&] { return find(row).empty(); }));
}

}  // namespace
}  // namespace laga::test
