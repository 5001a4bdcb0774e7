#pragma once

#include "base/bytes.h"
#include "host/assets/asset_info.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

/// A content server that misbehaves on request, in the test process on a loopback port the
/// system picks. Paths are relative to /ovslot/; a path with no answer is a 404.
class TestContentServer {
public:
    /// One answer to a GET. `cutAfter` sends that many bytes of the announced body and drops the
    /// connection; `hold` waits for Release() before sending anything; `holdAfter` sends that many
    /// bytes, waits for Release() and then drops the connection.
    struct Answer {
        int status = 200;
        std::string body;
        long cutAfter = -1;
        bool hold = false;
        long holdAfter = -1;
    };

    TestContentServer();
    /// Speaks https with this certificate and its private key (PEM files).
    TestContentServer(const std::filesystem::path& certificateFile, const std::filesystem::path& keyFile);
    ~TestContentServer();

    /// "http://127.0.0.1:<port>/ovslot/", or https.
    std::string Root() const;
    /// The standing answer for a path.
    void Put(const std::string& path, std::string body);
    void Put(const std::string& path, Answer answer);
    /// Answers given once each, in order, before the standing answer.
    void PutOnce(const std::string& path, Answer answer);
    /// Puts every file below `folder` under its path from there, such as a published tree.
    void PutTree(const std::filesystem::path& folder);
    /// GETs that reached the path (HEADs not counted).
    int Gets(const std::string& path) const;
    /// Every path GET asked for, with its count.
    std::map<std::string, int> AllGets() const;
    /// Answers waiting for Release() now.
    int Holding() const;
    /// Lets every answer that is holding now go on. An answer that begins to hold later waits for
    /// the next Release(), at most 10 seconds.
    void Release();

private:
    struct State;
    std::unique_ptr<State> state;
    void Start();

    std::thread thread;
    std::string scheme = "http";
    int port = 0;
};

/// A content version as the server publishes it: files by name, with the manifest text.
struct Publication {
    std::vector<host::AssetInfo> entries;
    std::map<std::string, std::string> files;

    void Add(const std::string& name, const std::string& body, bool isDlc = false);
    std::string Manifest() const;
    /// Puts the manifest and every file under `folder` (such as "Android/1.0.83.1/").
    void ServeOn(TestContentServer& server, const std::string& folder) const;
};

}  // namespace testing_support
