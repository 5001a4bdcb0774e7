// reelhost-devserver: the content, game and chat servers on loopback, for the sample and the tests.
#include "base/error.h"
#include "base/text.h"
#include "chat_server.h"
#include "content_server.h"
#include "engine/content/deployment.h"
#include "game_server.h"

#include <fmt/core.h>
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace {

int Fail(std::string_view message) {
    const auto line = base::ReplaceAll(base::ReplaceAll(message, "\r", " "), "\n", " ");
    std::fprintf(stderr, "reelhost-devserver: %s\n", line.c_str());
    return 1;
}

void Say(const std::string& line) {
    std::printf("reelhost-devserver: %s\n", line.c_str());
    std::fflush(stdout);
}

constexpr const char* Footer = R"(
The game server answers two POSTs, with protobuf bodies in the payload cipher:
  /game/login  api.LoginRequest -> api.LoginResponse   signed with the login signature
  /game/spin   api.SpinRequest  -> api.ActionResponse  signed with the message signature
A bad signature is refused with 401, a reused message offset with 409, a body that is not an
enciphered message with 400. The chat server answers each heartbeat (message 1) with a heartbeat
reply (message -1). Both take their keys from the deployment file and listen on 127.0.0.1 only.)";

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Serves a content tree written by reelhost-pack publish on 127.0.0.1, under /ovslot/, and "
        "with --deployment the least game and chat servers for the sample and the tests.",
        "reelhost-devserver"};
    app.footer(Footer);
    std::string root;
    std::string deploymentFile;
    int port = 8470;
    int gamePort = 8471;
    int chatPort = 8472;
    std::uint64_t seed = 1;
    bool trickle = false;
    app.add_option("--root", root, "The published tree to serve");
    app.add_option("--port", port, "The content server's port (0: any free one)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--deployment", deploymentFile,
                   "A deployment.json whose keys the game and chat servers share with the player");
    app.add_option("--game-port", gamePort, "The game server's port (0: any free one)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--chat-port", chatPort, "The chat server's port (0: any free one)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--seed", seed, "Picks the spin outcomes; the same seed gives the same spins");
    app.add_flag("--chat-trickle", trickle, "Send every chat reply one byte a write, a millisecond apart");
    try {
        app.parse(argc, argv);
        if (root.empty() && deploymentFile.empty())
            throw CLI::ValidationError("give --root, --deployment or both");
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return Fail(e.what());
    }
    // The servers' threads inherit this mask; the main thread takes the signal and stops them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    try {
        std::unique_ptr<devserver::ContentServer> content;
        std::unique_ptr<devserver::GameServer> game;
        std::unique_ptr<devserver::ChatServer> chat;
        std::optional<engine::Deployment> deployment;
        if (!deploymentFile.empty()) deployment = engine::LoadDeployment(deploymentFile);
        if (!root.empty()) {
            content = std::make_unique<devserver::ContentServer>(root, port);
            Say(fmt::format("serving {} at {} (port {})", root, content->RootUrl(), content->Port()));
        }
        if (deployment) {
            game = std::make_unique<devserver::GameServer>(
                devserver::GameSettings{.payloadKey = deployment->payloadKey,
                                        .loginProof = deployment->loginKeyBytes,
                                        .messageAddend = deployment->messageAddend,
                                        .seed = seed},
                gamePort);
            Say(fmt::format("game server at {} (port {})", game->RootUrl(), game->Port()));
            chat = std::make_unique<devserver::ChatServer>(deployment->socketKey, chatPort, trickle);
            Say(fmt::format("chat server at 127.0.0.1:{} (port {})", chat->Port(), chat->Port()));
        }
        int signal = 0;
        sigwait(&stopSignals, &signal);
        if (content) content->Stop();
        if (game) game->Stop();
        if (chat) chat->Stop();
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    return 0;
}
