#pragma once

#include "base/bytes.h"
#include "host/assets/asset_info.h"

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

/// A content server that misbehaves on request, in the test process on a loopback port the
/// system picks. Paths are relative to /ovslot/.
class TestContentServer {
public:
    /// One answer to a GET. `cutAfter` sends that many bytes of the announced body and drops the
    /// connection; `hold` waits for Release() before sending anything.
    struct Answer {
        int status = 200;
        std::string body;
        long cutAfter = -1;
        bool hold = false;
    };

    TestContentServer();
    ~TestContentServer();

    /// "http://127.0.0.1:<port>/ovslot/".
    std::string Root() const;
    /// The standing answer for a path.
    void Put(const std::string& path, std::string body);
    void Put(const std::string& path, Answer answer);
    /// Answers given once each, in order, before the standing answer.
    void PutOnce(const std::string& path, Answer answer);
    /// GETs that reached the path (HEADs not counted).
    int Gets(const std::string& path) const;
    void Release();

private:
    struct State;
    std::unique_ptr<State> state;
    std::thread thread;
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
