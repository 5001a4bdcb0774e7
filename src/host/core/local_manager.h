#pragma once

#include "base/json.h"

#include <optional>
#include <string>

namespace engine {
class AssetBundle;
class Font;
class Image;
class Label;
class SceneObject;
class Transform;
}  // namespace engine

namespace host {

/// The player-visible texts: JSON tables in the bundle "default_datas" with a column per
/// language, looked up by module and key, and the language choice, kept in "LanguageType".
/// Lookups never raise: a missing module gives "NoConfig", a missing key or language "", each
/// with an error line.
class LocalManager {
public:
    static constexpr std::string_view HotFontCfgPath = "Assets/HotAssets/HotRes/Default/";
    static constexpr std::string_view LanguageFolder = "Assets/HotAssets/HotRes/Default/Datas/Language/";

    /// The tables as last loaded; replace them through ReloadData, which keeps the lookup index.
    static inline base::Json LocalDataObj = base::Json::object();
    static inline base::Json LocalScaleDataObj = base::Json::object();
    static inline base::Json LocalImageDataObj = base::Json::object();
    static inline base::Json LocalPrefabDataObj = base::Json::object();
    static inline base::Json LanguageFontCfgObj = base::Json::object();
    static inline base::Json AIHelpLanguageCfgObj = base::Json::object();
    static inline std::string CurLang;

    /// Loads "default_fonts" and "default_datas", picks the language and reads the tables.
    static void Init();
    /// Re-reads every table the bundle holds; a reloaded text table sends the language event.
    static void ReloadData(engine::AssetBundle* bundle);
    static void SetLangType(const std::string& langType);
    static void SaveLangType(const std::string& langType);

    static std::string GetText(const std::string& module, const std::string& key);
    static std::string GetText(const std::string& module, const std::string& key, const std::string& lang);
    /// The key's text scale (percent / 100), or -1.
    static float GetTextScale(const std::string& module, const std::string& key);
    static float GetTextScale(const std::string& module, const std::string& key, const std::string& lang);

    /// Applies the key's text scale to the label's current font size (so repeated calls compound),
    /// then gives the text in the current language.
    static std::string GetText(const std::string& module, const std::string& key,
                               engine::Label* textComponent);
    /// Sets the text together with the current language's font; a rich label keeps its face and
    /// outline colours across the font change.
    static void SetLegacyText(engine::Label* label, const std::string& text);
    static void SetTMPText(engine::Label* label, const std::string& text);
    /// Fonts for the current language; nothing in the editor resource mode. The label's built-in
    /// font draws where a lookup gives nothing.
    static engine::Font* GetLegacyFont();
    static engine::Font* GetTMPFont();
    static engine::Font* GetDefaultFontLegacyAsset();
    static engine::Font* GetDefaultTmpFontAsset() { return nullptr; }
    static void SetTextComponentOverflow(engine::Label* textComponent);
    static void SetTMPComponentOverflow(engine::Label* tmpComponent);
    static void SetImage(engine::Image* image, const std::string& module, const std::string& key,
                         bool nativeSizeFlag);
    static engine::SceneObject* CreateGameObject(engine::Transform* parent, const std::string& module,
                                                 const std::string& key);

    static std::optional<std::string> GetImagePath(const std::string& module, const std::string& key);
    static std::optional<std::string> GetPrefabPath(const std::string& module, const std::string& key);
    static std::string GetAIHelpLanguageName();

    /// Text comparisons here are ordinal, so no culture needs switching for "i" and "I".
    static void CheckSetCultureInfo() {}
    static std::string GetDeviceLanguageName(engine::AssetBundle* bundle);
    static void ReloadFontResource(engine::AssetBundle* bundle);
    static std::optional<std::string> GetPathByData(const base::Json& dataObj, const std::string& moduleKey,
                                                    const std::string& key);
};

}  // namespace host
