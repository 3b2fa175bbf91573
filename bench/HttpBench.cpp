// The HTTP services' cost on the game thread and their round trips to a local server: an idle
// poll (what every frame pays), a HEAD probe and a configuration fetch with its 304.

#include <benchmark/benchmark.h>

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/config/RemoteConfig.h"
#include "platform/core/Log.h"
#include "platform/http/HttpClient.h"
#include "server/services/ServiceRoutes.h"

namespace {

class LocalServer {
public:
    LocalServer() {
        folder_ = std::filesystem::temp_directory_path() /
                  ("laga-http-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "config.json")
            << R"({"game_version": 1.25, "update_popup": true, "tampilkan_ads": true})";
        laga::server::mountServiceRoutes(server_, folder_);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        server_.stop();
        thread_.join();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    std::filesystem::path folder_;
    std::thread thread_;
    int port_ = 0;
};

/// Polls as the game loop does (without sleeping) until `done`.
template <class F>
void pollUntil(laga::HttpClient& http, F done) {
    while (!done()) http.poll();
}

void BM_HttpPollIdle(benchmark::State& state) {
    laga::HttpClient http;
    for (auto _ : state) benchmark::DoNotOptimize(http.poll());
}
BENCHMARK(BM_HttpPollIdle);

void BM_HttpHeadProbe(benchmark::State& state) {
    LocalServer server;
    laga::HttpClient http;
    const std::string url = server.url("/config");
    for (auto _ : state) {
        bool done = false;
        http.send({.method = "HEAD", .url = url}, laga::Recipient{},
                  [&](const laga::HttpResponse&) { done = true; });
        pollUntil(http, [&] { return done; });
    }
}
BENCHMARK(BM_HttpHeadProbe)->Unit(benchmark::kMicrosecond);

void BM_RemoteConfigFetch(benchmark::State& state) {
    LocalServer server;
    laga::HttpClient http;
    laga::Log log;
    laga::RemoteConfig config(http, log, {.url = server.url("/config")});
    bool up = false;
    config.initialize({}, [&](bool, const std::string&) { up = true; });
    pollUntil(http, [&] { return up; });
    int completed = 0;
    config.onFetchCompleted({}, [&](const laga::ConfigFetchResponse&) { ++completed; });
    // The first fetch takes the body; the ones measured are answered 304 from the cache.
    for (auto _ : state) {
        const int before = completed;
        config.fetch({}, {});
        pollUntil(http, [&] { return completed > before; });
    }
}
BENCHMARK(BM_RemoteConfigFetch)->Unit(benchmark::kMicrosecond);

}  // namespace
