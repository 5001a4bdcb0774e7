// The native bridge. It calls up into the core (the scripts' host, the event bus, the scene
// manager) from here, as the restart and the pause hooks need them.
#include "host/platform/vello_native_manager.h"

#include "base/error.h"
#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/device/java.h"
#include "engine/device/platform.h"
#include "host/core/event_manager.h"
#include "host/core/hotfixed_manager.h"
#include "host/core/scene_manager.h"
#include "host/foundation/data_utils.h"
#include "host/foundation/main_thread_dispatcher.h"
#include "host/platform/services/advertisement_sdk.h"
#include "host/presentation/audio/audio_manager.h"
#include "sdk/services.h"
#include "sdk/share_sheet.h"

#include <fmt/core.h>

namespace host {
namespace {

using engine::JavaObject;
using engine::RuntimePlatform;

RuntimePlatform CurrentPlatform() {
    return engine::Platform::Current().Profile().platform;
}

// The pause time and the time of return are both read through here, so their difference is in
// seconds of the same clock.
float RealNow() {
    return static_cast<float>(engine::Runtime::Current().RealTime());
}

// Throws both when the value holds something other than an object and when the object pointer is
// null, with `what` naming the step, as in "launch intent is null". The calls chained in
// RestartAndroid can therefore use each result directly.
std::shared_ptr<JavaObject> ObjectOf(const engine::JavaValue& value, std::string_view what) {
    const auto* object = std::get_if<std::shared_ptr<JavaObject>>(&value);
    if (!object || !*object) throw engine::JavaError(fmt::format("{} is null", what));
    return *object;
}

void PostEvent(std::int32_t id) {
    Custom::CSEventManager::Instance().SendEvent(Custom::Event::Create(id));
}

}  // namespace

// OnPauseTime above 0 marks a pause that is still to be answered. The first loss of focus records
// it and tells the music, the scripts' host and the event listeners; further losses change nothing
// more. The next gain of focus uses it up, by a restart or by a resume.
void VelloNativeManager::OnNativeFocus(bool focus) {
    OnPaused = !focus;
    base::log::Info("OnNativeFocus: {},PauseTime: {}", focus ? "True" : "False", OnPauseTime);
    if (!focus) {
        if (OnPauseTime > 0) return;  // the first pause time stands
        OnPauseTime = RealNow();
        AudioManager::PauseMusic();
        if (auto* host = HotfixedManager::Instance()) host->OnNativePause();
        PostEvent(Custom::EventBaseID::APP_PAUSE);
        return;
    }
    // Without a recorded pause there is nothing to undo, so no APP_RESUME is sent that lacks an
    // earlier APP_PAUSE.
    if (OnPauseTime <= 0) return;
    const float elapsed = RealNow() - OnPauseTime;
    // Cleared before the paths split, so that after a restart within the same process the next
    // pause is recorded afresh.
    OnPauseTime = 0;
    base::log::Info("OnNativeFocus a1 PauseTime: {}", elapsed);
    auto& ads = AdvertisementSdk::Instance();
    // The limit itself counts: paused at 100 and back at 400 gives 300 and a restart, back at 399
    // gives 299 and a resume. While an ad is playing, an absence of any length takes the resume
    // path. The restart path skips the resume steps below.
    if (elapsed >= LongAbsenceSeconds && !ads.isAdPlaying()) {
        RestartApp();
        return;
    }
    AudioManager::ResumeMusic();
    // Must come after the check above, which still needs to know whether an ad was playing during
    // the absence.
    ads.SetAdPlaying(false);
    // Keeps the order of the pause: music first, then the scripts' host if there is one, then the
    // event.
    if (auto* host = HotfixedManager::Instance()) host->OnNativeResume();
    PostEvent(Custom::EventBaseID::APP_RESUME);
}

void VelloNativeManager::RestartApp() {
    base::log::Info("VelloNativeManager RestartApp");
    // Done before the platform is looked at, because the Android relaunch kills this process and
    // leaves no later chance to save.
    DataUtils::SavePlayerPrefs();
    switch (CurrentPlatform()) {
        case RuntimePlatform::IPhonePlayer:
        case RuntimePlatform::OSXEditor:
        case RuntimePlatform::WindowsEditor:
            // On these platforms the call ends with the preferences saved and nothing restarted.
            return;
        case RuntimePlatform::Android:
            // Type 0 gets a new process. Any other type returns to the login scene in this one,
            // and does nothing when there is no scene manager.
            if (RestartType == 0) {
                RestartAndroid();
            } else if (auto* scenes = Custom::SceneManager::Instance()) {
                scenes->RestartToLoginScene();
            }
            return;
        default:
            throw base::NotImplementedError(
                fmt::format("RestartApp: no restart on {}", engine::ToString(CurrentPlatform())));
    }
}

void VelloNativeManager::RestartAndroid() {
    // Checked here as well because this method is public and can be called without going through
    // RestartApp.
    if (CurrentPlatform() != RuntimePlatform::Android) return;
    try {
        const auto activity =
            ObjectOf(engine::FindJavaClass("com.vello3d.player.VelloPlayer")->Get("currentActivity"),
                     "currentActivity");
        const auto packages = ObjectOf(activity->Call("getPackageManager", {}), "getPackageManager");
        const auto intent =
            ObjectOf(packages->Call("getLaunchIntentForPackage", {engine::Platform::Current().identifier}),
                     "launch intent");
        // A new task that clears the old one.
        intent->Call("setFlags", {std::int32_t{0x10008000}});
        activity->Call("startActivity", {intent});
        activity->Call("finish", {});
        const auto process = engine::FindJavaClass("android.os.Process");
        const auto pid = process->Call("myPid", {});
        // Has to be the last step: the new activity must be requested, and the old one finished,
        // while this process still runs.
        process->Call("killProcess", {pid});
    } catch (const std::exception& e) {
        base::log::Error("RestartAndroid Error!, Exception: {}", e.what());
    }
}

void VelloNativeManager::Go2GoogleStore() {
    if (CurrentPlatform() != RuntimePlatform::Android) return;
    try {
        // A failure is only logged, so the caller cannot tell whether the store page opened.
        engine::FindJavaClass("com.vello3d.player.PlatformClient")->Call("Go2GooglePlay", {});
    } catch (const std::exception& e) {
        base::log::Info("Go2GooglePlay Failed: {}", e.what());
    }
}

void VelloNativeManager::NativeShare(const std::string& url, const std::string& title,
                                     const std::string& desc, const std::string& filePath,
                                     ShareCallback callBack) {
    auto& sheet = *sdk::Services::Current().share;
    // Stays empty when the caller gave no callback, and the sheet is then passed an empty
    // function.
    std::function<void(std::string, std::string)> done;
    if (callBack) {
        // The sheet answers from the platform's side; the scripts hear it on the main thread.
        done = [callback = std::move(callBack)](std::string result, std::string target) {
            // The queued work runs after this lambda has returned, so it owns its strings by move
            // and holds its own copy of the callback.
            VelloMainThreadDispatcher::Enqueue(
                [callback, result = std::move(result), target = std::move(target)] {
                    callback.InvokeIfSet(result, target);
                });
        };
    }
    sheet.Share(url, title, desc, filePath, std::move(done));
}

}  // namespace host
