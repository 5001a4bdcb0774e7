#pragma once

#include "engine/scene/scene_object.h"
#include "host/foundation/main_thread_dispatcher.h"
#include "script_fixture.h"
#include "support/service_stand_ins.h"

namespace testing_support {

/// A script environment whose outside services are the local stand-ins. They answer from their own
/// thread through the main-thread dispatcher, as the real services do.
struct ServiceScriptFixture : ScriptFixture {
    ServiceStandIns standIns;

    void SetUp() override {
        ScriptFixture::SetUp();
        engine::SceneObject::Create("GameRunTimeModule")->AddComponent<host::VelloMainThreadDispatcher>();
    }
    /// Lets the stand-ins answer and the dispatcher hand the answers on.
    void Settle() {
        for (int i = 0; i < 3; ++i) {
            standIns.Context().Drain();
            Frame();
        }
    }
};

}  // namespace testing_support
