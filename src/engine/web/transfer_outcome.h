#pragma once

#include "engine/web/web_types.h"

#include <cstdint>
#include <string>

namespace engine::detail {

/// What the transport reported when a transfer left it, before we judge it.
struct TransportReport {
    int curlCode = 0;
    long responseCode = 0;
    /// Microseconds from the start until the request was about to be sent; 0 when no connection
    /// was ever made.
    std::int64_t pretransferMicros = 0;
    /// The transport's own error text, empty when it gave none.
    std::string errorText;
};

struct TransferVerdict {
    WebResult result = WebResult::InProgress;
    WebTimeout timedOut = WebTimeout::None;
    std::string error;
};

/// Sorts a finished transfer into the engine's web results (see WebResult for the rules).
TransferVerdict JudgeTransfer(const TransportReport& report);

}  // namespace engine::detail
