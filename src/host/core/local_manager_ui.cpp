// The localisation operations that work on labels, images and templates.
#include "engine/content/instantiate.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "host/assets/asset_manager.h"
#include "host/core/local_manager.h"
#include "host/foundation/build_manager.h"

namespace host {
namespace {

/// The font file named for the current language (or "EN") under `member`, or nothing.
std::optional<std::string> FontName(const char* member) {
    // "EN" stands in only when the language has no entry at all. An entry that lacks `member`
    // gives nothing and is not retried under "EN".
    auto entry = LocalManager::LanguageFontCfgObj.find(LocalManager::CurLang);
    if (entry == LocalManager::LanguageFontCfgObj.end()) entry = LocalManager::LanguageFontCfgObj.find("EN");
    if (entry == LocalManager::LanguageFontCfgObj.end() || !entry->is_object()) return std::nullopt;
    const auto name = entry->find(member);
    if (name == entry->end() || !name->is_string()) return std::nullopt;
    return name->get<std::string>();
}

engine::Font* FontAt(const char* member, const char* ending, engine::Font* fallback) {
    if (BuildManager::ResMode == ResMode::Editor) return nullptr;
    const auto name = FontName(member);
    if (!name) return nullptr;
    const auto path = std::string(LocalManager::HotFontCfgPath) + *name + ending;
    // A table name of "-1" asks for the fallback: with ".ttf" the path ends in "/Default/-1.ttf",
    // which contains "-1". The test covers the whole path, so a font file with "-1" anywhere in
    // its name gets the fallback too.
    if (path.find("-1") != std::string::npos) return fallback;
    return AssetManager::GetAsset<engine::Font>(path);
}

}  // namespace

std::string LocalManager::GetText(const std::string& module, const std::string& key,
                                  engine::Label* textComponent) {
    const float scale = GetTextScale(module, key);
    // A scale of -1 means the table has none, so the size stays. The cast drops the fraction: 0.5
    // on size 25 gives 12.5, set as 12. The size is changed before the text lookup and stays
    // changed even when the text is not found.
    if (scale >= 0 && textComponent)
        textComponent->SetFontSize(static_cast<int>(scale * static_cast<float>(textComponent->FontSize())));
    return GetText(module, key);
}

engine::Font* LocalManager::GetDefaultFontLegacyAsset() {
    return engine::Font::BuiltIn();
}

engine::Font* LocalManager::GetLegacyFont() {
    return FontAt("Legacy", ".ttf", GetDefaultFontLegacyAsset());
}

// Rich-text font assets are font files here too; the name keeps its ".asset" ending in the tables.
engine::Font* LocalManager::GetTMPFont() {
    // The default is nullptr here, so a "-1" entry for rich text gives no font, where the legacy
    // lookup gives the built-in one.
    return FontAt("TMP", ".asset", GetDefaultTmpFontAsset());
}

void LocalManager::SetLegacyText(engine::Label* label, const std::string& text) {
    if (!label) return;
    label->SetFont(GetLegacyFont());
    label->SetText(text);
}

void LocalManager::SetTMPText(engine::Label* label, const std::string& text) {
    if (!label) return;
    // These four values have to be read before SetFont and written back after it; read later, they
    // would only save whatever the font change left on the label.
    const auto face = label->GetColor();
    const auto outline = label->OutlineColor();
    const auto outlineWidth = label->OutlineDistance();
    const auto dilate = label->FaceDilate();
    label->SetFont(GetTMPFont());
    label->SetText(text);
    label->SetColor(face);
    label->SetFaceDilate(dilate);
    label->SetOutlineColor(outline);
    label->SetOutlineDistance(outlineWidth);
}

void LocalManager::SetTextComponentOverflow(engine::Label* textComponent) {
    if (!textComponent) return;
    textComponent->SetHorizontalOverflow(engine::HorizontalOverflow::Overflow);
    textComponent->SetVerticalOverflow(engine::VerticalOverflow::Overflow);
}

// Both kinds of label are the same engine::Label here, so one implementation serves both.
void LocalManager::SetTMPComponentOverflow(engine::Label* tmpComponent) {
    SetTextComponentOverflow(tmpComponent);
}

void LocalManager::SetImage(engine::Image* image, const std::string& module, const std::string& key,
                            bool nativeSizeFlag) {
    auto* assets = AssetManager::Instance();
    if (!assets || !image) return;
    const auto path = GetImagePath(module, key);
    // Tested before SetSprite, so that a missing path or asset leaves the image with its present
    // sprite.
    if (!path || path->empty() || !assets->HasAsset(*path, engine::Sprite::StaticType())) return;
    image->SetSprite(
        engine::ObjectCast<engine::Sprite>(assets->GetAsset(*path, engine::Sprite::StaticType())));
    // Comes last, so that the size is set with the new sprite already in place.
    if (nativeSizeFlag) image->SetNativeSize();
}

engine::SceneObject* LocalManager::CreateGameObject(engine::Transform* parent, const std::string& module,
                                                    const std::string& key) {
    auto* assets = AssetManager::Instance();
    if (!assets) return nullptr;
    const auto path = GetPrefabPath(module, key);
    if (!path || path->empty()) return nullptr;
    auto* prefab =
        engine::ObjectCast<engine::SceneObject>(assets->GetAsset(*path, engine::SceneObject::StaticType()));
    if (!prefab) return nullptr;
    auto& instance = engine::Instantiate(*prefab, parent);
    // The prefab's own name and transform fields replace whatever Instantiate and the parenting
    // left on the instance.
    instance.SetName(prefab->Name());
    prefab->GetTransform().CopyFieldsTo(instance.GetTransform());
    return &instance;
}

}  // namespace host
