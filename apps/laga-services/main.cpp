// laga-services: the game's HTTP services on their own (remote configuration and house
// adverts), for one machine or a test. `laga-server --data DIR` serves the same routes.

#include <httplib.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <filesystem>
#include <iostream>

#include "platform/core/Utf8.h"
#include "server/services/ServiceRoutes.h"

namespace {
// A signal handler receives only the signal number, so it finds main's local server through this
// pointer. It stays null until the routes are mounted.
httplib::Server* running = nullptr;
void stopOnSignal(int) {
    if (running) running->stop();
}
}  // namespace

int main(int argc, char** argv) {
    laga::Utf8Arguments args(argc, argv);
    CLI::App app{"Laga Kampung services: remote configuration and house adverts over HTTP"};
    std::string data = "server/data";
    std::string host = "127.0.0.1";
    int port = 8080;
    app.add_option("--data", data, "Folder holding config.json")->capture_default_str();
    app.add_option("--host", host, "Address to listen on")->capture_default_str();
    app.add_option("--port", port, "Port to listen on")->capture_default_str();
    CLI11_PARSE(app, args.argc(), args.argv());

    // The default folder is relative, so it is looked up from the working directory; a missing one
    // ends with 2 before the port is taken.
    const std::filesystem::path dataDir = laga::pathFromUtf8(data);
    if (!std::filesystem::is_directory(dataDir)) {
        std::cerr << "laga-services: the data folder " << data << " does not exist\n";
        return 2;
    }
    httplib::Server server;
    laga::server::mountServiceRoutes(server, dataDir);
    running = &server;
    std::signal(SIGINT, stopOnSignal);
    std::signal(SIGTERM, stopOnSignal);
    // Printed before listen, which blocks; std::endl flushes it, so a script reading the output
    // sees it at once.
    std::cout << "laga-services: serving " << data << " on http://" << host << ':' << port
              << std::endl;
    // Blocks until stopOnSignal calls stop(), then returns true and main ends with 0.
    if (!server.listen(host, port)) {
        std::cerr << "laga-services: cannot listen on " << host << ':' << port << '\n';
        return 2;
    }
    return 0;
}
