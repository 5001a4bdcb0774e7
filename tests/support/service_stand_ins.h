#pragma once

#include "base/json.h"
#include "sdk/service_context.h"
#include "sdk/services.h"
#include "support/temp_folder.h"

#include <memory>
#include <vector>

namespace testing_support {

/// Installs the outside services' stand-ins for one test, recording into a temporary folder.
/// Answers come quickly (5 ms) so tests need not wait long; pass behaviours as the device file would.
class ServiceStandIns {
public:
    explicit ServiceStandIns(base::Json behaviours = base::Json::object(),
                             base::Json settings = base::Json::object())
        : context(sdk::ServiceContext::Options{.recordFile = folder / "services.jsonl",
                                               .behaviours = std::move(behaviours),
                                               .settings = std::move(settings),
                                               .answerDelay = std::chrono::milliseconds{5},
                                               .lateDelay = std::chrono::milliseconds{300}}) {
        sdk::ServiceContext::Install(&context);
        services = sdk::MakeStandIns(context, folder.Path());
        sdk::Services::Install(services.get());
    }
    ~ServiceStandIns() {
        context.Drain();
        sdk::Services::Install(nullptr);
        services.reset();
        sdk::ServiceContext::Install(nullptr);
    }

    sdk::ServiceContext& Context() { return context; }
    sdk::Services& Services() { return *services; }
    const TempFolder& Folder() const { return folder; }

    /// Every line recorded so far, parsed.
    std::vector<base::Json> Records() const;

private:
    TempFolder folder;
    sdk::ServiceContext context;
    std::unique_ptr<sdk::Services> services;
};

}  // namespace testing_support
