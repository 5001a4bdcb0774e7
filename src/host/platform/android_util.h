#pragma once

#include <cstdint>

namespace host {

/// Keyboard heights from the engine's Android player view. Failures of the Java calls reach the
/// caller as JavaError.
class AndroidUtil {
public:
    static constexpr const char* PlayerClass = "com.vello3d.player.VelloPlayer";
    static constexpr const char* CurrentActivity = "currentActivity";
    static constexpr const char* PlayerField = "mVelloPlayer";
    static constexpr const char* SoftInputDialog = "mSoftInputDialog";
    static constexpr const char* RectClass = "android.graphics.Rect";

    /// Screen height minus the visible display frame of the player's view.
    static std::int32_t AndroidGetKeyboardHeight();
    /// The same, plus the soft-input dialog's window height when asked; no dialog adds 0.
    static std::int32_t GetKeyBoardHeight(bool includeInputField);
};

}  // namespace host
