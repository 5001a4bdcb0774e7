#pragma once

#include "engine/web/request_setup.h"

#include <memory>

namespace engine::detail {

struct Transfer;

/// The worker thread, its multi handle and the two queues between it and the main thread.
/// Shared by a WebService and its requests, so that a request may outlive the service.
/// Every member function is for the main thread.
class ServiceCore {
public:
    explicit ServiceCore(TransportSettings settings);
    ~ServiceCore();
    ServiceCore(const ServiceCore&) = delete;
    ServiceCore& operator=(const ServiceCore&) = delete;

    void SetExtraRoots(std::shared_ptr<const TrustRoots> roots);
    void SetStallSeconds(long seconds);
    const TransportSettings& Settings() const;

    /// Builds the transport handle and hands the transfer to the worker. Throws ArgumentError
    /// for a request that cannot be built. After Shutdown the transfer ends as a ConnectionError.
    void Submit(const std::shared_ptr<Transfer>& transfer);

    /// Ends the transfer as aborted now; its completion runs in a later Pump.
    void Cancel(const std::shared_ptr<Transfer>& transfer);

    void Pump();
    void AbortAll();
    void Shutdown();

    /// Sent and not yet delivered by Pump.
    std::size_t InFlightCount() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace engine::detail
