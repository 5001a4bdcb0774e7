#include "host/platform/android_util.h"

#include "engine/device/java.h"
#include "engine/device/platform.h"

namespace host {
namespace {

using engine::JavaObject;
using engine::JavaValue;

std::shared_ptr<JavaObject> ObjectOf(const JavaValue& value, std::string_view what) {
    const auto* object = std::get_if<std::shared_ptr<JavaObject>>(&value);
    if (!object || !*object) throw engine::JavaError(std::string(what) + " is null");
    return *object;
}

std::shared_ptr<JavaObject> EnginePlayer() {
    const auto activity =
        ObjectOf(engine::FindJavaClass(AndroidUtil::PlayerClass)->Get(AndroidUtil::CurrentActivity),
                 AndroidUtil::CurrentActivity);
    return ObjectOf(activity->Get(AndroidUtil::PlayerField), AndroidUtil::PlayerField);
}

std::int32_t VisibleFrameGap(JavaObject& player) {
    const auto view = ObjectOf(player.Call("getView", {}), "getView");
    const auto rect = engine::NewJavaObject(AndroidUtil::RectClass, {});
    view->Call("getWindowVisibleDisplayFrame", {rect});
    const auto visible = engine::JavaAs<std::int32_t>(rect->Call("height", {}), "height");
    return engine::Platform::Current().Profile().screenHeight - visible;
}

}  // namespace

std::int32_t AndroidUtil::AndroidGetKeyboardHeight() {
    return VisibleFrameGap(*EnginePlayer());
}

std::int32_t AndroidUtil::GetKeyBoardHeight(bool includeInputField) {
    const auto player = EnginePlayer();
    auto height = VisibleFrameGap(*player);
    if (!includeInputField) return height;
    // Until the keyboard has been shown there is no dialog, and its field adds nothing.
    const auto dialog = player->Get(SoftInputDialog);
    const auto* object = std::get_if<std::shared_ptr<JavaObject>>(&dialog);
    if (!object || !*object) return height;
    const auto window = ObjectOf((*object)->Call("getWindow", {}), "getWindow");
    const auto decor = ObjectOf(window->Call("getDecorView", {}), "getDecorView");
    return height + engine::JavaAs<std::int32_t>(decor->Call("getHeight", {}), "getHeight");
}

}  // namespace host
