#pragma once

#include "base/bytes.h"
#include "base/delegate.h"
#include "engine/web/web_service.h"
#include "engine/web/web_types.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace detail {
struct Transfer;
}

/// One HTTP(S) or file request. Build it, Send() it, then read the results on the main thread
/// once IsDone(); the completion callback runs inside WebService::Pump(). The URL may also be a
/// plain absolute file path (see ToRequestUrl).
///
/// Dropping a request while it is in flight cancels it; its callback then never runs.
/// All members are for the main thread. Setters other than SetCompletion throw base::Error once
/// the request was sent.
class WebRequest {
public:
    WebRequest(WebService& service, std::string url, WebMethod method = WebMethod::Get);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    /// Adds a request header. Throws ArgumentError for an empty name, a name holding ':' or
    /// white space, or a name or value holding CR, LF or NUL: such a header could smuggle more.
    void SetHeader(std::string_view name, std::string_view value);

    /// A raw body, sent with this content type unless a Content-Type header is set.
    void SetBody(base::ByteView body, std::string_view contentType = "application/octet-stream");

    /// A form field, sent url-encoded; or as a multipart part once any file was added.
    void AddField(std::string_view name, std::string_view value);
    /// A file part; makes the form multipart.
    void AddFile(std::string_view name, base::ByteView content, std::string_view fileName,
                 std::string_view contentType = "application/octet-stream");

    /// Seconds; 0 means no limit. Throws ArgumentError for a negative value.
    void SetConnectTimeout(double seconds);
    void SetTimeout(double seconds);

    void SetCompletion(base::Delegate<void()> completion);

    /// Starts the transfer on the service's worker. Throws ArgumentError for a request that
    /// cannot be built: a body on GET or HEAD, or a raw body together with form fields.
    void Send();

    /// Ends a request in flight at once: IsDone() becomes true with ConnectionError and the
    /// error "aborted" (it did not get its answer, as after a lost connection); its callback
    /// runs in the next Pump. Does nothing before Send() or after the request ended.
    void Abort();

    const std::string& Url() const;
    bool IsSent() const;
    bool IsDone() const;

    // Results; meaningful once IsDone().
    WebResult Result() const;
    /// Empty on success.
    const std::string& Error() const;
    /// The final HTTP status; 0 for file URLs and when no answer came.
    long ResponseCode() const;
    WebTimeout TimedOut() const;
    /// Whether Abort, the service's AbortAll or its shutdown ended the request.
    bool Aborted() const;
    /// The first header of that name, compared without case.
    std::optional<std::string_view> ResponseHeader(std::string_view name) const;
    /// The decoded body. Kept for protocol errors too; empty after an abort.
    const base::Bytes& Data() const;
    std::string_view Text() const;

    // Progress; readable while in flight.
    /// 0..1 from the content length when it is known, else 0; 1 once completed.
    float DownloadProgress() const;
    /// Body bytes received so far, after decoding.
    std::uint64_t DownloadedBytes() const;

private:
    void RequireUnsent() const;

    std::shared_ptr<detail::ServiceCore> core;
    std::shared_ptr<detail::Transfer> transfer;
};

}  // namespace engine
