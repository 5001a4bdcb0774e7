/*
 * Serves scripted answers from an httplib server running on its own thread, and builds file sets
 * with a matching manifest for it to publish. Tests fill maps in the shared State by path; the
 * request handler looks each path up there, then sends the whole body, cuts it short or parks
 * until released. One mutex guards those maps and the hold counters, since the test thread and the
 * server's threads both use them.
 */
#include "test_content_server.h"

#include "base/digest.h"
#include "base/files.h"
#include "host/assets/content_manifest.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>

namespace testing_support {

struct TestContentServer::State {
    std::unique_ptr<httplib::Server> server;
    mutable std::mutex mutex;
    std::condition_variable released;
    int releases = 0;  // each Release() lets the answers holding at that moment go
    int holding = 0;
    bool closing = false;
    std::map<std::string, Answer> standing;
    std::map<std::string, std::deque<Answer>> once;
    std::map<std::string, int> gets;

    // HEAD only peeks at the queued answer, so a size probe sees the same answer as the GET that
    // follows and doesn't use it up. GETs are counted before the lookup, so those ending in a 404
    // count too.
    std::optional<Answer> Next(const std::string& path, bool isGet) {
        const std::lock_guard lock(mutex);
        if (isGet) ++gets[path];
        auto& queue = once[path];
        if (!queue.empty() && isGet) {
            auto answer = queue.front();
            queue.pop_front();
            return answer;
        }
        if (!queue.empty()) return queue.front();
        const auto found = standing.find(path);
        if (found == standing.end()) return std::nullopt;
        return found->second;
    }

    // The counter is compared with its value on entry, so an earlier release can't satisfy a later
    // wait: entering at 1 needs 2. A timeout also lets the answer go on.
    void WaitForRelease() {
        std::unique_lock lock(mutex);
        const int seen = releases;
        ++holding;
        released.wait_for(lock, std::chrono::seconds(10), [&] { return closing || releases != seen; });
        --holding;
    }
};

TestContentServer::TestContentServer() : state(std::make_unique<State>()) {
    state->server = std::make_unique<httplib::Server>();
    Start();
}

TestContentServer::TestContentServer(const std::filesystem::path& certificateFile,
                                     const std::filesystem::path& keyFile)
    : state(std::make_unique<State>()), scheme("https") {
    state->server = std::make_unique<httplib::SSLServer>(certificateFile.c_str(), keyFile.c_str());
    // Checked before Start(), so no thread is running when this throws; the destructor wouldn't
    // run to join it.
    if (!state->server->is_valid()) throw std::runtime_error("the test TLS server did not accept its key");
    Start();
}

void TestContentServer::Start() {
    // httplib also routes HEAD requests to this handler.
    state->server->Get("/ovslot/(.*)", [this](const httplib::Request& request, httplib::Response& response) {
        const auto answer = state->Next(request.matches[1].str(), request.method == "GET");
        if (!answer) {
            response.status = 404;
            response.set_content("not here", "text/plain");
            return;
        }
        if (answer->hold && request.method == "GET") state->WaitForRelease();
        response.status = answer->status;
        if (answer->cutAfter < 0 && answer->holdAfter < 0) {
            response.set_content(answer->body, "application/octet-stream");
            return;
        }
        // The provider runs after this handler has returned, so it captures its own copy of the
        // body.
        const auto body = answer->body;
        const bool holds = answer->holdAfter >= 0;
        const auto cut = static_cast<std::size_t>(holds ? answer->holdAfter : answer->cutAfter);
        // The full size is announced even though less is sent. With a 3000-byte body and a cut at
        // 1000, the first call writes 1000 bytes and the next, at offset 1000, ends the transfer.
        response.set_content_provider(
            body.size(), "application/octet-stream",
            [this, body, cut, holds](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                if (offset < cut) return sink.write(body.data() + offset, cut - offset);
                if (holds) state->WaitForRelease();
                return false;  // drops the connection
            });
    });
    // Bound before the thread starts, so Root() has the port once the constructor is done.
    port = state->server->bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { state->server->listen_after_bind(); });
}

TestContentServer::~TestContentServer() {
    {
        // Held answers must be woken before the join, or it could wait out their timeout. The lock
        // ends with this block because they need the mutex to finish.
        const std::lock_guard lock(state->mutex);
        state->closing = true;
        state->released.notify_all();
    }
    state->server->stop();
    thread.join();
}

std::string TestContentServer::Root() const {
    return scheme + "://127.0.0.1:" + std::to_string(port) + "/ovslot/";
}

void TestContentServer::Put(const std::string& path, std::string body) {
    Put(path, Answer{.body = std::move(body)});
}

void TestContentServer::Put(const std::string& path, Answer answer) {
    const std::lock_guard lock(state->mutex);
    state->standing[path] = std::move(answer);
}

void TestContentServer::PutOnce(const std::string& path, Answer answer) {
    const std::lock_guard lock(state->mutex);
    state->once[path].push_back(std::move(answer));
}

int TestContentServer::Gets(const std::string& path) const {
    const std::lock_guard lock(state->mutex);
    const auto found = state->gets.find(path);
    return found == state->gets.end() ? 0 : found->second;
}

void TestContentServer::PutTree(const std::filesystem::path& folder) {
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
        if (!item.is_regular_file()) continue;
        // Contents are read now; later changes on disk aren't served.
        Put(item.path().lexically_relative(folder).generic_string(), base::ReadFileText(item.path()));
    }
}

std::map<std::string, int> TestContentServer::AllGets() const {
    const std::lock_guard lock(state->mutex);
    std::map<std::string, int> counted;
    for (const auto& [path, count] : state->gets)
        if (count > 0) counted[path] = count;
    return counted;
}

int TestContentServer::Holding() const {
    const std::lock_guard lock(state->mutex);
    return state->holding;
}

void TestContentServer::Release() {
    const std::lock_guard lock(state->mutex);
    ++state->releases;
    state->released.notify_all();
}

// Adding a name again replaces its body but appends a second manifest entry.
void Publication::Add(const std::string& name, const std::string& body, bool isDlc) {
    const auto bytes = base::AsBytes(body);
    entries.push_back(
        {name, static_cast<std::int32_t>(body.size()), base::Crc32(bytes), base::Md5Hex(bytes), isDlc});
    files[name] = body;
}

std::string Publication::Manifest() const {
    return host::WriteContentManifest(entries);
}

void Publication::ServeOn(TestContentServer& server, const std::string& folder) const {
    for (const auto& [name, body] : files) server.Put(folder + name, body);
    // Put last, so it replaces any added file of that name. The folder needs its trailing slash,
    // as names are simply appended.
    server.Put(folder + "GameConfig.xml", Manifest());
}

}  // namespace testing_support
