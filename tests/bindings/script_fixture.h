#pragma once

#include "bindings/bind_all.h"
#include "engine/app/runtime.h"
#include "engine/device/platform.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "host/foundation/build_manager.h"
#include "lua/environment.h"
#include "support/host_fixture.h"

#include <gtest/gtest.h>

namespace testing_support {

/// An engine, a platform in a temporary folder, and a script environment with every binding.
struct ScriptFixture : HostFixture {
    std::unique_ptr<lua::Environment> env;

    void SetUp() override {
        HostFixture::SetUp();
        host::BuildManager::GetInstance();
        env = std::make_unique<lua::Environment>();
        bindings::BindAll(*env);
    }
    void TearDown() override {
        env.reset();
        HostFixture::TearDown();
    }

    /// Runs a chunk and gives its first result as text ("nil" when none).
    std::string Run(std::string_view chunk) {
        auto results = env->DoString(chunk, "test");
        if (results.empty()) return "nil";
        results[0].Push(env->State());
        const char* text = luaL_tolstring(env->State(), -1, nullptr);
        std::string value = text ? text : "";
        lua_pop(env->State(), 2);
        return value;
    }
    /// The message of the error that the chunk raises, or "" when it raises none.
    std::string ErrorOf(std::string_view chunk) {
        try {
            env->DoString(chunk, "test");
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
    void Frame(double seconds = 1.0 / 60) {
        clock.Advance(seconds);
        runtime.Step();
    }
};

/// The same, with the UI installed and each frame drawn into a null back end of 800 × 600 that
/// keeps the last frame.
struct DrawnScriptFixture : ScriptFixture {
    engine::NullBackend* backend = new engine::NullBackend;
    engine::Renderer renderer{std::unique_ptr<engine::RenderBackend>(backend), 800, 600};

    void SetUp() override {
        ScriptFixture::SetUp();
        engine::UiSystem::Install(runtime);
        runtime.AddFrameHook(engine::FrameStage::Drawing, [this] { renderer.Render(); });
    }
};

}  // namespace testing_support
