#pragma once

#include "engine/device/device_profile.h"
#include "engine/device/preferences.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {

/// Where the app's files are, as the player lays them out.
struct AppPaths {
    /// The app's own data folder (in an editor, the game's Assets folder).
    std::filesystem::path data;
    /// Read-only content shipped inside the package.
    std::filesystem::path streaming;
    /// The writable per-app folder that survives restarts.
    std::filesystem::path persistent;
    /// Built-in scenes and resources of the package.
    std::filesystem::path builtin;
    /// Where the player keeps the preferences, the key store and service records.
    std::filesystem::path appData;
};

/// The device and the app as the engine sees them: profile, paths, preferences. The player makes
/// one and installs it; everything else reaches it through `Platform::Current()`.
class Platform {
public:
    Platform(DeviceProfile profile, AppPaths paths);

    static Platform& Current();
    static bool Exists();
    /// Makes `platform` the current one (nullptr removes it).
    static void Install(Platform* platform);

    const DeviceProfile& Profile() const { return profile; }
    DeviceProfile& MutableProfile() { return profile; }
    const AppPaths& Paths() const { return paths; }
    Preferences& GetPreferences() { return *preferences; }

    std::string appVersion = "1.0.83";
    std::int32_t appVersionCode = 83;
    std::string identifier = "com.reelhost.sample";
    bool fullScreen = false;
    float sleepTimeout = -2;  // the engine's "system setting"
    bool multiTouch = false;
    /// The engine's quality level (0 lowest); the host picks it from the memory size.
    int qualityLevel = 0;
    /// Whether the last quality change applied the expensive changes too (anti-aliasing and such).
    bool qualityExpensiveChanges = false;

    /// How the app's process ends when the host app kills it: `relaunch` is true when an activity
    /// of the app's own package was started first (a restart). The player replaces its process;
    /// without a handler the process exits at once, as a killed app does.
    std::function<void(bool relaunch)> onProcessKilled;
    /// Set when the host app started the launch activity of its own package.
    bool launchActivityStarted = false;

private:
    DeviceProfile profile;
    AppPaths paths;
    std::unique_ptr<Preferences> preferences;
};

}  // namespace engine
