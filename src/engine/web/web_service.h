#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>

namespace engine {

namespace detail {
class ServiceCore;
struct TransportSettings;
}  // namespace detail

/// Runs web requests on one worker thread and completes them on the main thread.
///
/// The engine owns one instance rather than the process holding a global: its life then follows
/// the engine's, tests get a fresh one each, and the worker is joined at a known point instead
/// of during static destruction. Requests may outlive it; they then end as aborted.
///
/// Every transfer shares one connection pool, so keep-alive connections are reused. Transfers
/// verify TLS peers and host names, follow at most five redirects and only to http and https,
/// accept only http, https and file URLs, decode every content encoding the transport knows,
/// and end as a ConnectionError after 30 seconds without a byte.
///
/// All members are for the main thread.
class WebService {
public:
    WebService();
    /// Shuts down.
    ~WebService();
    WebService(const WebService&) = delete;
    WebService& operator=(const WebService&) = delete;

    /// Trusts the certificate authorities in a PEM file in addition to the system's store, for
    /// requests sent from now on. An empty path goes back to the system store alone.
    /// Throws IoError when the file cannot be read, FormatError when it holds no certificate.
    void SetExtraCaFile(const std::filesystem::path& path);

    /// Seconds without a byte after which a transfer is a ConnectionError (30 by default), for
    /// requests sent from now on. The transport measures speed over a window of a few seconds,
    /// so a transfer that stalls after some bytes ends that much later.
    void SetStallSeconds(long seconds);

    /// The rules requests sent now get: the stall limit, redirects and extra roots. For code that
    /// drives the transport itself, such as a download streamed into a file, so that it trusts
    /// and gives up exactly as this client does.
    detail::TransportSettings Transport() const;

    /// Delivers every transfer that finished since the last call, in finishing order: sets its
    /// result and runs its completion callback. A callback that throws is logged and the others
    /// still run. Called once a frame; does nothing when called from inside a callback.
    void Pump();

    /// Aborts every transfer in flight, as WebRequest::Abort does.
    void AbortAll();

    /// Aborts every transfer without running its callback and joins the worker. Requests sent
    /// afterwards end at once as a ConnectionError.
    void Shutdown();

    /// Requests sent and not yet delivered by Pump.
    std::size_t InFlightCount() const;

private:
    friend class WebRequest;
    std::shared_ptr<detail::ServiceCore> core;
};

}  // namespace engine
