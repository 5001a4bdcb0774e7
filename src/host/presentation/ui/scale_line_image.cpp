/*
 * Sweeps a mask texture across the image, waits, and starts over. An intervalTime of -1 leaves
 * OnUpdate idle and sets _UseAuto on the material instead.
 */
#include "host/presentation/ui/scale_line_image.h"

#include "engine/app/runtime.h"

namespace host {

namespace {
constexpr const char* Mask = "_MaskImage";
}

base::Vector2 OVScaleLineImage::StartOffset() const {
    return xOffset != 0 ? base::Vector2{xOffset, 0} : base::Vector2{0, yOffset};
}

void OVScaleLineImage::OnStart() {
    _selfMaterial = GetMaterial();
    if (auto* material = _selfMaterial.TryGet()) {
        material->SetFloat("_UseAuto", intervalTime == -1 ? 1.0f : 0.0f);
        material->SetFloat("_ScanlineSpeed", speed);
    }
    _offsetV2 = StartOffset();
}

void OVScaleLineImage::OnUpdate() {
    auto* material = _selfMaterial.TryGet();
    if (intervalTime == -1 || !material) return;
    const auto& runtime = engine::Runtime::Current();
    const auto now = static_cast<float>(runtime.GameTime());
    // Zero stands for not started: the first update starts the clock, so a positive interval is
    // waited out before the first sweep.
    if (lastRunTime == 0) lastRunTime = now;
    if (now - lastRunTime < intervalTime) return;

    // The mask runs from its start offset towards the opposite side.
    const float step = runtime.DeltaTime() * speed;
    if (xOffset != 0) _offsetV2.x += xOffset > 0 ? -step : step;
    if (yOffset != 0) _offsetV2.y += yOffset > 0 ? -step : step;
    material->SetTextureOffset(Mask, _offsetV2);
    // With xOffset 0.5 and speed 0.5 the mask goes from 0.5 to -1 in three seconds, then jumps
    // back and the wait begins again.
    if (_offsetV2.x >= 1 || _offsetV2.x <= -1 || _offsetV2.y >= 1 || _offsetV2.y <= -1) {
        if (xOffset != 0) _offsetV2 = {xOffset, 0};
        if (yOffset != 0) _offsetV2 = {0, yOffset};
        material->SetTextureOffset(Mask, _offsetV2);
        lastRunTime = now;
    }
}

}  // namespace host
