#include "engine/web/transfer_outcome.h"

#include <curl/curl.h>
#include <fmt/core.h>

namespace engine::detail {

namespace {

WebResult ResultOfFailure(CURLcode code, long responseCode) {
    switch (code) {
        case CURLE_TOO_MANY_REDIRECTS:
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
            return WebResult::ProtocolError;
        case CURLE_UNSUPPORTED_PROTOCOL:
            // After a 3xx this is a redirect that tried to leave http and https; before any
            // answer it is a URL we never could fetch.
            return responseCode >= 300 && responseCode < 400 ? WebResult::ProtocolError
                                                             : WebResult::ConnectionError;
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_WRITE_ERROR:
        case CURLE_FILESIZE_EXCEEDED:
        case CURLE_OUT_OF_MEMORY:
            return WebResult::DataProcessingError;
        default:
            return WebResult::ConnectionError;
    }
}

}  // namespace

TransferVerdict JudgeTransfer(const TransportReport& report) {
    const auto code = static_cast<CURLcode>(report.curlCode);
    TransferVerdict verdict;
    if (code == CURLE_OK) {
        if (report.responseCode >= 400) {
            verdict.result = WebResult::ProtocolError;
            verdict.error = fmt::format("HTTP {}", report.responseCode);
        } else {
            verdict.result = WebResult::Success;
        }
        return verdict;
    }
    verdict.result = ResultOfFailure(code, report.responseCode);
    verdict.error = report.errorText.empty() ? curl_easy_strerror(code) : report.errorText;
    if (code == CURLE_OPERATION_TIMEDOUT) {
        // Both time-outs (and the stall limit) share this code; only a connect time-out ends a
        // transfer before it was ready to send.
        verdict.timedOut = report.pretransferMicros == 0 ? WebTimeout::Connect : WebTimeout::Total;
    }
    return verdict;
}

}  // namespace engine::detail
