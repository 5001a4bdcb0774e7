/*
 * Turns script requests into single guarded calls on engine objects. The text and animator getters
 * start from a scene object and look the component up on each call, while most setters take the
 * component itself. Absence is reported as nullopt or a null pointer, which keeps it apart from an
 * empty text or an empty list. The character-information setters take a reference, so they need no
 * null test, and two of them treat very low numbers as "leave this part alone".
 */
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

void EngineOperations::SetTextMeshProText(engine::SceneObject* textObj, const std::string& text) {
    if (!textObj) return;
    // An object without a Label is treated like a null object: the lookup gives null and the text
    // is dropped.
    if (auto* label = textObj->GetComponent<engine::Label>()) label->SetText(text);
}

// Nullopt stands for a missing object or a missing Label. A label that shows nothing gives an
// empty string, which is a real answer, so test the optional and not the text.
std::optional<std::string> EngineOperations::GetTextMeshProText(engine::SceneObject* textObj) {
    if (!textObj) return std::nullopt;
    auto* label = textObj->GetComponent<engine::Label>();
    if (!label) return std::nullopt;
    return label->Text();
}

void EngineOperations::SetSpriteRenderSprite(engine::SpriteRenderer* render, engine::Sprite* sprite) {
    // Only the renderer is tested; a null sprite is passed on to SetSprite.
    if (render) render->SetSprite(sprite);
}

void EngineOperations::SetSortingLayer(engine::Canvas* canvas, const std::string& sortingLayerName) {
    if (canvas) canvas->SetSortingLayerName(sortingLayerName);
}

std::shared_ptr<const engine::AnimatorController> EngineOperations::GetAnimator(engine::SceneObject* obj) {
    // The conditional keeps the lookup from running on a null object, so the single test that
    // follows covers both a missing object and a missing Animator.
    auto* animator = obj ? obj->GetComponent<engine::Animator>() : nullptr;
    return animator ? animator->Controller() : nullptr;
}

std::optional<std::vector<std::shared_ptr<engine::AnimationClip>>> EngineOperations::GetAnimatorClips(
    engine::SceneObject* obj) {
    auto* animator = obj ? obj->GetComponent<engine::Animator>() : nullptr;
    // A missing controller has to leave here as nullopt. GetAnimatorRunClip depends on the
    // difference: it answers null for nullopt but throws for an empty list.
    if (!animator || !animator->HasController()) return std::nullopt;
    return animator->Clips();
}

std::shared_ptr<engine::AnimationClip> EngineOperations::GetAnimatorRunClip(engine::SceneObject* obj) {
    const auto clips = GetAnimatorClips(obj);
    if (!clips) return nullptr;
    // Calling front() on an empty vector is undefined behaviour, so this case must leave before
    // the return.
    if (clips->empty()) throw base::ArgumentError("the animator's controller has no clips");
    // Position decides, not the clip's name or what is playing: for clips idle, run the answer is
    // idle.
    return clips->front();
}

void EngineOperations::PlayAnimator(engine::Animator* animator, const std::string& stateName) {
    if (animator) animator->Play(stateName);
}

void EngineOperations::SetAnimatorSpeed(engine::Animator* animator, float speed) {
    // The value goes straight into the field with no range check, so zero and negative speeds are
    // stored as given.
    if (animator) animator->speed = speed;
}

void EngineOperations::SetAnimatorInt(engine::Animator* animator, const std::string& name,
                                      std::int32_t value) {
    if (animator) animator->SetInteger(name, value);
}

void EngineOperations::SetAnimatorFloat(engine::Animator* animator, const std::string& name, float value) {
    if (animator) animator->SetFloat(name, value);
}

void EngineOperations::MaterialSetFloat(engine::Material* mtrl, const std::string& name, float value) {
    if (mtrl) mtrl->SetFloat(name, value);
}

// Shaders read every number as a float.
void EngineOperations::MaterialSetInt(engine::Material* mtrl, const std::string& name, std::int32_t value) {
    // A float holds each whole number exactly only up to 16777216; 16777217 would arrive as
    // 16777216.
    if (mtrl) mtrl->SetFloat(name, static_cast<float>(value));
}

void EngineOperations::MaterialSetColor(engine::Material* mtrl, const std::string& name, base::Color value) {
    if (mtrl) mtrl->SetColor(name, value);
}

