#pragma once

#include "engine/content/object_ref.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"

#include <string>
#include <tuple>

namespace host {

/// Exchanges the loading screen's background and extra logo for pictures the scripts stored on
/// the device: the preference "currentLoadingBgKey" holds up to two file names joined by ";",
/// relative to the persistent data folder. Acts once, on its first frame.
class ChangeLodingBgAndTitle : public engine::Component {
public:
    REELHOST_OBJECT(ChangeLodingBgAndTitle, engine::Component)

    static constexpr std::string_view SaveKey = "currentLoadingBgKey";
    // The pictures are decoded into textures of this size.
    static constexpr int PictureSize = 2048;

    void OnStart() override;

    engine::ObjectRef<engine::Image> ImageBg, ImageLogo, ImageLogoExtra;

    static auto Fields() {
        return std::tuple{base::Field{"ImageBg", &ChangeLodingBgAndTitle::ImageBg},
                          base::Field{"ImageLogo", &ChangeLodingBgAndTitle::ImageLogo},
                          base::Field{"ImageLogoExtra", &ChangeLodingBgAndTitle::ImageLogoExtra}};
    }
};

}  // namespace host
