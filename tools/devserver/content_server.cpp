/*
 * Maps requests under /ovslot/ to files below root and streams them in pieces. Resolve turns the
 * request path into a regular file or nothing, the handler asks for its size, and a content
 * provider then reads the file while httplib sends the response. The root is set before the
 * listening thread starts and only read afterwards, so handlers share it without a lock.
 */
#include "content_server.h"

#include "base/error.h"
#include "loopback_listen.h"

#include <fmt/core.h>
#include <httplib.h>

#include <fstream>
#include <optional>
#include <thread>
#include <vector>

namespace devserver {

namespace fs = std::filesystem;

namespace {

// The file a request path names inside the tree, or nothing for a path that leaves it.
std::optional<fs::path> Resolve(const fs::path& root, const std::string& relative) {
    if (relative.empty() || relative.find('\0') != std::string::npos ||
        relative.find('\\') != std::string::npos)
        return std::nullopt;
    fs::path path = root;
    std::string_view rest = relative;
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const auto part = rest.substr(0, slash);
        // Tested one segment at a time: icons/../a.png passes icons and is refused at the dots,
        // and a doubled slash is refused as an empty segment.
        if (part.empty() || part == "." || part == "..") return std::nullopt;
        path /= std::string(part);
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    std::error_code error;
    // The error_code form yields false for a missing file instead of throwing; a folder is refused
    // the same way.
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    return path;
}

}  // namespace

struct ContentServer::State {
    fs::path root;
    httplib::Server server;
    std::thread thread;
};

ContentServer::ContentServer(const fs::path& root, int wantedPort) : state(std::make_unique<State>()) {
    std::error_code error;
    if (!fs::is_directory(root, error))
        throw base::ArgumentError(fmt::format("{}: the content folder does not exist", root.string()));
    // An absolute root keeps lookups independent of later changes to the working directory.
    state->root = fs::canonical(root);
    state->server.Get("/ovslot/(.*)", [this](const httplib::Request& request, httplib::Response& response) {
        const auto file = Resolve(state->root, request.matches[1].str());
        if (!file) {
            response.status = 404;
            response.set_content("not found", "text/plain");
            return;
        }
        // The file can vanish between Resolve and this call, and that too ends in a 404.
        std::error_code sizeError;
        const auto size = fs::file_size(*file, sizeError);
        if (sizeError) {
            response.status = 404;
            return;
        }
        // The provider runs after this handler has returned and is kept in a copyable
        // std::function, so the stream is held by shared_ptr.
        auto in = std::make_shared<std::ifstream>(*file, std::ios::binary);
        response.set_content_provider(static_cast<std::size_t>(size), "application/octet-stream",
                                      [in](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                          static constexpr std::size_t chunk = std::size_t{256} * 1024;
                                          // Here length is what remains to be sent: a 600 KiB file
                                          // goes out as 256, 256 and 88 KiB.
                                          std::vector<char> buffer(std::min(length, chunk));
                                          in->seekg(static_cast<std::streamoff>(offset));
                                          in->read(buffer.data(),
                                                   static_cast<std::streamsize>(buffer.size()));
                                          const auto got = static_cast<std::size_t>(in->gcount());
                                          // Running out of data before the announced size, as when
                                          // the file was cut short meanwhile, ends the transfer.
                                          if (got == 0) return false;
                                          return sink.write(buffer.data(), got);
                                      });
    });
    // Binding here, before the thread starts, makes the port known to RootUrl as soon as the
    // constructor returns.
    port = BindLoopback(state->server, wantedPort);
    state->thread = std::thread([this] { state->server.listen_after_bind(); });
}

ContentServer::~ContentServer() {
    Stop();
    // listen_after_bind returns only once the server is stopped, so joining before Stop would wait
    // forever.
    if (state->thread.joinable()) state->thread.join();
}

std::string ContentServer::RootUrl() const {
    return fmt::format("http://127.0.0.1:{}/ovslot/", port);
}

void ContentServer::Stop() {
    state->server.stop();
}

}  // namespace devserver
