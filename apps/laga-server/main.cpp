// laga-server: the room server (ENet over UDP) with its HTTP side (health, metrics, room list,
// moderator interface). SIGTERM or SIGINT closes every room, tells the clients and exits.

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "platform/core/Utf8.h"
#include "server/HttpFront.h"
#include "server/services/ServiceRoutes.h"

#include <httplib.h>
#include "server/RoomServer.h"

namespace {
// Raised by the signal handler and polled by main every 50 ms. The handler makes this one store
// and nothing else, because logging, locking or closing rooms is not allowed inside a signal
// handler.
std::atomic<bool> gStop{false};
void onSignal(int) {
    gStop = true;
}

/// CLI::ExistingFile for a UTF-8 name (CLI11's own reads it in the ANSI code page on Windows).
const CLI::Validator kExistingFile(
    [](std::string& name) -> std::string {
        // With an error_code, status reports a missing or unreachable file through its result
        // instead of throwing, so a bad name ends as an ordinary CLI11 message.
        std::error_code ec;
        const auto status = std::filesystem::status(laga::pathFromUtf8(name), ec);
        if (!std::filesystem::exists(status)) return "File does not exist: " + name;
        if (std::filesystem::is_directory(status)) return "File is actually a directory: " + name;
        // CLI11 takes an empty string as "valid" and any other as the error text.
        return {};
    },
    "FILE");
}  // namespace

int main(int argc, char** argv) {
    laga::Utf8Arguments args(argc, argv);
    CLI::App app{"laga-server: rooms for Laga Kampung"};
    laga::server::ServerConfig config;
    int httpPort = 8080;
    std::string tokenFile, logFile, dataDir;
    app.add_option("--port", config.port, "UDP port of the rooms")->capture_default_str();
    app.add_option("--http-port", httpPort, "TCP port of the HTTP side (0: none)")
        ->capture_default_str();
    app.add_option("--bind", config.bind, "address to listen on (0.0.0.0 for a LAN)")
        ->capture_default_str();
    app.add_option("--max-rooms", config.maxRooms, "most rooms open at once")
        ->capture_default_str()
        ->check(CLI::Range(1, 100000));
    app.add_option("--max-connections", config.maxConnections, "most connections at once")
        ->capture_default_str()
        ->check(CLI::Range(1, 4000));
    app.add_option("--tick-hz", config.tickHz, "send ticks per second")
        ->capture_default_str()
        ->check(CLI::Range(10.0, 1000.0));
    app.add_option("--admin-token-file", tokenFile,
                   "file whose first line is the moderator's token (no file: moderation off)")
        ->check(kExistingFile);
    app.add_option("--log", logFile, "also write the log to this file");
    // The HTTP services of the game (remote configuration, adverts) serve their files from
    // here; they mount their routes on the HTTP side when they are built in.
    app.add_option("--data", dataDir,
                   "folder of the game's HTTP services (configuration, adverts)");
    // On a bad option or --help this macro returns from main, before a socket or the log file is
    // opened.
    CLI11_PARSE(app, args.argc(), args.argv());

    // Done before the token is read and the rooms start, so that their errors reach the file too.
    if (!logFile.empty()) {
        try {
            auto logger = std::make_shared<spdlog::logger>(
                "laga-server", spdlog::sinks_init_list{
                                   std::make_shared<spdlog::sinks::stderr_color_sink_mt>(),
                                   std::make_shared<spdlog::sinks::basic_file_sink_mt>(logFile)});
            spdlog::set_default_logger(logger);
        } catch (const spdlog::spdlog_ex& e) {
            // set_default_logger was not reached, so this still goes out through spdlog's own
            // console logger.
            spdlog::error("cannot open the log file {}: {}", logFile, e.what());
            return 1;
        }
    }
    std::string token;
    if (!tokenFile.empty()) {
        std::string error;
        token = laga::server::readTokenFile(tokenFile, &error);
        // An empty token ends the start: passed on, it would look the same to HttpFront as a run
        // without --admin-token-file.
        if (token.empty()) {
            spdlog::error("{}", error);
            return 1;
        }
    } else {
        spdlog::warn("no --admin-token-file: the moderator interface answers 401 to everyone");
    }

    laga::server::RoomServer rooms(config);
    std::string error;
    if (!rooms.start(&error)) {
        spdlog::error("{}", error);
        return 1;
    }
    laga::server::HttpFront http(rooms, token);
    // Mounted before http.start, so the routes are there from the first request.
    if (!dataDir.empty())
        http.mount([&](httplib::Server& s) {
            laga::server::mountServiceRoutes(s, laga::pathFromUtf8(dataDir));
        });
    // With port 0 the HTTP side is never started, yet http.stop() below still runs.
    if (httpPort > 0) {
        if (!http.start(config.bind, httpPort, &error)) {
            spdlog::error("{}", error);
            // The rooms already run here, so they are stopped before main returns.
            rooms.stop();
            return 1;
        }
        spdlog::info("http on {}:{} (/health /metrics /rooms /admin)", config.bind, http.port());
    }
    // Until here the signals keep their default action and end the process; from here on they only
    // raise gStop.
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    spdlog::info("closing: telling the clients");
    // The HTTP side was built on the rooms, so it goes first, while they still run.
    http.stop();
    rooms.stop();
    spdlog::info("closed");
    return 0;
}
