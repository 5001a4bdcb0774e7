#include "sdk/stand_in/online_services.h"

#include "sdk/service_context.h"

#include <atomic>

namespace sdk {
namespace {

class OnlineServicesStandIn final : public OnlineServices {
public:
    explicit OnlineServicesStandIn(ServiceContext& context) : context(context) {}

    void Initialize(std::function<void()> done) override {
        auto expected = InitState::Uninitialized;
        if (!state.compare_exchange_strong(expected, InitState::Initializing)) {
            if (expected == InitState::Initialized && done) done();
            return;
        }
        context.Record("online", "initialize");
        context.Respond(
            "online",
            [this, done] {
                state = InitState::Initialized;
                if (done) done();
            },
            [this, done] {
                state = InitState::Uninitialized;
                if (done) done();
            });
    }

    InitState State() const override { return state; }

private:
    ServiceContext& context;
    std::atomic<InitState> state{InitState::Uninitialized};
};

}  // namespace

std::unique_ptr<OnlineServices> MakeOnlineServicesStandIn(ServiceContext& context) {
    return std::make_unique<OnlineServicesStandIn>(context);
}

}  // namespace sdk
