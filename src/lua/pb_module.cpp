// The "pb" module: Protocol Buffers messages for the scripts, by type name.
//
//     local pb = require "pb"
//     local bytes = pb.encode("api.LoginRequest", {udid = "x", platform = 1})
//     local reply = pb.decode("api.LoginResponse", body)   -- a table that knows its type
//     local blank = pb.new("api.UserInfo", {nick = "A"})   -- every member at its default but nick
//     pb.load(descriptorSetBytes)                          -- adds types that are not compiled in
//     pb.type(reply)                                       -- "api.LoginResponse"
//
// Types compiled into the program are always known; a loaded set may import their files by name.
#include "lua/builtin_modules.h"
#include "lua/message_convert.h"
#include "lua/module_state.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>

#include <fmt/core.h>

#include <memory>
#include <new>

namespace lua {
namespace {

namespace gp = google::protobuf;

/// The types one environment knows: the compiled ones under those that scripts loaded.
struct Catalogue {
    gp::DescriptorPool pool{gp::DescriptorPool::generated_pool()};
    gp::DynamicMessageFactory factory{&pool};

    Catalogue() { factory.SetDelegateToGeneratedFactory(true); }

    std::unique_ptr<gp::Message> New(std::string_view typeName) {
        if (!typeName.empty() && typeName.front() == '.') typeName.remove_prefix(1);
        const gp::Descriptor* type = pool.FindMessageTypeByName(std::string(typeName));
        if (!type) throw base::ArgumentError(fmt::format("no message type \"{}\"", typeName));
        return std::unique_ptr<gp::Message>(factory.GetPrototype(type)->New());
    }
};

class Collector : public gp::DescriptorPool::ErrorCollector {
public:
    void AddError(const std::string& file, const std::string& element, const gp::Message*, ErrorLocation,
                  const std::string& message) override {
        if (first.empty()) first = fmt::format("{}: {}: {}", file, element, message);
    }
    std::string first;
};

Catalogue& CatalogueOf(lua_State* L) {
    return **static_cast<Catalogue**>(lua_touserdata(L, lua_upvalueindex(1)));
}

int New(lua_State* L) {
    auto message = CatalogueOf(L).New(Convert<std::string_view>::Get(L, 1));
    if (!lua_isnoneornil(L, 2)) MessageFromTable(L, 2, *message);
    PushMessage(L, *message);
    return 1;
}

int Encode(lua_State* L) {
    auto message = CatalogueOf(L).New(Convert<std::string_view>::Get(L, 1));
    MessageFromTable(L, 2, *message);
    const std::string bytes = message->SerializeAsString();
    lua_pushlstring(L, bytes.data(), bytes.size());
    return 1;
}

int Decode(lua_State* L) {
    auto message = CatalogueOf(L).New(Convert<std::string_view>::Get(L, 1));
    const auto bytes = Convert<std::string_view>::Get(L, 2);
    if (!message->ParseFromArray(bytes.data(), static_cast<int>(bytes.size())))
        throw base::FormatError(
            fmt::format("{} bytes are not a whole {} message", bytes.size(), message->GetTypeName()));
    PushMessage(L, *message);
    return 1;
}

/// Adds the files of a FileDescriptorSet; files the catalogue has already are skipped, so that a
/// set made with its imports included loads too. Returns the number of files added.
int Load(lua_State* L) {
    Catalogue& catalogue = CatalogueOf(L);
    const auto bytes = Convert<std::string_view>::Get(L, 1);
    gp::FileDescriptorSet set;
    if (!set.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())))
        throw base::FormatError("the bytes are not a descriptor set");
    lua_Integer added = 0;
    for (const auto& file : set.file()) {
        if (catalogue.pool.FindFileByName(file.name())) continue;
        Collector errors;
        if (!catalogue.pool.BuildFileCollectingErrors(file, &errors))
            throw base::FormatError(fmt::format("cannot load {}", errors.first));
        ++added;
    }
    lua_pushinteger(L, added);
    return 1;
}

int Type(lua_State* L) {
    const std::string name = MessageTypeOf(L, 1);
    if (name.empty())
        lua_pushnil(L);
    else
        lua_pushlstring(L, name.data(), name.size());
    return 1;
}

}  // namespace

int OpenPbModule(lua_State* L) {
    PushModuleState<Catalogue>(L);

    static const luaL_Reg functions[] = {{"new", &Guarded<&New>},       {"encode", &Guarded<&Encode>},
                                         {"decode", &Guarded<&Decode>}, {"load", &Guarded<&Load>},
                                         {"type", &Guarded<&Type>},     {nullptr, nullptr}};
    lua_createtable(L, 0, 5);
    lua_pushvalue(L, -2);
    luaL_setfuncs(L, functions, 1);
    return 1;
}

}  // namespace lua
