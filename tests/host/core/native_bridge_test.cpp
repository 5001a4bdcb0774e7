/*
 * Checks what VelloNativeManager does when the app leaves the foreground and comes back, and how
 * it restarts. A test calls Start, optionally changes a setting, and then uses Absence to go away
 * for a number of seconds. The time away decides the outcome: below 300 seconds the game resumes,
 * from 300 on it restarts, with exceptions for advertisements and the iPhone. The pause flag,
 * pause time and restart type are static and shared between the calls.
 */
#include "app_start_fixture.h"
#include "base/error.h"
#include "base/files.h"
#include "engine/device/java.h"
#include "host/core/scene_manager.h"
#include "host/foundation/data_utils.h"
#include "host/platform/services/advertisement_sdk.h"

#include <gtest/gtest.h>

using host::VelloNativeManager;
using host::Custom::EventBaseID;

namespace {

using NativeBridge = testing_support::AppStart;

}  // namespace

TEST_F(NativeBridge, AShortAbsenceResumesTheGame) {
    Start();
    // Just under the limit; the next test uses exactly 300, which already counts as long.
    Absence(299.9);
    EXPECT_EQ(Count(EventBaseID::APP_PAUSE), 1u);
    EXPECT_EQ(Count(EventBaseID::APP_RESUME), 1u);
    EXPECT_TRUE(kills.empty());
    EXPECT_FALSE(VelloNativeManager::OnPaused);
    EXPECT_EQ(VelloNativeManager::OnPauseTime, 0);
}

TEST_F(NativeBridge, ALongAbsenceRelaunchesTheProcess) {
    Start();
    host::DataUtils::SetSaveString("kept", "yes");
    Absence(300);
    EXPECT_EQ(Count(EventBaseID::APP_RESUME), 0u);
    ASSERT_EQ(kills, std::vector<bool>{true});
    // The preferences reached the disk before the process went.
    EXPECT_NE(base::ReadFileText(folder / "preferences.json").find("kept"), std::string::npos);
}

TEST_F(NativeBridge, ALongAbsenceRestartsInProcessWhenAsked) {
    Start();
    VelloNativeManager::RestartType = 1;
    // The restart creates a new object of the same name, so only a handle, which turns false when
    // its object is destroyed, can tell the old one is gone.
    const engine::Handle<engine::SceneObject> oldModule(engine::SceneObject::Find("GameRunTimeModule"));
    Absence(600);
    EXPECT_TRUE(kills.empty());
    // Login is the active scene before the restart too, so its name alone would end the loop at
    // once; the old module must be gone as well.
    for (int frame = 0; frame < 6 && (oldModule || runtime->ActiveScene().Name() != "Login"); ++frame)
        Frame();
    EXPECT_FALSE(oldModule);
    EXPECT_EQ(runtime->ActiveScene().Name(), "Login");
    EXPECT_NE(engine::SceneObject::Find("GameRunTimeModule"), nullptr);
    EXPECT_EQ(Count(EventBaseID::APP_RESUME), 0u);
}

TEST_F(NativeBridge, ReturningFromAnAdIsNotALongAbsence) {
    Start();
    auto& ads = host::AdvertisementSdk::Instance();
    ads.SetAdPlaying(true);
    Absence(600);
    EXPECT_TRUE(kills.empty());
    EXPECT_EQ(Count(EventBaseID::APP_RESUME), 1u);
    // The return clears the mark, so it excuses this absence and not the next one.
    EXPECT_FALSE(ads.isAdPlaying());
}

TEST_F(NativeBridge, RepeatedPausesKeepTheFirstAndAResumeWithoutPauseOnlyClearsTheFlag) {
    Start();
    VelloNativeManager::OnNativeFocus(false);
    const auto first = VelloNativeManager::OnPauseTime;
    EXPECT_GT(first, 0);
    // Ten seconds pass so that a second focus loss that overwrote the pause time would show as a
    // different value.
    clock.Advance(10);
    VelloNativeManager::OnNativeFocus(false);
    EXPECT_EQ(VelloNativeManager::OnPauseTime, first);
    EXPECT_EQ(Count(EventBaseID::APP_PAUSE), 1u);
    VelloNativeManager::OnNativeFocus(true);
    // No pause is pending here, so no second resume event is sent.
    VelloNativeManager::OnNativeFocus(true);
    EXPECT_EQ(Count(EventBaseID::APP_RESUME), 1u);
    EXPECT_FALSE(VelloNativeManager::OnPaused);
}

TEST_F(NativeBridge, OnAnIPhoneALongAbsenceOnlyCommitsThePreferences) {
    Start(engine::RuntimePlatform::IPhonePlayer);
    host::DataUtils::SetSaveString("kept", "yes");
    // 400 seconds is over the limit, yet here there is neither a kill, a scene restart nor a
    // resume event.
    Absence(400);
    EXPECT_TRUE(kills.empty());
    EXPECT_EQ(Count(EventBaseID::APP_RESUME), 0u);
    EXPECT_NE(base::ReadFileText(folder / "preferences.json").find("kept"), std::string::npos);
    EXPECT_EQ(runtime->ActiveScene().Name(), "Login");
}

TEST_F(NativeBridge, AFailedRelaunchIsLoggedAndTheAppGoesOn) {
    Start();
    // A Java call that throws on the way.
    platform->onProcessKilled = [](bool) { throw engine::JavaError("killProcess refused"); };
    // The exception stays inside RestartAndroid, which logs it; if it escaped, the test would fail
    // here.
    VelloNativeManager::RestartAndroid();
    EXPECT_TRUE(kills.empty());
    EXPECT_TRUE(Logged("RestartAndroid Error!, Exception: "));
}

TEST_F(NativeBridge, APlatformWithoutARestartPathIsAnError) {
    Start(engine::RuntimePlatform::LinuxPlayer);
    // Unlike a failed relaunch, an unsupported platform is reported to the caller by an exception.
    EXPECT_THROW(VelloNativeManager::RestartApp(), base::NotImplementedError);
    VelloNativeManager::Go2GoogleStore();  // nothing off Android
    EXPECT_FALSE(Logged("Go2GooglePlay Failed"));
}
