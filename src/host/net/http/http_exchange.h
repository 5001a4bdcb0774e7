#pragma once

#include "base/bytes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class WebRequest;
}

namespace host {

/// Where a request of the HTTP layer stands. The numbers are part of the failure codes that the
/// scripts see (-10001 minus the state), so they never change.
enum class HttpRequestState {
    Initial = 0,
    Processing = 1,
    Finished = 2,
    Error = 3,
    Aborted = 4,
    ConnectionTimedOut = 5,
    TimedOut = 6,
};

/// Header or form pairs in the order they were added.
using HttpPairs = std::vector<std::pair<std::string, std::string>>;

/// What a completion sees of its request: where it went, what it carried and how it ended.
struct HttpRequestInfo {
    std::string Url;
    HttpPairs Headers;
    HttpRequestState State = HttpRequestState::Initial;
    /// The failure the client recorded: the transport's error text; none when it ended well.
    std::optional<std::string> Exception;

    /// The value of the first header of that name (compared as written), or none.
    std::optional<std::string> GetFirstHeaderValue(std::string_view name) const;
};

/// The server's answer, when one arrived whole.
struct HttpResponseInfo {
    std::int32_t StatusCode = 0;
    /// A 2xx status, or 304.
    bool IsSuccess = false;
    base::Bytes Data;
};

/// The state of an engine request. A request that got its answer is Finished whatever the
/// status; a body the transport could not decode is an Error.
HttpRequestState StateOf(const engine::WebRequest& request);

/// The answer of a Finished request; none for every other state, so that a cut or timed-out
/// transfer never passes for a reply.
std::optional<HttpResponseInfo> ResponseOf(const engine::WebRequest& request);

}  // namespace host
