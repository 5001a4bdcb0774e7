/*
 * Runs an HTTP server on its own thread and answers POSTs from a table that the test fills. The
 * handler records a request, copies the answer for its path and, if that answer is held, waits
 * until Release. The test's thread and the handlers meet only in State, whose mutex guards the
 * answers, the recorded requests and the release flag. The destructor relies on Release to free
 * waiting handlers before it stops the server.
 */
#include "test_game_server.h"

#include "support/compression.h"

#include <brotli/encode.h>
#include <httplib.h>

#include <chrono>
#include <stdexcept>

namespace testing_support {

namespace {

std::string Brotli(const std::string& text) {
    // First the upper bound for the buffer; the encoder then overwrites it with the length really
    // used, to which the text is cut.
    std::size_t size = BrotliEncoderMaxCompressedSize(text.size());
    std::string out(size, '\0');
    if (!BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                               text.size(), reinterpret_cast<const uint8_t*>(text.data()), &size,
                               reinterpret_cast<uint8_t*>(out.data())))
        throw std::runtime_error("brotli");
    out.resize(size);
    return out;
}

// A name not listed here leaves the body as it is, yet the handler still sends that name as
// Content-Encoding.
std::string Encoded(const TestGameServer::Answer& answer) {
    if (answer.encoding == "gzip") return Deflate(answer.body, 31);
    if (answer.encoding == "deflate") return Deflate(answer.body, 15);
    if (answer.encoding == "br") return Brotli(answer.body);
    return answer.body;
}

std::string ToLower(std::string text) {
    // The cast matters because tolower is undefined for negative values, which a plain char can
    // hold.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// Names are stored in lower case, so a name passed with capitals is never found.
std::string TestGameServer::Seen::Header(const std::string& lowerName) const {
    const auto found = headers.find(lowerName);
    return found == headers.end() ? "(none)" : found->second;
}

struct TestGameServer::State {
    httplib::Server server;
    mutable std::mutex mutex;
    std::condition_variable releasedChanged;
    bool released = false;
    std::map<std::string, Answer> answers;
    std::vector<Seen> seen;
};

TestGameServer::TestGameServer() : state(std::make_unique<State>()) {
    // The pattern captures the path without its leading slash, so Url("a/b") is recorded, and
    // looked up, as "a/b".
    state->server.Post("/(.*)", [this](const httplib::Request& request, httplib::Response& response) {
        Seen seen{.path = request.matches[1].str(), .body = request.body, .remotePort = request.remote_port};
        for (const auto& [name, value] : request.headers) seen.headers.emplace(ToLower(name), value);
        for (const auto& [name, value] : request.params) seen.fields.emplace(name, value);
        Answer answer{.status = 404, .body = "no such route"};
        {
            std::unique_lock lock(state->mutex);
            // Recorded before any waiting, so a test can see a held request arrive and only then
            // release it.
            state->seen.push_back(seen);
            if (const auto found = state->answers.find(seen.path); found != state->answers.end())
                answer = found->second;
            // Waiting gives up the mutex, so Put and Requests still work while an answer is held.
            // The answer is already copied, so a later Put does not change it.
            if (answer.hold) state->releasedChanged.wait(lock, [&] { return state->released; });
        }
        response.status = answer.status;
        if (!answer.encoding.empty()) response.set_header("Content-Encoding", answer.encoding);
        response.set_content(Encoded(answer), "application/octet-stream");
    });
    // A game server keeps its connections, and answers without waiting on Nagle's algorithm.
    state->server.set_keep_alive_max_count(100000);
    state->server.set_tcp_nodelay(true);
    // Bound before the thread starts, so the port is known and a failure is thrown to the test.
    // The constructor returns only once the server is running.
    port = state->server.bind_to_any_port("127.0.0.1");
    if (port <= 0) throw std::runtime_error("no loopback port");
    thread = std::thread([this] { state->server.listen_after_bind(); });
    while (!state->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestGameServer::~TestGameServer() {
    // Must come first: a handler still waiting on a held answer would keep the server's thread
    // from ending, and the join would hang.
    Release();
    state->server.stop();
    thread.join();
}

std::string TestGameServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + "/" + path;
}

void TestGameServer::Put(const std::string& path, Answer answer) {
    std::lock_guard lock(state->mutex);
    state->answers[path] = std::move(answer);
}

std::vector<TestGameServer::Seen> TestGameServer::Requests() const {
    std::lock_guard lock(state->mutex);
    return state->seen;
}

void TestGameServer::Release() {
    {
        std::lock_guard lock(state->mutex);
        // Never set back, so answers marked to be held later go out at once.
        state->released = true;
    }
    state->releasedChanged.notify_all();
}

}  // namespace testing_support
