#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace devserver {

/// Serves a published content tree on 127.0.0.1 under /ovslot/, as the content server does:
/// GET and HEAD with Content-Length, 404 for anything that is not a file inside the tree. Files are
/// streamed from disk. It listens on loopback only: it is for the sample and the tests.
class ContentServer {
public:
    /// Listens at once on `port` (0: one the system picks). Throws base::ArgumentError for a
    /// root that is not a folder, base::IoError when the port cannot be bound.
    ContentServer(const std::filesystem::path& root, int port);
    /// Stops listening and waits for the server's thread.
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    int Port() const { return port; }
    /// "http://127.0.0.1:<port>/ovslot/".
    std::string RootUrl() const;
    void Stop();

private:
    struct State;
    std::unique_ptr<State> state;
    int port = 0;
};

}  // namespace devserver
