#include "engine/web/loopback_server.h"

#include "support/compression.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace testing_support {

namespace {

std::string ToLower(std::string text) {
    // The cast matters because std::tolower is undefined for a negative char, which header bytes
    // above 127 can be.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// The mutex guards `released`, `last` and `redirectTarget`. `server` must be set before Install,
// which dereferences it.
struct LoopbackServer::Routes {
    std::unique_ptr<httplib::Server> server;
    mutable std::mutex mutex;
    std::condition_variable releasedChanged;
    // Never goes back to false: after one release, later held requests answer at once.
    bool released = false;
    SeenRequest last;
    std::string redirectTarget;

    // Builds the copy without the lock and holds it only for the move, so a reader sees one whole
    // request and never a mixture of two.
    void Record(const httplib::Request& request) {
        SeenRequest seen;
        seen.method = request.method;
        seen.path = request.path;
        seen.body = request.body;
        for (const auto& [name, value] : request.headers) seen.headers.emplace(ToLower(name), value);
        for (const auto& [name, value] : request.params) seen.params.emplace(name, value);
        for (const auto& [name, file] : request.files) {
            // Flattened to "filename|type|content"; a later part of the same name replaces the
            // earlier one.
            seen.fileParts[name] = file.filename + "|" + file.content_type + "|" + file.content;
        }
        seen.remotePort = request.remote_port;
        std::lock_guard lock(mutex);
        last = std::move(seen);
    }

    void WaitForRelease() {
        std::unique_lock lock(mutex);
        // Returns after ten seconds even without a release, so a forgotten Release delays a
        // handler but cannot hang it.
        releasedChanged.wait_for(lock, std::chrono::seconds(10), [&] { return released; });
    }

    void Install() {
        auto& s = *server;
        s.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
            response.set_header("X-Reply", "yes");
            response.set_content("hello world", "text/plain");
        });
        const auto echo = [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            response.set_content("echo " + request.method, "text/plain");
        };
        s.Get("/echo", echo);
        s.Post("/echo", echo);
        s.Put("/echo", echo);
        s.Delete("/echo", echo);
        s.Get("/status/404", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("missing", "text/plain");
        });
        s.Get("/redirect",
              [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/hello"); });
        s.Get("/redirect-away", [this](const httplib::Request&, httplib::Response& response) {
            std::lock_guard lock(mutex);
            response.set_redirect(redirectTarget);
        });
        s.Get("/gzip", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            response.set_header("Content-Encoding", "gzip");
            // Not a text type, so the server does not compress it once more on its own.
            response.set_content(Deflate(GzipPlainText(), 31), "application/octet-stream");
        });
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            WaitForRelease();
            response.set_content("late", "text/plain");
        });
        s.Get("/partial", [this](const httplib::Request&, httplib::Response& response) {
            // Promises 1000 bytes and sends them in two calls: 500 at offset 0, then, once
            // released, the remaining 1000 - 500. The client meanwhile holds half a body.
            response.set_content_provider(
                1000, "application/octet-stream", [this](size_t offset, size_t, httplib::DataSink& sink) {
                    if (offset == 0) return sink.write(std::string(500, 'x').data(), 500);
                    WaitForRelease();
                    return sink.write(std::string(1000 - offset, 'y').data(), 1000 - offset);
                });
        });
        s.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
            // The headers promise 1000 bytes but none follow; returning false after the wait
            // breaks the reply off.
            response.set_content_provider(1000, "application/octet-stream",
                                          [this](size_t, size_t, httplib::DataSink&) {
                                              WaitForRelease();
                                              return false;
                                          });
        });
    }
};

LoopbackServer::LoopbackServer() : routes(std::make_unique<Routes>()), scheme("http") {
    routes->server = std::make_unique<httplib::Server>();
    Start();
}

LoopbackServer::LoopbackServer(const std::filesystem::path& certificateFile,
                               const std::filesystem::path& keyFile)
    : routes(std::make_unique<Routes>()), scheme("https") {
    routes->server = std::make_unique<httplib::SSLServer>(certificateFile.c_str(), keyFile.c_str());
    // A bad certificate or key does not make the httplib constructor throw; it shows only here.
    if (!routes->server->is_valid()) throw std::runtime_error("the TLS server did not take its certificate");
    Start();
}

void LoopbackServer::Start() {
    routes->Install();
    port = routes->server->bind_to_any_port("127.0.0.1");
    if (port <= 0) throw std::runtime_error("no loopback port");
    thread = std::thread([this] { routes->server->listen_after_bind(); });
    // A stop that comes before the accept loop runs is lost and the join never ends: wait until
    // the server is running before anyone can stop it.
    while (!routes->server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
    // Must come first: a handler still waiting would hold up the join until its ten seconds ran
    // out.
    Release();
    routes->server->stop();
    thread.join();
}

std::string LoopbackServer::Url(const std::string& path) const {
    return scheme + "://127.0.0.1:" + std::to_string(port) + path;
}

// Returns a copy, since a handler may overwrite the original at any time. Only the echo and gzip
// routes record, so other requests leave it unchanged.
SeenRequest LoopbackServer::LastRequest() const {
    std::lock_guard lock(routes->mutex);
    return routes->last;
}

void LoopbackServer::SetRedirectTarget(const std::string& location) {
    std::lock_guard lock(routes->mutex);
    routes->redirectTarget = location;
}

void LoopbackServer::Release() {
    {
        // Setting the flag under the mutex keeps a waiter from checking it, missing the
        // notification and then sleeping.
        std::lock_guard lock(routes->mutex);
        routes->released = true;
    }
    routes->releasedChanged.notify_all();
}

const std::string& LoopbackServer::GzipPlainText() {
    // Built once, so the gzip route and a caller comparing the decoded reply use the same text.
    static const std::string text = [] {
        std::string out;
        for (int i = 0; i < 200; ++i) out += "line " + std::to_string(i) + " of a compressible reply\n";
        return out;
    }();
    return text;
}

}  // namespace testing_support
