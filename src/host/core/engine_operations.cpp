#include "host/core/engine_operations.h"

#include "base/error.h"
#include "engine/animation/animator.h"
#include "engine/effects/light.h"
#include "engine/effects/mesh_renderer.h"
#include "engine/effects/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font.h"
#include "engine/ui/camera_component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite_renderer.h"

namespace host {

void EngineOperations::SetTextMeshProText(engine::SceneObject* _TextObj, const std::string& _Text) {
    if (!_TextObj) return;
    if (auto* label = _TextObj->GetComponent<engine::Label>()) label->SetText(_Text);
}

std::optional<std::string> EngineOperations::GetTextMeshProText(engine::SceneObject* _TextObj) {
    if (!_TextObj) return std::nullopt;
    auto* label = _TextObj->GetComponent<engine::Label>();
    if (!label) return std::nullopt;
    return label->Text();
}

void EngineOperations::SetSpriteRenderSprite(engine::SpriteRenderer* _Render, engine::Sprite* _Sprite) {
    if (_Render) _Render->SetSprite(_Sprite);
}

void EngineOperations::SetSortingLayer(engine::Canvas* _Canvas, const std::string& _SortingLayerName) {
    if (_Canvas) _Canvas->SetSortingLayerName(_SortingLayerName);
}

std::shared_ptr<const engine::AnimatorController> EngineOperations::GetAnimator(engine::SceneObject* obj) {
    auto* animator = obj ? obj->GetComponent<engine::Animator>() : nullptr;
    return animator ? animator->Controller() : nullptr;
}

std::optional<std::vector<std::shared_ptr<engine::AnimationClip>>> EngineOperations::GetAnimatorClips(
    engine::SceneObject* obj) {
    auto* animator = obj ? obj->GetComponent<engine::Animator>() : nullptr;
    if (!animator || !animator->HasController()) return std::nullopt;
    return animator->Clips();
}

std::shared_ptr<engine::AnimationClip> EngineOperations::GetAnimatorRunClip(engine::SceneObject* obj) {
    const auto clips = GetAnimatorClips(obj);
    if (!clips) return nullptr;
    if (clips->empty()) throw base::ArgumentError("the animator's controller has no clips");
    return clips->front();
}

void EngineOperations::PlayAnimator(engine::Animator* _Animator, const std::string& stateName) {
    if (_Animator) _Animator->Play(stateName);
}

void EngineOperations::SetAnimatorSpeed(engine::Animator* _Animator, float speed) {
    if (_Animator) _Animator->speed = speed;
}

void EngineOperations::SetAnimatorInt(engine::Animator* _Animator, const std::string& name,
                                      std::int32_t value) {
    if (_Animator) _Animator->SetInteger(name, value);
}

void EngineOperations::SetAnimatorFloat(engine::Animator* _Animator, const std::string& name, float value) {
    if (_Animator) _Animator->SetFloat(name, value);
}

void EngineOperations::MaterialSetFloat(engine::Material* _Mtrl, const std::string& _Name, float _Value) {
    if (_Mtrl) _Mtrl->SetFloat(_Name, _Value);
}

// Shaders read every number as a float.
void EngineOperations::MaterialSetInt(engine::Material* _Mtrl, const std::string& _Name,
                                      std::int32_t _Value) {
    if (_Mtrl) _Mtrl->SetFloat(_Name, static_cast<float>(_Value));
}

void EngineOperations::MaterialSetColor(engine::Material* _Mtrl, const std::string& _Name,
                                        base::Color _Value) {
    if (_Mtrl) _Mtrl->SetColor(_Name, _Value);
}

void EngineOperations::MaterialSetTexture(engine::Material* _Mtrl, const std::string& _Name,
                                          engine::Texture2D* _Value) {
    if (_Mtrl) _Mtrl->SetTexture(_Name, _Value);
}

void EngineOperations::MaterialSetVector(engine::Material* _Mtrl, const std::string& _Name,
                                         base::Vector4 _Value) {
    if (_Mtrl) _Mtrl->SetVector(_Name, _Value);
}

void EngineOperations::MaterialSetFloatArray(engine::Material* _Mtrl, const std::string& _Name,
                                             const std::vector<float>& _Value) {
    if (_Mtrl) _Mtrl->SetFloatArray(_Name, _Value);
}

void EngineOperations::MaterialSetColorArray(engine::Material* _Mtrl, const std::string& _Name,
                                             const std::vector<base::Color>& _Value) {
    if (_Mtrl) _Mtrl->SetColorArray(_Name, _Value);
}

void EngineOperations::MaterialSetVectorArray(engine::Material* _Mtrl, const std::string& _Name,
                                              const std::vector<base::Vector4>& _Value) {
    if (_Mtrl) _Mtrl->SetVectorArray(_Name, _Value);
}

void EngineOperations::SetTargetTexture(engine::CameraComponent* _Camera,
                                        engine::RenderTexture* _RenderTexture) {
    if (_Camera) _Camera->SetTargetTexture(_RenderTexture);
}

void EngineOperations::SetTextFont(engine::Label* _Text) {
    // The game calls it to have the font's table ready; reading it is all that is asked.
    if (auto* font = _Text ? _Text->GetFont() : nullptr) static_cast<void>(font->CharacterTable());
}

void EngineOperations::SetLightCullingMask(engine::Light* light, std::int32_t mask) {
    if (light) light->cullingMask = mask;
}

void EngineOperations::SetMinMaxCurve(engine::ParticleSystem* _particleSystem,
                                      const engine::MinMaxCurve& curve) {
    if (_particleSystem) _particleSystem->SetStartRotation(curve);
}

std::optional<std::vector<engine::Material*>> EngineOperations::GetSkinMaterials(
    engine::MeshRenderer* _SkinnedMeshRenderer) {
    if (!_SkinnedMeshRenderer) return std::nullopt;
    return _SkinnedMeshRenderer->Materials();
}

void EngineOperations::SetCharacterInfoGlyphHeight(engine::CharacterInfo& _Info, std::int32_t value) {
    _Info.glyphHeight = value;
}

void EngineOperations::SetCharacterInfoGlyphWidth(engine::CharacterInfo& _Info, std::int32_t value) {
    _Info.glyphWidth = value;
}

void EngineOperations::SetCharacterInfoSize(engine::CharacterInfo& _Info, std::int32_t value) {
    _Info.size = value;
}

void EngineOperations::SetCharacterInfoAdvance(engine::CharacterInfo& _Info, std::int32_t value) {
    _Info.advance = value;
}

void EngineOperations::SetCharacterInfoVert(engine::CharacterInfo& _Info, float _x, float _y, float _width,
                                            float _height) {
    if (_x > -1000) _Info.vertX = _x;
    if (_y > -1000) _Info.vertY = _y;
    if (_width > -1000) _Info.vertWidth = _width;
    if (_height > -1000) _Info.vertHeight = _height;
}

void EngineOperations::SetCharacterInfoMinMax(engine::CharacterInfo& _Info, std::int32_t _minX,
                                              std::int32_t _minY, std::int32_t _maxX, std::int32_t _maxY) {
    if (_minX >= -999) _Info.minX = _minX;
    if (_minY >= -999) _Info.minY = _minY;
    if (_maxX >= -999) _Info.maxX = _maxX;
    if (_maxY >= -999) _Info.maxY = _maxY;
}

}  // namespace host
