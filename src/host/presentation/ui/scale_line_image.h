#pragma once

#include "engine/scene/handle.h"
#include "engine/ui/image.h"

namespace host {

/// An image whose material ("UI/ScanLine") sweeps a highlight mask across it. With an interval of
/// −1 the shader sweeps by itself; otherwise the image rests `intervalTime` seconds, then moves the
/// mask's offset from `xOffset` (or `yOffset`) across to the other side at `speed` texture units a
/// second, and rests again. The material is shared with every image that uses it.
class OVScaleLineImage : public engine::Image {
public:
    REELHOST_OBJECT(OVScaleLineImage, engine::Image)

    /// Seconds of rest between sweeps; −1 lets the shader animate by itself.
    float intervalTime = -1;
    /// Where a horizontal sweep starts; 0 for none.
    float xOffset = 0;
    /// Where a vertical sweep starts; 0 for none.
    float yOffset = 0;
    /// Texture units a second, also handed to the shader.
    float speed = -1;
    /// Game time when the current rest began; 0 before the first.
    float lastRunTime = 0;

    void OnStart() override;
    void OnUpdate() override;
    engine::PhaseMask Phases() const override { return engine::Wants(engine::Phase::Update); }

    static auto Fields() {
        return std::tuple_cat(Image::Fields(),
                              std::tuple{base::Field{"intervalTime", &OVScaleLineImage::intervalTime},
                                         base::Field{"xOffset", &OVScaleLineImage::xOffset},
                                         base::Field{"yOffset", &OVScaleLineImage::yOffset},
                                         base::Field{"speed", &OVScaleLineImage::speed}});
    }

private:
    base::Vector2 StartOffset() const;

    engine::Handle<engine::Material> _selfMaterial;
    base::Vector2 _offsetV2;
};

}  // namespace host
