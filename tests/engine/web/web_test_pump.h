#pragma once

#include "engine/web/web_service.h"

#include <chrono>
#include <thread>

namespace testing_support {

/// Pumps the service, as frames would, until `done()` holds or about `seconds` have passed.
template <class Done>
bool PumpUntil(engine::WebService& service, Done done, double seconds = 5) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        service.Pump();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

/// Pumps until the request is done and its completion has been delivered.
inline bool PumpUntilDelivered(engine::WebService& service, double seconds = 5) {
    return PumpUntil(
        service, [&] { return service.InFlightCount() == 0; }, seconds);
}

}  // namespace testing_support
