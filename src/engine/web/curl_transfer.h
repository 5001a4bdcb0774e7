#pragma once

#include "base/bytes.h"
#include "engine/web/request_setup.h"
#include "engine/web/transfer_outcome.h"
#include "engine/web/web_types.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::detail {

/// The body and headers of the final response, filled in as they arrive.
struct Reception {
    base::Bytes data;
    std::vector<WebHeader> headers;
};

/// Byte counts as the transport reports them. Totals are 0 while unknown.
struct Progress {
    std::atomic<std::int64_t> downloaded{0};
    std::atomic<std::int64_t> downloadTotal{0};
    /// Body bytes delivered so far, after decoding.
    std::atomic<std::int64_t> bodyBytes{0};
};

/// One transport handle set up for a request. Built on the main thread; from then on used by
/// the worker only, which also destroys it.
class CurlTransfer {
public:
    /// Throws ArgumentError for a request that cannot be built (a body on GET or HEAD, a raw
    /// body together with form fields).
    CurlTransfer(const RequestSetup& setup, const TransportSettings& settings, Reception& reception,
                 Progress& progress);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    /// The transport's easy handle.
    void* Handle() const;

    /// Reads what the transport knows about the finished transfer.
    TransportReport Report(int curlCode) const;

    /// The transport's handles and buffers; defined beside the transport calls.
    struct Handles;

private:
    std::unique_ptr<Handles> handles;
};

}  // namespace engine::detail
