/*
 * Reads the saved picture names, loads each from the persistent data folder and puts them on the
 * background and the extra logo. A failed background load keeps the old sprite and does not stop
 * the logo.
 */
#include "host/presentation/loading/loading_background.h"

#include "base/log.h"
#include "base/text.h"
#include "engine/device/platform.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "host/foundation/game_utility_graphics.h"

namespace host {

namespace {

engine::Sprite* LoadPicture(const std::string& name) {
    const auto path = (engine::Platform::Current().Paths().persistent / name).string();
    return GameUtilityGraphics::LoadImageByPath(path, ChangeLodingBgAndTitle::PictureSize,
                                                ChangeLodingBgAndTitle::PictureSize);
}

}  // namespace

void ChangeLodingBgAndTitle::OnStart() {
    const auto saved = engine::Platform::Current().GetPreferences().GetString(std::string(SaveKey), "");
    base::log::Info("SceneLoginLoader ChangeLoadingBg saveData is {}", saved);
    const auto parts = base::Split(saved, ';');
    // The first name is required: a value such as ";logo.png" ends here and leaves the logo
    // untouched as well.
    if (parts.empty() || parts[0].empty()) return;
    if (auto* background = ImageBg.Get()) {
        if (auto* sprite = LoadPicture(parts[0])) background->SetSprite(sprite);
    }
    auto* extra = ImageLogoExtra.Get();
    if (!extra) return;
    // Hidden first, so a missing second name or a failed load leaves no logo showing; it returns
    // only once its sprite is loaded.
    extra->Owner().SetActive(false);
    if (parts.size() < 2 || parts[1].empty()) return;
    auto* sprite = LoadPicture(parts[1]);
    if (!sprite) return;
    extra->Owner().SetActive(true);
    extra->SetSprite(sprite);
    // The native size comes from the sprite, so this must follow SetSprite.
    extra->SetNativeSize();
    engine::RectOf(extra->Owner()).SetLocalScale({0.8f, 0.8f, 0.8f});
}

}  // namespace host
