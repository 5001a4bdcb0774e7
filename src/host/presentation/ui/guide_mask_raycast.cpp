/*
 * Decides whether the mask takes a point: it does unless a registered rectangle or circle holds
 * it. Rectangles are tested in each target's local space through the camera, circles directly in
 * screen space, and one hit in either list settles the answer.
 */
#include "host/presentation/ui/guide_mask_raycast.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_point.h"

#include <algorithm>
#include <limits>

namespace host {

void GuideMaskRaycast::PushTarget(engine::SceneObject* target) {
    const engine::Handle<engine::SceneObject> handle(target);
    if (std::find(targetList.begin(), targetList.end(), handle) == targetList.end())
        targetList.push_back(handle);
}

void GuideMaskRaycast::RemoveAllTarget() {
    targetList.clear();
}

void GuideMaskRaycast::PushCircleInfo(engine::Vector4 info) {
    circleInfoList.push_back(info);
}

void GuideMaskRaycast::RemoveAllCircleInfo() {
    circleInfoList.clear();
}

bool GuideMaskRaycast::IsRaycastLocationValid(base::Vector2 screenPoint, engine::CameraComponent* camera) {
    return CheckRectTransform(screenPoint, camera) && CheckCircleInfo(screenPoint);
}

bool GuideMaskRaycast::CheckRectTransform(base::Vector2 screenPoint, engine::CameraComponent* camera) {
    // Runs backwards so that erasing a dead target shifts only entries already visited.
    for (auto i = targetList.size(); i-- > 0;) {
        auto* target = targetList[i].TryGet();
        if (!target) {
            targetList.erase(targetList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        auto* rect = target->GetComponent<engine::RectTransform>();
        // A target without a rectangle, or one the point cannot be mapped onto, makes no hole but
        // stays listed.
        if (!rect) continue;
        const auto local = engine::ScreenToLocal(*rect, screenPoint, camera);
        if (!local) continue;
        const auto box = rect->GetRect();
        if (local->x >= box.x && local->x <= box.x + box.width && local->y >= box.y &&
            local->y <= box.y + box.height)
            return false;
    }
    return true;
}

bool GuideMaskRaycast::CheckCircleInfo(base::Vector2 screenPoint) const {
    // The smallest positive float as tolerance: a point on the border counts as inside.
    constexpr float epsilon = std::numeric_limits<float>::denorm_min();
    for (auto i = circleInfoList.size(); i-- > 0;) {
        const auto& circle = circleInfoList[i];
        const float dx = screenPoint.x - circle.x, dy = screenPoint.y - circle.y;
        // Squares are compared, so no root is needed: centre (100, 100), radius 50 and point (130,
        // 140) give 900 + 1600 - 2500 = 0, which is inside.
        if (dx * dx + dy * dy - circle.z * circle.z <= epsilon) return false;
    }
    return true;
}

void GuideMaskRaycast::OnDestroy() {
    RemoveAllTarget();
    RemoveAllCircleInfo();
}

}  // namespace host
