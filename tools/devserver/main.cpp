// reelhost-devserver: serves a published content tree on loopback for the sample and the tests.
#include "base/error.h"
#include "base/text.h"
#include "content_server.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <string>

namespace {

devserver::ContentServer* running = nullptr;

int Fail(std::string_view message) {
    const auto line = base::ReplaceAll(base::ReplaceAll(message, "\r", " "), "\n", " ");
    std::fprintf(stderr, "reelhost-devserver: %s\n", line.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Serves a content tree written by reelhost-pack publish on 127.0.0.1, under /ovslot/.",
                 "reelhost-devserver"};
    std::string root;
    int port = 8470;
    app.add_option("--root", root, "The published tree to serve")->required();
    app.add_option("--port", port, "The port to listen on (0: any free one)")->check(CLI::Range(0, 65535));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return Fail(e.what());
    }
    try {
        devserver::ContentServer server(root, port);
        running = &server;
        std::signal(SIGINT, [](int) { running->Stop(); });
        std::signal(SIGTERM, [](int) { running->Stop(); });
        std::printf("reelhost-devserver: serving %s at %s (port %d)\n", root.c_str(),
                    server.RootUrl().c_str(), server.Port());
        std::fflush(stdout);
        server.Wait();
        running = nullptr;
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    return 0;
}
