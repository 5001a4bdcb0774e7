#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

/// A game server stand-in on a loopback port the system picks, in this process. Every POST is
/// recorded; the answer for a path is set beforehand, and can be held back until Release().
class TestGameServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        /// "gzip", "deflate" or "br": the body goes out compressed so, with its Content-Encoding.
        std::string encoding;
        bool hold = false;
    };

    struct Seen {
        std::string path;
        std::string body;
        std::multimap<std::string, std::string> headers;  // lower-case names
        std::multimap<std::string, std::string> fields;   // url-encoded form fields
        int remotePort = -1;

        /// The first value of the header, or "(none)".
        std::string Header(const std::string& lowerName) const;
    };

    TestGameServer();
    ~TestGameServer();
    TestGameServer(const TestGameServer&) = delete;
    TestGameServer& operator=(const TestGameServer&) = delete;

    /// "http://127.0.0.1:<port>/<path>".
    std::string Url(const std::string& path) const;
    void Put(const std::string& path, Answer answer);
    std::vector<Seen> Requests() const;
    void Release();

private:
    struct State;
    std::unique_ptr<State> state;
    std::thread thread;
    int port = 0;
};

}  // namespace testing_support
