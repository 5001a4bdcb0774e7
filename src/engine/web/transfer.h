#pragma once

#include "base/bytes.h"
#include "base/delegate.h"
#include "engine/web/curl_transfer.h"
#include "engine/web/request_setup.h"
#include "engine/web/transfer_outcome.h"
#include "engine/web/web_types.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::detail {

/// The state of one request, shared by its WebRequest, the service and the worker thread. Each
/// group of members below says which thread may touch it.
struct Transfer {
    // Main thread only.
    RequestSetup setup;
    bool sent = false;
    bool settled = false;
    /// Ended by Abort, AbortAll or the service's shutdown rather than by the transport.
    bool aborted = false;
    WebResult result = WebResult::InProgress;
    WebTimeout timedOut = WebTimeout::None;
    std::string error;
    long responseCode = 0;
    base::Bytes data;
    std::vector<WebHeader> responseHeaders;
    base::Delegate<void()> completion;

    // Built on the main thread, then handed with the transfer to the worker, which destroys it
    // before handing the transfer back.
    std::unique_ptr<CurlTransfer> curl;

    // Written by the worker while the transfer runs; read on the main thread only after the
    // worker handed the transfer back.
    Reception reception;
    TransportReport report;

    // Written by the worker, readable from anywhere at any time.
    Progress progress;

    /// Ends the request with the given result unless it has ended already. Main thread.
    void Settle(WebResult endResult, std::string endError) {
        if (settled) return;
        settled = true;
        result = endResult;
        error = std::move(endError);
    }
};

}  // namespace engine::detail
