#pragma once

#include "base/json.h"
#include "engine/app/clock.h"
#include "engine/app/runtime.h"
#include "engine/device/platform.h"
#include "engine/scene/scene_object.h"
#include "host/foundation/aes_tool.h"
#include "host/foundation/main_thread_dispatcher.h"
#include "host/platform/services/thinking_sdk.h"
#include "support/service_stand_ins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing_support {

inline base::Json SampleSettings() {
    return {{"ads", {{"rewardedUnit", "3f9a6c21d0b47e58"}, {"interstitialUnit", "b81e04c7a29d53f6"}}},
            {"analytics",
             {{"appId", "5d2e8b7f1a9c4e6b0d3f7a2c8e1b9d4f"}, {"serverUrl", "https://collect.example/"}}},
            {"attribution", {{"appToken", "k3x9q2m7w1zb"}, {"deferredDeepLink", "reel://invite/42"}}},
            {"video", {{"iosAppId", "1642087355"}, {"iosNetworkAppId", "7218830046152937473"}}}};
}

/// A running engine on a hand-stepped clock with the dispatcher and the analytics controller, over
/// the stand-ins with the sample's settings and the behaviours a test names.
class ServiceFixture {
public:
    explicit ServiceFixture(base::Json behaviours = base::Json::object())
        : standIns(std::move(behaviours), SampleSettings()) {
        engine::Platform::Install(&platform);
        host::AESTool::SetSettings("SamplePasswordAbc",
                                   "c2FtcGxlLXNhbHQtMTZieQ==", "c2FtcGxlLWl2LTE2Ynl0ZQ==");
        auto* root = engine::SceneObject::Create("GameRunTimeModule");
        root->AddComponent<host::VelloMainThreadDispatcher>();
        engine::SceneObject::Create("ThinkingSdk")->AddComponent<host::ThinkingSdk>();
    }

    ~ServiceFixture() { engine::Platform::Install(nullptr); }

    void Frame(double seconds = 0.125) {
        clock.Advance(seconds);
        runtime.Step();
    }
    /// Lets the services answer and the main thread take what they handed over, a few rounds deep.
    void Settle() {
        for (int round = 0; round < 4; ++round) {
            standIns.Context().Drain();
            Frame();
        }
    }
    /// Game-clock seconds in frames the engine does not clamp.
    void Pass(double seconds) {
        for (; seconds > 0; seconds -= 0.125) Frame(seconds < 0.125 ? seconds : 0.125);
    }

    /// The records of one service, optionally of one event.
    std::vector<base::Json> Records(const std::string& service, const std::string& event = "") const {
        std::vector<base::Json> found;
        for (auto& record : standIns.Records()) {
            if (record["service"] == service && (event.empty() || record["event"] == event))
                found.push_back(record);
        }
        return found;
    }

    ServiceStandIns standIns;
    engine::Platform platform{engine::DeviceProfile{},
                              engine::AppPaths{.data = standIns.Folder().Path(),
                                               .streaming = standIns.Folder().Path(),
                                               .persistent = standIns.Folder() / "files",
                                               .builtin = standIns.Folder() / "Builtin",
                                               .appData = standIns.Folder().Path()}};
    engine::ManualClock clock;
    engine::Runtime runtime{clock};
};

}  // namespace testing_support
