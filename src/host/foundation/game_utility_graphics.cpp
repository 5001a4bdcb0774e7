#include "host/foundation/game_utility_graphics.h"

#include "base/files.h"
#include "base/log.h"
#include "engine/device/platform.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/object_table.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/event_system.h"

#include <cmath>
#include <filesystem>

namespace host {

std::optional<base::Bytes> GameUtilityGraphics::Texture2DEncodeToPNG(engine::Texture2D* tex2D) {
    if (!tex2D) return std::nullopt;
    try {
        return tex2D->EncodeToPng();
    } catch (const std::exception& e) {
        base::log::Error("GameUtility Texture2DEncodeToPNG Error! texture format: {}, Exception: {}",
                         "RGBA32", e.what());
        return std::nullopt;
    }
}

std::optional<base::Bytes> GameUtilityGraphics::Texture2DEncodeToJPG(engine::Texture2D* tex2D) {
    if (!tex2D) return std::nullopt;
    try {
        return tex2D->EncodeToJpg();
    } catch (const std::exception& e) {
        base::log::Error("GameUtility Texture2DEncodeToJPG Error! texture format: {}, Exception: {}",
                         "RGBA32", e.what());
        return std::nullopt;
    }
}

bool GameUtilityGraphics::LoadTexture2DImage(engine::Texture2D* tex2D,
                                             const std::optional<base::Bytes>& buffer, bool) {
    // Every texture keeps its pixels on the CPU here, so marking one unreadable changes nothing.
    if (!tex2D || !buffer) return false;
    return tex2D->LoadImage(*buffer);
}

engine::Sprite* GameUtilityGraphics::GetSpriteByTexture2D(engine::Texture2D* tex2D, engine::Rect rect,
                                                          base::Vector2 pivot) {
    if (!tex2D) return nullptr;
    try {
        return engine::ObjectTable::Create<engine::Sprite>(tex2D->Name(), *tex2D, rect, pivot);
    } catch (const std::exception& e) {
        base::log::Error("GameUtility GetSpriteByTexture2D Error! texture format: {}, Exception: {}",
                         "RGBA32", e.what());
        return nullptr;
    }
}

engine::Sprite* GameUtilityGraphics::LoadImageByPath(const std::string& path, std::int32_t width,
                                                     std::int32_t height) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return nullptr;
    const auto bytes = base::ReadFileBytes(path);
    auto* texture =
        engine::ObjectTable::Create<engine::Texture2D>(path, width > 0 ? width : 1, height > 0 ? height : 1);
    if (!texture->LoadImage(bytes)) {
        base::log::Error("GameUtility LoadImageByPath LoadImage Error: {}", path);
        return nullptr;
    }
    return GetSpriteByTexture2D(
        texture, {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())},
        {0.5f, 0.5f});
}

namespace {

bool RaycastIntoCache(base::Vector2 position) {
    if (!engine::EventSystem::Current()) return false;
    GameUtilityGraphics::uiRaycastResultCache = engine::UiSystem::Instance().Raycast(position);
    return true;
}

}  // namespace

void GameUtilityGraphics::RigBodyAddForce(engine::Rigidbody2D& body, base::Vector3 pos) {
    body.AddForce({pos.x, pos.y}, engine::ForceMode::Impulse);
}

std::optional<std::vector<engine::SceneObject*>> GameUtilityGraphics::RayCastAllUI(base::Vector3 pos) {
    if (!RaycastIntoCache({pos.x, pos.y})) return std::nullopt;
    std::vector<engine::SceneObject*> objects;
    objects.reserve(uiRaycastResultCache.size());
    for (const auto& hit : uiRaycastResultCache)
        if (auto* object = hit.object.TryGet()) objects.push_back(object);
    return objects;
}

bool GameUtilityGraphics::IsScreenPositionOverUI(base::Vector2 position) {
    return RaycastIntoCache(position) && !uiRaycastResultCache.empty();
}

std::int32_t GameUtilityGraphics::GetTouchState(base::Vector3& pos) {
    const auto& touches = engine::Input::Current().Touches();
    pos = {0, 0, 0};
    if (touches.size() != 1) return -1;
    const auto& touch = touches.front();
    if (touch.phase == engine::TouchPhase::Began) {
        pos = {touch.position.x, touch.position.y, 0};
        return 1;
    }
    if (touch.phase == engine::TouchPhase::Ended) {
        pos = {touch.position.x, touch.position.y, 0};
        return 2;
    }
    return -1;
}

float GameUtilityGraphics::MatchScale(float width, float height, base::Vector2 rootSize) {
    const float screenRatio = width / height;
    const float designRatio = rootSize.x / rootSize.y;
    if (std::fabs(screenRatio - designRatio) <= 0.02f) return width / rootSize.x;
    if (designRatio > screenRatio) return width / rootSize.x;
    return height / rootSize.y;
}

void GameUtilityGraphics::AutoMatchDeviceResolution(engine::Transform& uiRoot, base::Vector2 rootSize,
                                                    const base::Delegate<void()>& specialEvn) {
    const auto& profile = engine::Platform::Current().Profile();
    const float s = MatchScale(static_cast<float>(profile.screenWidth),
                               static_cast<float>(profile.screenHeight), rootSize);
    uiRoot.localScale = {s, s, 1};
    specialEvn.InvokeIfSet();
}

}  // namespace host
