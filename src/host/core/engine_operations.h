#pragma once

#include "base/vector.h"
#include "engine/text/character_info.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
struct AnimationClip;
class Animator;
struct AnimatorController;
class CameraComponent;
class Canvas;
class Label;
class Light;
class Material;
class MeshRenderer;
class ParticleSystem;
class RenderTexture;
struct MinMaxCurve;
class SceneObject;
class Sprite;
class SpriteRenderer;
class Texture2D;
}  // namespace engine

namespace host {

/// The engine operations that the scripts call on the Lua host component. They hold no state; a
/// missing object (nullptr) makes a setter do nothing and a getter answer nothing.
struct EngineOperations {
    static void SetTextMeshProText(engine::SceneObject* textObj, const std::string& text);
    static std::optional<std::string> GetTextMeshProText(engine::SceneObject* textObj);
    static void SetSpriteRenderSprite(engine::SpriteRenderer* render, engine::Sprite* sprite);
    static void SetSortingLayer(engine::Canvas* canvas, const std::string& sortingLayerName);

    static std::shared_ptr<const engine::AnimatorController> GetAnimator(engine::SceneObject* obj);
    static std::optional<std::vector<std::shared_ptr<engine::AnimationClip>>> GetAnimatorClips(
        engine::SceneObject* obj);
    /// The first clip; nothing without a controller, an error for a controller without clips.
    static std::shared_ptr<engine::AnimationClip> GetAnimatorRunClip(engine::SceneObject* obj);
    static void PlayAnimator(engine::Animator* animator, const std::string& stateName);
    static void SetAnimatorSpeed(engine::Animator* animator, float speed);
    static void SetAnimatorInt(engine::Animator* animator, const std::string& name, std::int32_t value);
    static void SetAnimatorFloat(engine::Animator* animator, const std::string& name, float value);

    static void MaterialSetFloat(engine::Material* mtrl, const std::string& name, float value);
    static void MaterialSetInt(engine::Material* mtrl, const std::string& name, std::int32_t value);
    static void MaterialSetColor(engine::Material* mtrl, const std::string& name, base::Color value);
    static void MaterialSetTexture(engine::Material* mtrl, const std::string& name, engine::Texture2D* value);

    static void MaterialSetVector(engine::Material* mtrl, const std::string& name, base::Vector4 value);
    static void MaterialSetFloatArray(engine::Material* mtrl, const std::string& name,
                                      const std::vector<float>& value);
    static void MaterialSetColorArray(engine::Material* mtrl, const std::string& name,
                                      const std::vector<base::Color>& value);
    static void MaterialSetVectorArray(engine::Material* mtrl, const std::string& name,
                                       const std::vector<base::Vector4>& value);

    /// The camera draws into the texture from the next frame on; nullptr draws to the screen again.
    static void SetTargetTexture(engine::CameraComponent* camera, engine::RenderTexture* renderTexture);
    /// Reads the character table of the text's font and changes nothing; without a text or a font
    /// it does nothing at all.
    static void SetTextFont(engine::Label* text);

    static void SetLightCullingMask(engine::Light* light, std::int32_t mask);
    /// Sets the start rotation to the constant `curve`.
    static void SetMinMaxCurve(engine::ParticleSystem* _particleSystem, const engine::MinMaxCurve& curve);
    /// The renderer's materials; nothing without a renderer.
    static std::optional<std::vector<engine::Material*>> GetSkinMaterials(
        engine::MeshRenderer* skinnedMeshRenderer);

    // The character-information setters change the value that the script passed.
    static void SetCharacterInfoGlyphHeight(engine::CharacterInfo& info, std::int32_t value);
    static void SetCharacterInfoGlyphWidth(engine::CharacterInfo& info, std::int32_t value);
    static void SetCharacterInfoSize(engine::CharacterInfo& info, std::int32_t value);
    static void SetCharacterInfoAdvance(engine::CharacterInfo& info, std::int32_t value);
    /// Each part is applied only when it is above -1000.
    static void SetCharacterInfoVert(engine::CharacterInfo& info, float _x, float _y, float _width,
                                     float _height);
    /// Each part is applied only when it is -999 or more.
    static void SetCharacterInfoMinMax(engine::CharacterInfo& info, std::int32_t _minX, std::int32_t _minY,
                                       std::int32_t _maxX, std::int32_t _maxY);
};

}  // namespace host
