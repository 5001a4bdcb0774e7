#pragma once

#include "base/delegate.h"

#include <cstdint>
#include <string>

namespace host {

/// Turns the app's trips to the background into pause and resume for the game, restarts the app
/// after a long absence (or when asked), opens the store page and shows the share sheet. Main
/// thread.
class VelloNativeManager {
public:
    using ShareCallback = base::Delegate<void(std::string result, std::string target)>;

    /// Real seconds since app start at which the app went to the background; 0 while no pause is
    /// recorded.
    static inline float OnPauseTime = 0;
    static inline bool OnPaused = false;
    /// How RestartApp restarts on Android: 0 relaunches the process, any other value restarts in
    /// process.
    static inline std::int32_t RestartType = 0;
    /// An absence at least this long ends in a restart.
    static constexpr float LongAbsenceSeconds = 300;

    /// From the engine's pause callback, with focus = not paused.
    static void OnNativeFocus(bool focus);
    /// Commits the preferences, then restarts as the platform and RestartType say. Throws
    /// NotImplemented on a platform without a restart path.
    static void RestartApp();
    /// Relaunches the app's process through the host app. A failure is logged; the app goes on.
    static void RestartAndroid();
    /// Opens the app's store page on Android.
    static void Go2GoogleStore();
    static void NativeShare(const std::string& url, const std::string& title, const std::string& desc,
                            const std::string& filePath, ShareCallback callBack);
};

}  // namespace host
