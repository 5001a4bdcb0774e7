#pragma once

#include "engine/app/clock.h"
#include "engine/app/runtime.h"
#include "engine/device/platform.h"
#include "engine/scene/scene_object.h"
#include "host/foundation/log_capture.h"
#include "host/foundation/main_thread_dispatcher.h"
#include "support/service_stand_ins.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace testing_support {

/// An engine on a stepped clock with the main-thread dispatcher, the outside services' stand-ins
/// and a log capture. Service answers come from the services thread; Settle() lets them land.
class ServiceFixture : public ::testing::Test {
public:
    explicit ServiceFixture(base::Json behaviours = base::Json::object())
        : standIns(std::move(behaviours), Settings()) {
        engine::Platform::Install(&platform);
        engine::SceneObject::Create("GameRunTimeModule")->AddComponent<host::VelloMainThreadDispatcher>();
    }
    ~ServiceFixture() override { engine::Platform::Install(nullptr); }

    static base::Json Settings() {
        return {{"crash",
                 {{"iosAppId", "10a0b0c0d0"},
                  {"androidDebugAppId", "20a0b0c0d0"},
                  {"androidReleaseAppId", "30a0b0c0d0"}}},
                {"support", {{"domain", "help.example"}, {"appId", SupportAppId}}}};
    }
    static constexpr const char* SupportAppId = "sample_platform_0123456789abcdef0123456789abcdef";

    void Frame() {
        clock.Advance(1.0 / 60);
        runtime.Step();
    }
    /// Lets answers and the main thread's share of them run, a few rounds deep.
    void Settle(int rounds = 4) {
        for (int i = 0; i < rounds; ++i) {
            standIns.Context().Drain();
            Frame();
        }
    }
    /// The records of one service's event, in order.
    std::vector<base::Json> Records(std::string_view service, std::string_view event) const {
        std::vector<base::Json> found;
        for (auto& record : standIns.Records())
            if (record["service"] == service && record["event"] == event) found.push_back(record);
        return found;
    }

    TempFolder folder;
    engine::ManualClock clock;
    engine::Runtime runtime{clock};
    engine::Platform platform{engine::DeviceProfile{}, engine::AppPaths{.appData = folder.Path()}};
    LogCapture log;
    ServiceStandIns standIns;
};

}  // namespace testing_support
