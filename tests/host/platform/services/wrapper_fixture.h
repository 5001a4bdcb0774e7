#pragma once

#include "base/files.h"
#include "engine/app/runtime.h"
#include "engine/device/platform.h"
#include "engine/scene/scene_object.h"
#include "host/core/component_types.h"
#include "host/core/event.h"
#include "host/core/event_manager.h"
#include "host/foundation/main_thread_dispatcher.h"
#include "sdk/service_context.h"
#include "sdk/services.h"
#include "support/system_popups.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

/// An engine with the dispatcher, a built-in product catalogue, and the outside services' stand-ins
/// over a data folder that survives Restart() (a new start of the app: fresh context and stand-ins).
struct WrapperFixture : ::testing::Test {
    TempFolder folder;
    engine::ManualClock clock;
    engine::Runtime runtime{clock};
    engine::DeviceProfile profile;
    std::unique_ptr<engine::Platform> platform;
    std::unique_ptr<sdk::ServiceContext> context;
    std::unique_ptr<sdk::Services> services;
    std::vector<std::shared_ptr<host::Custom::Event>> events;

    void SetUp() override {
        const auto builtin = folder / "Builtin";
        std::filesystem::create_directories(builtin / "Resources");
        host::RegisterComponentTypes();
        WriteSystemPopupTemplates(builtin);
        base::WriteFileAtomically(builtin / "Resources/ProductCatalog.json",
                                  R"({"products": [{"id": "coins", "storeSpecificId": "store.coins",
                                      "price": 0.99, "currency": "USD"},
                                     {"id": "gems", "price": 4.99, "currency": "USD"},
                                     {"id": "retired"}]})");
        platform = std::make_unique<engine::Platform>(
            profile,
            engine::AppPaths{.persistent = folder / "files", .builtin = builtin, .appData = folder / "data"});
        std::filesystem::create_directories(folder / "data");
        engine::Platform::Install(platform.get());
        engine::SceneObject::Create("GameRunTimeModule")->AddComponent<host::VelloMainThreadDispatcher>();
        host::Custom::CSEventManager::Instance().AddListener(host::Custom::EventAction(
            [this](const std::shared_ptr<host::Custom::Event>& e) { events.push_back(e); }));
    }
    void TearDown() override {
        StopServices();
        engine::Platform::Install(nullptr);
    }

    void StartServices(base::Json behaviours = base::Json::object()) {
        StopServices();
        context = std::make_unique<sdk::ServiceContext>(
            sdk::ServiceContext::Options{.recordFile = folder / "data/services.jsonl",
                                         .behaviours = std::move(behaviours),
                                         .settings = {{"login", {{"appId", "4728103956284017"}}}},
                                         .answerDelay = std::chrono::milliseconds{2},
                                         .lateDelay = std::chrono::milliseconds{100}});
        sdk::ServiceContext::Install(context.get());
        services = sdk::MakeStandIns(*context, folder / "data");
        sdk::Services::Install(services.get());
    }
    void StopServices() {
        if (!context) return;
        context->Drain();
        sdk::Services::Install(nullptr);
        services.reset();
        sdk::ServiceContext::Install(nullptr);
        context.reset();
    }

    void Frame(double seconds = 1.0 / 60) {
        clock.Advance(seconds);
        runtime.Step();
    }
    /// Lets the services give their prompt answers (not the late ones), then runs frames until the main
    /// thread has handled it all.
    void Settle() {
        for (int i = 0; i < 4; ++i) {
            context->Drain(std::chrono::milliseconds{20});
            Frame();
        }
    }
    std::vector<std::shared_ptr<host::Custom::Event>> EventsOf(int id) const {
        std::vector<std::shared_ptr<host::Custom::Event>> found;
        for (const auto& e : events)
            if (e->EventID == id) found.push_back(e);
        return found;
    }
    std::vector<base::Json> Records() const {
        std::vector<base::Json> records;
        std::ifstream file(folder / "data/services.jsonl");
        for (std::string line; std::getline(file, line);)
            if (!line.empty()) records.push_back(base::Json::parse(line));
        return records;
    }
};

}  // namespace testing_support
