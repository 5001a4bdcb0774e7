/*
 * Translates an engine web request into the state and response that the HTTP layer reports.
 * StateOf condenses the engine's separate flags into one value, and ResponseOf relies on it to
 * hand out data for finished requests alone.
 */
#include "host/net/http/http_exchange.h"

#include "engine/web/web_request.h"

namespace host {

using engine::WebResult;
using engine::WebTimeout;

std::optional<std::string> HttpRequestInfo::GetFirstHeaderValue(std::string_view name) const {
    for (const auto& [key, value] : Headers) {
        if (key == name) return value;
    }
    return std::nullopt;
}

HttpRequestState StateOf(const engine::WebRequest& request) {
    if (!request.IsSent()) return HttpRequestState::Initial;
    if (!request.IsDone()) return HttpRequestState::Processing;
    // Abort and timeouts are tested before the result, which would otherwise decide the state and
    // hide the specific cause.
    if (request.Aborted()) return HttpRequestState::Aborted;
    switch (request.TimedOut()) {
        case WebTimeout::Connect:
            return HttpRequestState::ConnectionTimedOut;
        case WebTimeout::Total:
            return HttpRequestState::TimedOut;
        case WebTimeout::None:
            break;
    }
    switch (request.Result()) {
        case WebResult::Success:
        // An HTTP error status is still a complete answer, so a 404 is Finished; ResponseOf then
        // returns its body with IsSuccess false.
        case WebResult::ProtocolError:
            return HttpRequestState::Finished;
        case WebResult::InProgress:
            return HttpRequestState::Processing;
        case WebResult::ConnectionError:
        case WebResult::DataProcessingError:
            break;
    }
    return HttpRequestState::Error;
}

std::optional<HttpResponseInfo> ResponseOf(const engine::WebRequest& request) {
    if (StateOf(request) != HttpRequestState::Finished) return std::nullopt;
    const auto status = static_cast<std::int32_t>(request.ResponseCode());
    return HttpResponseInfo{.StatusCode = status,
                            .IsSuccess = (status >= 200 && status < 300) || status == 304,
                            .Data = request.Data()};
}

}  // namespace host
