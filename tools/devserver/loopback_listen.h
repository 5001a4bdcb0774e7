#pragma once

#include "base/error.h"

#include <fmt/core.h>
#include <httplib.h>

namespace devserver {

/// Binds `server` to 127.0.0.1 at `wantedPort` (0: one the system picks) and gives the port.
/// Throws base::IoError when the port cannot be bound.
inline int BindLoopback(httplib::Server& server, int wantedPort) {
    int port = -1;
    if (wantedPort == 0)
        port = server.bind_to_any_port("127.0.0.1");
    else if (server.bind_to_port("127.0.0.1", wantedPort))
        port = wantedPort;
    if (port <= 0) throw base::IoError(fmt::format("cannot listen on 127.0.0.1 port {}", wantedPort));
    return port;
}

}  // namespace devserver
