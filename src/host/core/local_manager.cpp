/*
 * Loads the language tables from a bundle, settles the player's language and answers lookups by
 * module and key. Init sets CurLang first and then calls ReloadData, which swaps in the tables
 * that parsed and sends the language event once new texts are in place. Text lookups go through an
 * index of row pointers tied to a generation counter, while scales, images and prefabs scan their
 * sheet row by row. The tables are static and nothing here locks them, so loading and lookups
 * belong on one thread.
 */
#include "host/core/local_manager.h"

#include "base/log.h"
#include "base/record_json.h"
#include "engine/content/asset_bundle.h"
#include "engine/content/text_asset.h"
#include "host/assets/asset_manager.h"
#include "host/core/event.h"
#include "host/core/event_manager.h"
#include "host/foundation/data_utils.h"
#include "host/platform/platform_manager.h"

#include <fmt/core.h>

#include <map>
#include <vector>

namespace host {
namespace {

constexpr std::string_view LanguageKey = "LanguageType";

/// A table of the bundle, parsed; nothing when the bundle lacks it. A damaged table is logged and
/// counts as absent, so the previous table stays in use.
std::optional<base::Json> Table(engine::AssetBundle* bundle, std::string_view file) {
    if (!bundle) return std::nullopt;
    const auto path = std::string(LocalManager::LanguageFolder) + std::string(file);
    auto* asset = bundle->LoadAsset<engine::TextAsset>(path);
    if (!asset) return std::nullopt;
    try {
        auto json = base::ParseJson(asset->Text(), path);
        if (json.is_object()) return json;
        base::log::Error("{} is not a JSON object", path);
    } catch (const std::exception& e) {
        base::log::Error("{}", e.what());
    }
    return std::nullopt;
}

// Gives a pointer into `table`, good only until that table is replaced. A sheet that is missing or
// is not an array gives nullptr.
const base::Json* Sheet(const base::Json& table, const std::string& name) {
    if (!table.is_object()) return nullptr;
    const auto found = table.find(name);
    return found != table.end() && found->is_array() ? &*found : nullptr;
}

bool KeyIs(const base::Json& row, const std::string& key) {
    if (!row.is_object()) return false;
    const auto found = row.find("key");
    return found != row.end() && found->is_string() && found->get_ref<const std::string&>() == key;
}

/// Rows of each sheet of the text table by key, in table order, so that a lookup costs the same
/// in a sheet of ten thousand rows as in one of a hundred. Rebuilt whenever the table is replaced.
struct TextIndex {
    // Borrowed, like the row pointers in `sheets`: they point into the table and dangle once it is
    // replaced.
    const base::Json* table = nullptr;
    std::uint64_t generation = 0;
    std::map<std::string, std::map<std::string, std::vector<const base::Json*>, std::less<>>, std::less<>>
        sheets;
};

// Counts the replacements of the text table. LocalDataObj keeps its address when new content is
// moved in, so the address alone would not show RowsFor that its row pointers are stale.
std::uint64_t& TextGeneration() {
    static std::uint64_t generation = 0;
    return generation;
}

// There are three answers: nullptr when the sheet is missing, an empty list when only the key is
// missing, otherwise the key's rows in table order. GetText turns the first into "NoConfig" and
// the second into "".
const std::vector<const base::Json*>* RowsFor(const base::Json& table, const std::string& sheet,
                                              const std::string& key) {
    static TextIndex index;
    if (index.table != &table || index.generation != TextGeneration()) {
        index = TextIndex{&table, TextGeneration(), {}};
        for (const auto& [name, rows] : table.items()) {
            if (!rows.is_array()) continue;
            // Made before the rows are read, so that a sheet without usable rows is still known
            // and not taken for a missing module.
            auto& keys = index.sheets[name];
            for (const auto& row : rows) {
                if (!row.is_object()) continue;
                const auto found = row.find("key");
                if (found != row.end() && found->is_string()) keys[found->get<std::string>()].push_back(&row);
            }
        }
    }
    static const std::vector<const base::Json*> none;
    const auto found = index.sheets.find(sheet);
    if (found == index.sheets.end()) return nullptr;
    const auto rows = found->second.find(key);
    return rows == found->second.end() ? &none : &rows->second;
}

// A string comes back without JSON quotes; other values are written as JSON, so the number 5
// becomes "5".
std::string AsText(const base::Json& value) {
    return value.is_string() ? value.get<std::string>() : base::DumpJson(value);
}

}  // namespace

void LocalManager::Init() {
    CheckSetCultureInfo();
    auto* assets = AssetManager::Instance();
    if (assets) assets->LoadBundleSync("default_fonts", true);
    engine::AssetBundle* datas = assets ? assets->LoadBundleSync("default_datas", true) : nullptr;
    // A saved choice wins over the device language. CurLang has to be set before ReloadData, whose
    // event makes listeners look up their texts in it.
    if (DataUtils::HasData(std::string(LanguageKey))) {
        CurLang = DataUtils::ReadString(std::string(LanguageKey));
    } else {
        CurLang = GetDeviceLanguageName(datas);
        SaveLangType(CurLang);
    }
    ReloadData(datas);
}

std::string LocalManager::GetDeviceLanguageName(engine::AssetBundle* bundle) {
    auto language = PlatformManager::GetLanguage();
    // Keeps the part before the first dash: "pt-BR" is looked up as "pt", "zh-Hans-CN" as "zh".
    if (const auto dash = language.find('-'); dash != std::string::npos) language = language.substr(0, dash);
    const auto map = Table(bundle, "DeviceLanguageTypeMap.json");
    if (!map) return "EN";
    const auto found = map->find(language);
    return found != map->end() && found->is_string() ? found->get<std::string>() : "EN";
}

void LocalManager::ReloadFontResource(engine::AssetBundle* bundle) {
    if (auto fonts = Table(bundle, "LanguageFontCfg.json")) LanguageFontCfgObj = std::move(*fonts);
}

void LocalManager::ReloadData(engine::AssetBundle* bundle) {
    ReloadFontResource(bundle);
    auto texts = Table(bundle, "OntologyCfg.json");
    if (auto scales = Table(bundle, "OntologyScaleCfg.json")) LocalScaleDataObj = std::move(*scales);
    if (auto images = Table(bundle, "OntologyImageCfg.json")) LocalImageDataObj = std::move(*images);
    if (auto prefabs = Table(bundle, "OntologyPrefabCfg.json")) LocalPrefabDataObj = std::move(*prefabs);
    if (auto support = Table(bundle, "AIHelpLanguageTypeMap.json"))
        AIHelpLanguageCfgObj = std::move(*support);
    // Without a usable text table the old texts and their index stay and no event is sent,
    // although the other tables may already be new.
    if (!texts) return;
    LocalDataObj = std::move(*texts);
    // Must come after the move and before the event: a listener that calls GetText during the send
    // would otherwise follow pointers into the old rows.
    ++TextGeneration();
    Custom::CSEventManager::Instance().SendEvent(
        Custom::Event::Create(Custom::EventBaseID::LOCAL_CHANGE_LANG));
}

// Lookups read CurLang, so the change counts from the next one. No event is sent here; ReloadData
// does that.
void LocalManager::SetLangType(const std::string& langType) {
    CurLang = langType.empty() ? "EN" : langType;
    SaveLangType(CurLang);
}

void LocalManager::SaveLangType(const std::string& langType) {
    if (!langType.empty()) DataUtils::SetSaveString(std::string(LanguageKey), langType);
}

std::string LocalManager::GetText(const std::string& module, const std::string& key) {
    return GetText(module, key, CurLang);
}

std::string LocalManager::GetText(const std::string& module, const std::string& key,
                                  const std::string& lang) {
    const auto sheet = "Sheet_OntologyCfg_" + module;
    const auto* rows = Sheet(LocalDataObj, sheet) ? RowsFor(LocalDataObj, sheet, key) : nullptr;
    if (!rows) {
        base::log::Error("多语言错误，配置表中不包含模块：{}", module);
        return "NoConfig";
    }
    // The first row that has the language's column wins, even if its text is empty. When a key is
    // repeated, a row without the column is logged and the next one is tried.
    for (const auto* row : *rows) {
        const auto found = row->find(lang);
        if (found != row->end()) return AsText(*found);
        base::log::Error("多语言错误，配置表中的模块{}中的关键字{}不包含语言：{}", module, key, lang);
    }
    base::log::Error("多语言错误，配置表中的模块{}不包含关键字：{}", module, key);
    return "";
}

float LocalManager::GetTextScale(const std::string& module, const std::string& key) {
    return GetTextScale(module, key, CurLang);
}

float LocalManager::GetTextScale(const std::string& module, const std::string& key, const std::string& lang) {
    const auto* sheet = Sheet(LocalScaleDataObj, "Sheet_OntologyScaleCfg_" + module);
    if (!sheet) return -1;
    // The table holds percents: 80 gives 0.8. A row without a number for the language is passed
    // over. The final -1 means "no scale", which callers can tell from a real 0.
    for (const auto& row : *sheet) {
        if (!KeyIs(row, key)) continue;
        const auto found = row.find(lang);
        if (found != row.end() && found->is_number())
            return base::detail::FloatInRange<float>(*found, "the scale table") / 100.0f;
    }
    return -1;
}

std::optional<std::string> LocalManager::GetPathByData(const base::Json& dataObj,
                                                       const std::string& moduleKey, const std::string& key) {
    const auto* sheet = dataObj.empty() ? nullptr : Sheet(dataObj, moduleKey);
    if (!sheet) {
        base::log::Error("LocalManager GetPath Error! not contains: {}", moduleKey);
        return std::nullopt;
    }
    // An unknown key gives nothing without a log line; only a matching row that lacks the current
    // language is logged.
    for (const auto& row : *sheet) {
        if (!KeyIs(row, key)) continue;
        const auto found = row.find(CurLang);
        if (found != row.end()) return AsText(*found);
        base::log::Error("LocalManager GetPath Error! not contains language: {} moduleKey: {}, Key: {}",
                         CurLang, moduleKey, key);
    }
    return std::nullopt;
}

std::optional<std::string> LocalManager::GetImagePath(const std::string& module, const std::string& key) {
    return GetPathByData(LocalImageDataObj, fmt::format("Sheet_OntologyImageCfg_{}", module), key);
}

std::optional<std::string> LocalManager::GetPrefabPath(const std::string& module, const std::string& key) {
    return GetPathByData(LocalPrefabDataObj, fmt::format("Sheet_OntologyPrefabCfg_{}", module), key);
}

std::string LocalManager::GetAIHelpLanguageName() {
    const auto found = AIHelpLanguageCfgObj.find(CurLang);
    return found != AIHelpLanguageCfgObj.end() && found->is_string() ? found->get<std::string>() : "en";
}

}  // namespace host