void EngineOperations::MaterialSetTexture(engine::Material* mtrl, const std::string& name,
                                          engine::Texture2D* value) {
    // Only the material is tested; a null texture is passed on to SetTexture.
    if (mtrl) mtrl->SetTexture(name, value);
}

void EngineOperations::MaterialSetVector(engine::Material* mtrl, const std::string& name,
                                         base::Vector4 value) {
    if (mtrl) mtrl->SetVector(name, value);
}

void EngineOperations::MaterialSetFloatArray(engine::Material* mtrl, const std::string& name,
                                             const std::vector<float>& value) {
    if (mtrl) mtrl->SetFloatArray(name, value);
}

void EngineOperations::MaterialSetColorArray(engine::Material* mtrl, const std::string& name,
                                             const std::vector<base::Color>& value) {
    if (mtrl) mtrl->SetColorArray(name, value);
}

void EngineOperations::MaterialSetVectorArray(engine::Material* mtrl, const std::string& name,
                                              const std::vector<base::Vector4>& value) {
    if (mtrl) mtrl->SetVectorArray(name, value);
}

void EngineOperations::SetTargetTexture(engine::CameraComponent* camera,
                                        engine::RenderTexture* renderTexture) {
    // Do not add a test for renderTexture: null has to get through, as it is how a script returns
    // the camera to the screen.
    if (camera) camera->SetTargetTexture(renderTexture);
}

void EngineOperations::SetTextFont(engine::Label* text) {
    // The game calls it to have the font's table ready; reading it is all that is asked.
    if (auto* font = text ? text->GetFont() : nullptr) static_cast<void>(font->CharacterTable());
}

void EngineOperations::SetLightCullingMask(engine::Light* light, std::int32_t mask) {
    // The mask replaces the old one and is not merged with it: setting 1 and then 4 leaves 4, not
    // 5. To add a layer, the caller must pass the combined bits.
    if (light) light->cullingMask = mask;
}

void EngineOperations::SetMinMaxCurve(engine::ParticleSystem* _particleSystem,
                                      const engine::MinMaxCurve& curve) {
    if (_particleSystem) _particleSystem->SetStartRotation(curve);
}

std::optional<std::vector<engine::Material*>> EngineOperations::GetSkinMaterials(
    engine::MeshRenderer* skinnedMeshRenderer) {
    if (!skinnedMeshRenderer) return std::nullopt;
    // A renderer without materials gives an empty vector, not nullopt. The pointers are raw, so
    // keeping the vector keeps no material alive.
    return skinnedMeshRenderer->Materials();
}

void EngineOperations::SetCharacterInfoGlyphHeight(engine::CharacterInfo& info, std::int32_t value) {
    info.glyphHeight = value;
}

void EngineOperations::SetCharacterInfoGlyphWidth(engine::CharacterInfo& info, std::int32_t value) {
    info.glyphWidth = value;
}

void EngineOperations::SetCharacterInfoSize(engine::CharacterInfo& info, std::int32_t value) {
    info.size = value;
}

void EngineOperations::SetCharacterInfoAdvance(engine::CharacterInfo& info, std::int32_t value) {
    info.advance = value;
}

void EngineOperations::SetCharacterInfoVert(engine::CharacterInfo& info, float _x, float _y, float _width,
                                            float _height) {
    // The comparison is strict: -1000 keeps the old value, while -999.5 is written. NaN fails it
    // too and changes nothing. Passing 0, -1000, 20, -1000 sets vertX to 0 and vertWidth to 20 and
    // leaves vertY and vertHeight as they were.
    if (_x > -1000) info.vertX = _x;
    if (_y > -1000) info.vertY = _y;
    if (_width > -1000) info.vertWidth = _width;
    if (_height > -1000) info.vertHeight = _height;
}

void EngineOperations::SetCharacterInfoMinMax(engine::CharacterInfo& info, std::int32_t _minX,
                                              std::int32_t _minY, std::int32_t _maxX, std::int32_t _maxY) {
    // For whole numbers this is the same limit as above -1000, so -1000 means "keep" in both
    // setters. Passing -2, -1000, 14, -1000 changes minX and maxX only. The parts are independent;
    // no minimum is compared with its maximum.
    if (_minX >= -999) info.minX = _minX;
    if (_minY >= -999) info.minY = _minY;
    if (_maxX >= -999) info.maxX = _maxX;
    if (_maxY >= -999) info.maxY = _maxY;
}

}  // namespace host
