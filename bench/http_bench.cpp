// Sequential login requests of the HTTP layer against a loopback game server, beside the same POST
// made with a plain libcurl easy handle that is kept between requests (and so keeps its connection).
//
// "sequential login requests" times a request from the cipher to the delegate, running frames as
// fast as they go. "frames a request" paces frames at a fixed length, as the player's loop does:
// the reply arrives on loopback well inside a frame, so a request that completes in the first frame
// after its reply takes one frame; the floor counts the frame lengths that the plain request spans,
// at least one. "connections" counts the client ports that the server saw over the run: the plain
// handle keeps one connection, and so must we.
#include "base/bytes.h"
#include "base/log.h"
#include "bench_case.h"
#include "engine/app/clock.h"
#include "engine/app/runtime.h"
#include "engine/web/web_service.h"
#include "host/net/http/http_manager.h"

#include <curl/curl.h>
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr auto FrameLength = std::chrono::milliseconds(4);
constexpr int PacedRequests = 100;

std::string Enciphered(std::string_view plain) {
    return std::string(base::AsText(*host::HttpManager::Encrypt(base::ToBytes(plain))));
}

struct HttpWorld {
    httplib::Server server;
    std::thread thread;
    std::string url;
    std::mutex mutex;
    std::set<int> ports;
    engine::ManualClock clock;
    std::unique_ptr<engine::Runtime> runtime;  // unless one runs already
    CURL* plain = nullptr;
    curl_slist* plainHeaders = nullptr;
    std::string body;
    std::int64_t completed = 0;

    HttpWorld() {
        base::log::AddSink([](base::LogLevel level, std::string_view line) {
            if (level == base::LogLevel::Error)
                std::fprintf(stderr, "http bench: %.*s\n", int(line.size()), line.data());
        });
        host::HttpManager::SetSettings({.payloadKey = "w7Rk#pB2m&Yt9cE!",
                                        .loginKeyBytes = base::FromHex("0a1b2c3d"),
                                        .logKeyBytes = base::FromHex("00112233445566778899aabb"),
                                        .messageAddend = 7919});
        const auto reply = Enciphered("welcome back");
        server.Post("/login", [this, reply](const httplib::Request& request, httplib::Response& response) {
            {
                const std::lock_guard lock(mutex);
                ports.insert(request.remote_port);
            }
            response.set_content(reply, "application/x-protobuf");
        });
        server.set_keep_alive_timeout(1);  // the engine may keep its connection until the end
        // A game server keeps its connections, and answers without waiting on Nagle's algorithm.
        server.set_keep_alive_max_count(100000);
        server.set_tcp_nodelay(true);
        const int port = server.bind_to_any_port("127.0.0.1");
        if (port <= 0) throw std::runtime_error("no loopback port");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        url = "http://127.0.0.1:" + std::to_string(port) + "/login";
        if (!engine::Runtime::Exists()) runtime = std::make_unique<engine::Runtime>(clock);

        body = Enciphered("device-1:OV");
        plain = curl_easy_init();
        for (const char* line : {"Content-Type: application/x-protobuf;charset=UTF-8", "Sign: x", "Expect:"})
            plainHeaders = curl_slist_append(plainHeaders, line);
        curl_easy_setopt(plain, CURLOPT_URL, url.c_str());
        curl_easy_setopt(plain, CURLOPT_HTTPHEADER, plainHeaders);
        curl_easy_setopt(plain, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(plain, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        curl_easy_setopt(
            plain, CURLOPT_WRITEFUNCTION,
            +[](char*, size_t size, size_t count, void*) { return size * count; });
    }
    ~HttpWorld() {
        runtime.reset();
        curl_easy_cleanup(plain);
        curl_slist_free_all(plainHeaders);
        server.stop();
        thread.join();
    }

    // The web stage of a frame, alone: another case's engine may be the one running, with its
    // own scene to update.
    static void Step() { engine::Runtime::Current().Web().Pump(); }
    void Send() {
        host::HttpManager::GetInstance().SendLoginRequest(
            url, base::ToBytes("device-1:OV"), false, [this](auto, auto, auto) { ++completed; },
            [](std::int32_t code, auto, auto) {
                throw std::runtime_error("request failed: " + std::to_string(code));
            });
    }
    void SendPlain() {
        if (curl_easy_perform(plain) != CURLE_OK) throw std::runtime_error("plain request failed");
    }
    std::size_t TakePorts() {
        const std::lock_guard lock(mutex);
        const auto count = ports.size();
        ports.clear();
        return count;
    }

    /// Frames each request spans, paced at FrameLength, over PacedRequests requests.
    double PacedFrames() {
        std::int64_t frames = 0;
        for (int i = 0; i < PacedRequests; ++i) {
            const auto before = completed;
            Send();
            auto end = SteadyClock::now() + FrameLength;
            while (completed == before) {
                std::this_thread::sleep_until(end);
                end += FrameLength;
                Step();
                if (++frames > 100L * PacedRequests) throw std::runtime_error("requests do not complete");
            }
        }
        return static_cast<double>(frames) / PacedRequests;
    }
    double PacedPlainFrames() {
        std::int64_t frames = 0;
        for (int i = 0; i < PacedRequests; ++i) {
            const auto start = SteadyClock::now();
            SendPlain();
            const auto spans = (SteadyClock::now() - start) / FrameLength + 1;
            frames += spans;
            std::this_thread::sleep_until(start + FrameLength * spans);
        }
        return static_cast<double>(frames) / PacedRequests;
    }
};

const bool registered = bench::Register([] {
    auto world = std::make_shared<HttpWorld>();
    return std::vector<bench::Case>{
        {.name = "http: sequential login requests",
         .limit = 2.0,
         .ours =
             [world](std::int64_t iterations) {
                 for (std::int64_t i = 0; i < iterations; ++i) {
                     const auto before = world->completed;
                     world->Send();
                     while (world->completed == before) world->Step();
                 }
             },
         .floor =
             [world](std::int64_t iterations) {
                 for (std::int64_t i = 0; i < iterations; ++i) world->SendPlain();
             }},
        {.name = "http: frames a request, paced",
         .limit = 1.05,
         .measure =
             [world] {
                 return bench::Figures{world->PacedFrames(), world->PacedPlainFrames()};
             },
         .unit = "frames"},
        {.name = "http: connections for 100 requests",
         .limit = 1.0,
         .measure =
             [world] {
                 world->TakePorts();
                 for (int i = 0; i < 100; ++i) {
                     const auto before = world->completed;
                     world->Send();
                     while (world->completed == before) world->Step();
                 }
                 const auto ours = static_cast<double>(world->TakePorts());
                 for (int i = 0; i < 100; ++i) world->SendPlain();
                 return bench::Figures{ours, static_cast<double>(world->TakePorts())};
             },
         .unit = "connections"},
    };
});

}  // namespace
