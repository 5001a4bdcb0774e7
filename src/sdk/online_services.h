#pragma once

#include <functional>

namespace sdk {

/// The engine's online-services core that purchasing needs initialised. Initialisation is
/// asynchronous; State() may be read from any thread.
/// Its stand-in behaves as the device file's "services" member says for "online".
class OnlineServices {
public:
    enum class InitState { Uninitialized, Initializing, Initialized };

    virtual ~OnlineServices() = default;

    /// Starts the initialisation unless it is running or done. `done` runs on the services thread
    /// once it ends, either way (a failure leaves the state Uninitialized); it never runs when the
    /// core stays silent. A call while initialised runs `done` at once.
    virtual void Initialize(std::function<void()> done) = 0;
    virtual InitState State() const = 0;
};

/// The state's name, as the start-up logs it.
constexpr const char* ToString(OnlineServices::InitState state) {
    switch (state) {
        case OnlineServices::InitState::Uninitialized:
            return "Uninitialized";
        case OnlineServices::InitState::Initializing:
            return "Initializing";
        case OnlineServices::InitState::Initialized:
            return "Initialized";
    }
    return "Uninitialized";
}

}  // namespace sdk
