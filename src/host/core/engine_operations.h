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
    static void SetTextMeshProText(engine::SceneObject* _TextObj, const std::string& _Text);
    static std::optional<std::string> GetTextMeshProText(engine::SceneObject* _TextObj);
    static void SetSpriteRenderSprite(engine::SpriteRenderer* _Render, engine::Sprite* _Sprite);
    static void SetSortingLayer(engine::Canvas* _Canvas, const std::string& _SortingLayerName);

    static std::shared_ptr<const engine::AnimatorController> GetAnimator(engine::SceneObject* obj);
    static std::optional<std::vector<std::shared_ptr<engine::AnimationClip>>> GetAnimatorClips(
        engine::SceneObject* obj);
    /// The first clip; nothing without a controller, an error for a controller without clips.
    static std::shared_ptr<engine::AnimationClip> GetAnimatorRunClip(engine::SceneObject* obj);
    static void PlayAnimator(engine::Animator* _Animator, const std::string& stateName);
    static void SetAnimatorSpeed(engine::Animator* _Animator, float speed);
    static void SetAnimatorInt(engine::Animator* _Animator, const std::string& name, std::int32_t value);
    static void SetAnimatorFloat(engine::Animator* _Animator, const std::string& name, float value);

    static void MaterialSetFloat(engine::Material* _Mtrl, const std::string& _Name, float _Value);
    static void MaterialSetInt(engine::Material* _Mtrl, const std::string& _Name, std::int32_t _Value);
    static void MaterialSetColor(engine::Material* _Mtrl, const std::string& _Name, base::Color _Value);
    static void MaterialSetTexture(engine::Material* _Mtrl, const std::string& _Name,
                                   engine::Texture2D* _Value);

    static void MaterialSetVector(engine::Material* _Mtrl, const std::string& _Name, base::Vector4 _Value);
    static void MaterialSetFloatArray(engine::Material* _Mtrl, const std::string& _Name,
                                      const std::vector<float>& _Value);
    static void MaterialSetColorArray(engine::Material* _Mtrl, const std::string& _Name,
                                      const std::vector<base::Color>& _Value);
    static void MaterialSetVectorArray(engine::Material* _Mtrl, const std::string& _Name,
                                       const std::vector<base::Vector4>& _Value);

    /// The camera draws into the texture from the next frame on; nullptr draws to the screen again.
    static void SetTargetTexture(engine::CameraComponent* _Camera, engine::RenderTexture* _RenderTexture);
    /// Reads the character table of the text's font and changes nothing; without a text or a font
    /// it does nothing at all.
    static void SetTextFont(engine::Label* _Text);

    static void SetLightCullingMask(engine::Light* light, std::int32_t mask);
    /// Sets the start rotation to the constant `curve`.
    static void SetMinMaxCurve(engine::ParticleSystem* _particleSystem, const engine::MinMaxCurve& curve);
    /// The renderer's materials; nothing without a renderer.
    static std::optional<std::vector<engine::Material*>> GetSkinMaterials(
        engine::MeshRenderer* _SkinnedMeshRenderer);

    // The character-information setters change the value that the script passed.
    static void SetCharacterInfoGlyphHeight(engine::CharacterInfo& _Info, std::int32_t value);
    static void SetCharacterInfoGlyphWidth(engine::CharacterInfo& _Info, std::int32_t value);
    static void SetCharacterInfoSize(engine::CharacterInfo& _Info, std::int32_t value);
    static void SetCharacterInfoAdvance(engine::CharacterInfo& _Info, std::int32_t value);
    /// Each part is applied only when it is above -1000.
    static void SetCharacterInfoVert(engine::CharacterInfo& _Info, float _x, float _y, float _width,
                                     float _height);
    /// Each part is applied only when it is -999 or more.
    static void SetCharacterInfoMinMax(engine::CharacterInfo& _Info, std::int32_t _minX, std::int32_t _minY,
                                       std::int32_t _maxX, std::int32_t _maxY);
};

}  // namespace host
