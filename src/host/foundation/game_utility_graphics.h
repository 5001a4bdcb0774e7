#pragma once

#include "base/bytes.h"
#include "base/delegate.h"
#include "base/vector.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_system.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Rigidbody2D;
class SceneObject;
class Texture2D;
class Transform;
}  // namespace engine

namespace host {

/// The helpers of GameUtility that work on textures, sprites, touches, UI raycasts, 2D bodies and
/// the UI root's scale. Main thread only.
class GameUtilityGraphics {
public:
    /// The hits of the latest UI raycast: one list for the process, filled anew by each raycast.
    static inline std::vector<engine::UiHit> uiRaycastResultCache;

    static std::optional<base::Bytes> Texture2DEncodeToPNG(engine::Texture2D* tex2D);
    static std::optional<base::Bytes> Texture2DEncodeToJPG(engine::Texture2D* tex2D);
    /// Decodes PNG or JPEG bytes into the texture, which takes the image's size.
    static bool LoadTexture2DImage(engine::Texture2D* tex2D, const std::optional<base::Bytes>& buffer,
                                   bool markNoReadable);
    static engine::Sprite* GetSpriteByTexture2D(engine::Texture2D* tex2D, engine::Rect rect,
                                                base::Vector2 pivot);
    static engine::Sprite* LoadImageByPath(const std::string& path, std::int32_t width, std::int32_t height);

    /// The objects under the screen point (x, y) that a UI raycaster lets a pointer hit, topmost
    /// first; nothing when there is no current event system.
    static std::optional<std::vector<engine::SceneObject*>> RayCastAllUI(base::Vector3 pos);
    /// Whether that raycast hits anything; false when there is no current event system.
    static bool IsScreenPositionOverUI(base::Vector2 position);
    /// Gives the body the push (pos.x, pos.y) at once, as an impulse.
    static void RigBodyAddForce(engine::Rigidbody2D& body, base::Vector3 pos);

    /// 1 with the position for one touch that began, 2 for one that ended, else -1 at (0, 0).
    static std::int32_t GetTouchState(base::Vector3& pos);

    /// Scales a UI root designed for `rootSize` to fit the screen: full width on narrow screens,
    /// full height on wide ones.
    static void AutoMatchDeviceResolution(engine::Transform& uiRoot, base::Vector2 rootSize,
                                          const base::Delegate<void()>& specialEvn);
    /// The scale that rule gives for a screen of width × height.
    static float MatchScale(float width, float height, base::Vector2 rootSize);
};

}  // namespace host
