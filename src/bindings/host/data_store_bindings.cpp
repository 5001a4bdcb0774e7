#include "base/files.h"
#include "bindings/any_value.h"
#include "bindings/host/host_bindings.h"
#include "host/foundation/data_utils.h"
#include "host/foundation/json_utils.h"
#include "host/platform/log_info.h"
#include "lua/object_convert.h"

namespace bindings {
namespace {

using host::DataUtils;
using host::JsonUtils;

// Objects from scripts are stored as JSON text and read back as a plain value tree.
void SaveObject(const std::string& key, const SerializedJson& value) {
    DataUtils::SaveString(key, value.text);
}
std::string JsonText(JsonNode& node) {
    return base::DumpJson(node.value);
}
std::string Serialize(const SerializedJson& value) {
    return value.text;
}
base::Json Deserialize(const std::string& text) {
    return JsonUtils::Deserialize(text);
}
void SaveText(const std::string& text) {
    JsonUtils::Save(text);
}
void SaveToPath(const SerializedJson& value, const std::string& path) {
    // What JsonUtils::Save(obj, path) writes: the object's text, replacing the file.
    base::WriteFileAtomically(std::filesystem::path(path), value.text);
}

}  // namespace

void BindDataStores(lua::Namespace& host) {
    host.Class<JsonNode>("JsonNode").Method<&JsonText>("ToString").MetaMethod<&JsonText>("__tostring");

    host.Class<DataUtils>("DataUtils")
        .StaticProperty<&DataUtils::Default_Int>("Default_Int")
        .StaticProperty<&DataUtils::Default_Float>("Default_Float")
        .StaticProperty<&DataUtils::Default_Long>("Default_Long")
        .StaticProperty<&DataUtils::Default_Bool>("Default_Bool")
        .StaticProperty<&DataUtils::Default_String>("Default_String")
        .StaticProperty<&DataUtils::DataBufferDict>("DataBufferDict")
        .Static<&DataUtils::GetLogInfo>("GetLogInfo")
        .Static<&DataUtils::SetInt>("SetInt")
        .Static<&DataUtils::GetInt>("GetInt")
        .Static<&DataUtils::SaveInt>("SaveInt")
        .Static<&DataUtils::ReadInt>("ReadInt")
        .Static<&DataUtils::GetReadInt>("GetReadInt")
        .Static<&DataUtils::SetSaveInt>("SetSaveInt")
        .Static<&DataUtils::SetFloat>("SetFloat")
        .Static<&DataUtils::GetFloat>("GetFloat")
        .Static<&DataUtils::SaveFloat>("SaveFloat")
        .Static<&DataUtils::ReadFloat>("ReadFloat")
        .Static<&DataUtils::GetReadFloat>("GetReadFloat")
        .Static<&DataUtils::SetSaveFloat>("SetSaveFloat")
        .Static<&DataUtils::SetLong>("SetLong")
        .Static<&DataUtils::GetLong>("GetLong")
        .Static<&DataUtils::SaveLong>("SaveLong")
        .Static<&DataUtils::ReadLong>("ReadLong")
        .Static<&DataUtils::GetReadLong>("GetReadLong")
        .Static<&DataUtils::SetSaveLong>("SetSaveLong")
        .Static<&DataUtils::SetString>("SetString")
        .Static<&DataUtils::GetString>("GetString")
        .Static<&DataUtils::SaveString>("SaveString")
        .Static<&DataUtils::ReadString>("ReadString")
        .Static<&DataUtils::GetReadString>("GetReadString")
        .Static<&DataUtils::SetSaveString>("SetSaveString")
        .Static<&DataUtils::SetBool>("SetBool")
        .Static<&DataUtils::GetBool>("GetBool")
        .Static<&DataUtils::SaveBool>("SaveBool")
        .Static<&DataUtils::ReadBool>("ReadBool")
        .Static<&DataUtils::GetReadBool>("GetReadBool")
        .Static<&DataUtils::SetSaveBool>("SetSaveBool")
        .Static<&DataUtils::SetObject>("SetObject")
        .Static<static_cast<std::any (*)(const std::string&)>(&DataUtils::GetObject)>("GetObject")
        .Static<&SaveObject>("SaveObject")
        .Static<static_cast<base::Json (*)(const std::string&)>(&DataUtils::ReadObject)>("ReadObject")
        .Static<&DataUtils::HasBufferData>("HasBufferData")
        .Static<&DataUtils::HasData>("HasData")
        .Static<&DataUtils::HasAllData>("HasAllData")
        .Static<&DataUtils::DeleteBufferData>("DeleteBufferData")
        .Static<&DataUtils::DeleteData>("DeleteData")
        .Static<&DataUtils::RemoveBufferData>("RemoveBufferData")
        .Static<&DataUtils::ClearBufferDict>("ClearBufferDict")
        .Static<&DataUtils::DeleteAllData>("DeleteAllData")
        .Static<&DataUtils::RemoveAllData>("RemoveAllData")
        .Static<&DataUtils::SavePlayerPrefs>("SavePlayerPrefs");

    using J = JsonUtils;
    using Text = std::string_view;
    using Node = const base::Json&;
    host.Class<JsonUtils>("JsonUtils")
        .Constructor<>()
        .Constant("FileName", std::string(J::FileName))
        .Static<&Serialize>("Serialize")
        .Static<&Deserialize>("Deserialize")
        .Static<&SaveText, &SaveToPath>("Save")
        .Static<&J::Load>("Load")
        .Static<static_cast<J::IntArray (*)(Text)>(&J::JsonString2IntArray),
                static_cast<J::IntArray (*)(Text, int)>(&J::JsonString2IntArray)>("JsonString2IntArray")
        .Static<static_cast<J::IntArray (*)(Node)>(&J::JArray2IntArray),
                static_cast<J::IntArray (*)(Node, int)>(&J::JArray2IntArray)>("JArray2IntArray")
        .Static<&J::JArray2StringArray>("JArray2StringArray")
        .Static<&J::JsonString2IntArray2>("JsonString2IntArray2")
        .Static<&J::JArray2IntArray2>("JArray2IntArray2")
        .Static<&J::JsonString2StringArray2>("JsonString2StringArray2")
        .Static<&J::JArray2StringArray2>("JArray2StringArray2")
        .Static<&J::JsonString2IntArray2Skip>("JsonString2IntArray2Skip")
        .Static<&J::JArray2IntArray2Skip>("JArray2IntArray2Skip")
        .Static<&J::JsonString2SplitIntArray2>("JsonString2SplitIntArray2")
        .Static<&J::JArray2SplitIntArray2>("JArray2SplitIntArray2")
        .Static<&J::JsonString2Int>("JsonString2Int")
        .Static<&J::JArray2Int>("JArray2Int")
        .Static<&J::JsonStringGetIntArray>("JsonStringGetIntArray")
        .Static<&J::JArrayGetIntArray>("JArrayGetIntArray")
        .Static<&J::JsonStringGetIntArray2>("JsonStringGetIntArray2")
        .Static<&J::JArrayGetIntArray2>("JArrayGetIntArray2")
        .Static<&J::JsonStringGetElementString>("JsonStringGetElementString")
        .Static<&J::JsonStringGetJObjectContains>("JsonStringGetJObjectContains")
        .Static<&J::JsonStringGetJObjectGetIntArray>("JsonStringGetJObjectGetIntArray")
        .Static<static_cast<bool (*)(Node, Text)>(&J::JObjectContains),
                static_cast<bool (*)(Node, Text, Text)>(&J::JObjectContains)>("JObjectContains")
        .Static<&J::JObjectGetInt>("JObjectGetInt")
        .Static<&J::JObjectGetString>("JObjectGetString")
        .Static<static_cast<J::IntArray (*)(Node, Text)>(&J::JObjectGetIntArray),
                static_cast<J::IntArray (*)(Node, Text, int)>(&J::JObjectGetIntArray)>("JObjectGetIntArray")
        .Static<&J::JObjectGetIntArrayElement>("JObjectGetIntArrayElement")
        .Static<&J::JObjectGetIntArrayElement2>("JObjectGetIntArrayElement2")
        .Static<static_cast<J::IntArray2 (*)(Node, Text)>(&J::JObjectGetIntArray2),
                static_cast<J::IntArray2 (*)(Node, Text, int)>(&J::JObjectGetIntArray2)>(
            "JObjectGetIntArray2")
        .Static<&J::JObjectGetStringArray2>("JObjectGetStringArray2")
        .Static<&J::JObjectGetIntArray2Skip>("JObjectGetIntArray2Skip")
        .Static<&J::JObjectGetObject>("JObjectGetObject")
        .Static<&J::JObjectGetObjectGetIntArray>("JObjectGetObjectGetIntArray")
        .Static<&J::JObjectGetObjectGetIntArray2>("JObjectGetObjectGetIntArray2")
        .Static<&J::JObjectGetObjectGetIntArrayElement>("JObjectGetObjectGetIntArrayElement")
        .Static<&J::JObjectGetObjectGetIntArrayElement2>("JObjectGetObjectGetIntArrayElement2")
        .Static<&J::JObjectGetString2>("JObjectGetString2")
        .Static<&J::JObjectGetString3>("JObjectGetString3")
        .Static<static_cast<bool (*)(Text, Text)>(&J::JObjectStringContains),
                static_cast<bool (*)(Text, Text, Text)>(&J::JObjectStringContains)>("JObjectStringContains")
        .Static<&J::JObjectStringGetInt>("JObjectStringGetInt")
        .Static<&J::JObjectStringGetString>("JObjectStringGetString")
        .Static<static_cast<J::IntArray (*)(Text, Text)>(&J::JObjectStringGetIntArray),
                static_cast<J::IntArray (*)(Text, Text, int)>(&J::JObjectStringGetIntArray)>(
            "JObjectStringGetIntArray")
        .Static<&J::JObjectStringGetIntArrayElement>("JObjectStringGetIntArrayElement")
        .Static<static_cast<J::IntArray2 (*)(Text, Text)>(&J::JObjectStringGetIntArray2),
                static_cast<J::IntArray2 (*)(Text, Text, int)>(&J::JObjectStringGetIntArray2)>(
            "JObjectStringGetIntArray2")
        .Static<&J::JObjectStringGetStringArray2>("JObjectStringGetStringArray2")
        .Static<&J::JObjectStringGetIntArray2Skip>("JObjectStringGetIntArray2Skip")
        .Static<&J::JObjectStringGetObject>("JObjectStringGetObject")
        .Static<&J::JObjectStringGetObjectGetIntArray>("JObjectStringGetObjectGetIntArray")
        .Static<&J::JObjectStringGetObjectGetIntArray2>("JObjectStringGetObjectGetIntArray2")
        .Static<&J::JObjectStringGetObjectGetIntArrayElement>("JObjectStringGetObjectGetIntArrayElement")
        .Static<&J::JObjectStringGetObjectGetIntArrayElement2>("JObjectStringGetObjectGetIntArrayElement2")
        .Static<&J::JObjectStringGetString2>("JObjectStringGetString2")
        .Static<&J::JObjectStringGetString3>("JObjectStringGetString3")
        .Static<&J::JObjectParseTest>("JObjectParseTest");
}

}  // namespace bindings
