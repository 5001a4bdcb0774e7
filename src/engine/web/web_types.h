#pragma once

#include <string>

namespace engine {

enum class WebMethod { Get, Post, Put, Head, Delete };

/// How a request ended. The numbers are the ones the scripts see.
enum class WebResult {
    InProgress = 0,
    /// The transfer completed and the server answered below 400.
    Success = 1,
    /// No usable answer arrived: resolving, connecting, TLS, a time-out, a stall, a missing file,
    /// or an abort.
    ConnectionError = 2,
    /// An answer arrived that we do not accept: status 400 or above, too many redirects, or a
    /// redirect leaving http and https.
    ProtocolError = 3,
    /// The answer arrived but its body could not be decoded or stored.
    DataProcessingError = 4,
};

/// Which time-out ended a request, if any. Total also covers the stall limit: a transfer that got
/// no byte for that long after connecting.
enum class WebTimeout { None, Connect, Total };

/// One response header as received; names keep the server's case.
struct WebHeader {
    std::string name;
    std::string value;

    friend bool operator==(const WebHeader&, const WebHeader&) = default;
};

}  // namespace engine
