#pragma once

#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

/// What the server saw of the last request that reached one of its recording routes.
struct SeenRequest {
    std::string method;
    std::string path;
    std::string body;
    std::multimap<std::string, std::string> headers;  // lower-case names
    std::multimap<std::string, std::string> params;   // query and url-encoded form fields
    std::map<std::string, std::string> fileParts;     // multipart name -> "filename|content type|content"
    int remotePort = -1;
};

/// An HTTP (or, given a certificate, HTTPS) server on a free 127.0.0.1 port, in this process.
///
/// Routes: /hello, /echo (records every method), /status/404, /redirect (to /hello),
/// /redirect-away (to the target set by SetRedirectTarget), /gzip; and three that hold their
/// answer until Release() or the end: /slow (nothing sent), /partial (1000 bytes announced, 500
/// sent) and /stall (1000 announced, none sent).
class LoopbackServer {
public:
    LoopbackServer();
    LoopbackServer(const std::filesystem::path& certificateFile, const std::filesystem::path& keyFile);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    /// "http://127.0.0.1:<port><path>" (https with a certificate).
    std::string Url(const std::string& path) const;

    SeenRequest LastRequest() const;
    void SetRedirectTarget(const std::string& location);
    /// Lets the held routes answer.
    void Release();

    static const std::string& GzipPlainText();

private:
    struct Routes;
    void Start();

    std::unique_ptr<Routes> routes;
    std::string scheme;
    int port = 0;
    std::thread thread;
};

}  // namespace testing_support
