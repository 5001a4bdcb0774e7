#include "script_reference.h"

#include "lua/environment.h"
#include "lua/type_registry.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace docs {
namespace {

using Enumeration = std::vector<std::pair<std::string, lua_Integer>>;

struct NamedEnumeration {
    std::string name;
    Enumeration values;
};

struct ClassPage {
    std::string path;
    const lua::TypeInfo* info = nullptr;
    std::vector<std::string> methods, properties, readOnlyProperties;
    std::vector<std::string> staticFunctions, staticProperties, readOnlyStaticProperties;
    std::vector<std::pair<std::string, std::string>> constants;
    std::vector<NamedEnumeration> enumerations;
    std::vector<std::string> operators;
};

struct NamespacePage {
    std::string path;
    std::vector<std::string> functions;
    std::vector<std::pair<std::string, std::string>> constants;
    std::vector<NamedEnumeration> enumerations;
    std::vector<std::pair<std::string, std::string>> aliases;  // name, the class's first path
    std::vector<ClassPage> classes;
};

// The string keys of the table at `index`, sorted by their bytes: Lua's own order is not stable.
std::vector<std::string> KeysOf(lua_State* L, int index) {
    index = lua_absindex(L, index);
    std::vector<std::string> keys;
    lua_pushnil(L);
    while (lua_next(L, index)) {
        lua_pop(L, 1);
        if (lua_type(L, -1) != LUA_TSTRING) continue;
        std::size_t size = 0;
        const char* text = lua_tolstring(L, -1, &size);
        keys.emplace_back(text, size);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Pushes table[key], read raw so that no __index runs.
int PushField(lua_State* L, int table, const std::string& key) {
    table = lua_absindex(L, table);
    lua_pushlstring(L, key.data(), key.size());
    return lua_rawget(L, table);
}

// A table of names to integers, ordered by value, or nothing when the table is anything else.
std::optional<Enumeration> EnumerationAt(lua_State* L, int index) {
    index = lua_absindex(L, index);
    Enumeration values;
    lua_pushnil(L);
    while (lua_next(L, index)) {
        if (lua_type(L, -2) != LUA_TSTRING || !lua_isinteger(L, -1)) {
            lua_pop(L, 2);
            return std::nullopt;
        }
        values.emplace_back(lua_tostring(L, -2), lua_tointeger(L, -1));
        lua_pop(L, 1);
    }
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end(), [](const auto& a, const auto& b) {
        return std::tie(a.second, a.first) < std::tie(b.second, b.first);
    });
    return values;
}

// A constant as the scripts read it; an object by its class only, as its address would change.
std::string ValueText(lua_State* L, int index) {
    switch (lua_type(L, index)) {
        case LUA_TNIL:
            return "nil";
        case LUA_TBOOLEAN:
            return lua_toboolean(L, index) ? "true" : "false";
        case LUA_TNUMBER:
            if (lua_isinteger(L, index)) return std::to_string(lua_tointeger(L, index));
            return fmt::format("{}", lua_tonumber(L, index));
        case LUA_TSTRING:
            return fmt::format("\"{}\"", lua_tostring(L, index));
        default:
            return "a " + lua::TypeNameAt(L, index);
    }
}

std::string Anchor(const std::string& path) {
    std::string anchor;
    for (const char c : path) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')
            anchor.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return anchor;
}

class Walker {
public:
    explicit Walker(lua_State* L) : L(L) {}

    // Walks the namespace table at the top of the stack, and pops it.
    void Walk(const std::string& path) {
        const int table = lua_gettop(L);
        if (!visited.insert(lua_topointer(L, table)).second) {
            lua_pop(L, 1);
            return;
        }
        NamespacePage page{.path = path};
        std::vector<std::string> nested;
        for (const auto& key : KeysOf(L, table)) {
            const int type = PushField(L, table, key);
            const std::string member = std::string(path).append(".").append(key);
            if (const lua::TypeInfo* info = lua::ClassTableAt(L, -1)) {
                if (const auto seen = classPaths.find(info); seen != classPaths.end())
                    page.aliases.emplace_back(key, seen->second);
                else
                    page.classes.push_back(ReadClass(member, *info));
            } else if (type == LUA_TTABLE) {
                if (auto values = EnumerationAt(L, -1))
                    page.enumerations.push_back({key, std::move(*values)});
                else
                    nested.push_back(key);
            } else if (type == LUA_TFUNCTION) {
                page.functions.push_back(key);
            } else {
                page.constants.emplace_back(key, ValueText(L, -1));
            }
            lua_pop(L, 1);
        }
        pages.push_back(std::move(page));
        for (const auto& key : nested) {
            PushField(L, table, key);
            Walk(std::string(path).append(".").append(key));
        }
        lua_pop(L, 1);
    }

    std::string ClassLink(const lua::TypeInfo* info) const {
        const auto found = classPaths.find(info);
        if (found == classPaths.end()) return fmt::format("`{}`", info->name);
        return fmt::format("[`{}`](#{})", found->second, Anchor(found->second));
    }

    const std::vector<NamespacePage>& Pages() const { return pages; }

private:
    ClassPage ReadClass(const std::string& path, const lua::TypeInfo& info) {
        classPaths.emplace(&info, path);
        ClassPage page{.path = path, .info = &info};
        const int classTable = lua_gettop(L);

        lua_rawgeti(L, LUA_REGISTRYINDEX, info.members);
        const int members = lua_gettop(L);
        for (const auto& key : KeysOf(L, members)) {
            const int type = PushField(L, members, key);
            if (type == LUA_TFUNCTION) {
                page.methods.push_back(key);
            } else if (type == LUA_TLIGHTUSERDATA) {
                const auto* accessor = static_cast<const lua::Accessor*>(lua_touserdata(L, -1));
                (accessor->set ? page.properties : page.readOnlyProperties).push_back(key);
            }
            lua_pop(L, 1);
        }

        for (const auto& key : KeysOf(L, classTable)) {
            const int type = PushField(L, classTable, key);
            if (type == LUA_TFUNCTION) {
                // Methods sit in the class table too, for Class.Method(object, ...).
                const bool method = PushField(L, members, key) != LUA_TNIL;
                lua_pop(L, 1);
                if (!method) page.staticFunctions.push_back(key);
            } else if (const lua::TypeInfo* inner = lua::ClassTableAt(L, -1)) {
                page.constants.emplace_back(key, "the class " + inner->name);
            } else if (type == LUA_TTABLE) {
                if (auto values = EnumerationAt(L, -1))
                    page.enumerations.push_back({key, std::move(*values)});
                else
                    page.constants.emplace_back(key, "a table");
            } else {
                page.constants.emplace_back(key, ValueText(L, -1));
            }
            lua_pop(L, 1);
        }
        lua_pop(L, 1);  // members

        lua_rawgeti(L, LUA_REGISTRYINDEX, info.statics);
        const int statics = lua_gettop(L);
        for (const auto& key : KeysOf(L, statics)) {
            if (PushField(L, statics, key) == LUA_TLIGHTUSERDATA) {
                const auto* accessor = static_cast<const lua::Accessor*>(lua_touserdata(L, -1));
                (accessor->set ? page.staticProperties : page.readOnlyStaticProperties).push_back(key);
            }
            lua_pop(L, 1);
        }
        lua_pop(L, 1);

        // A bound metamethod's closure carries "Class.__name"; the layer's own ones do not.
        lua_rawgeti(L, LUA_REGISTRYINDEX, info.metatables[0]);
        const int metatable = lua_gettop(L);
        for (const auto& key : KeysOf(L, metatable)) {
            if (PushField(L, metatable, key) == LUA_TFUNCTION && lua_getupvalue(L, -1, 1)) {
                if (lua_type(L, -1) == LUA_TSTRING && lua_tostring(L, -1) == info.name + "." + key)
                    page.operators.push_back(key);
                lua_pop(L, 1);
            }
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        if (info.toString) page.operators.push_back("tostring");
        return page;
    }

    lua_State* L;
    std::set<const void*> visited;
    std::map<const lua::TypeInfo*, std::string> classPaths;
    std::vector<NamespacePage> pages;
};

std::string CodeList(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "`" : ", `") + name + "`";
    return text;
}

std::string EnumerationText(const Enumeration& values) {
    std::string text;
    for (const auto& [name, value] : values)
        text += fmt::format("{}`{}` {}", text.empty() ? "" : ", ", name, value);
    return text;
}

void AddLine(std::string& out, std::string_view label, const std::vector<std::string>& names) {
    if (!names.empty()) out += fmt::format("- {}: {}\n", label, CodeList(names));
}

void AddValues(std::string& out, const std::vector<std::pair<std::string, std::string>>& constants,
               const std::vector<NamedEnumeration>& enumerations) {
    for (const auto& [name, value] : constants) out += fmt::format("- constant `{}` = {}\n", name, value);
    for (const auto& [name, values] : enumerations)
        out += fmt::format("- enumeration `{}`: {}\n", name, EnumerationText(values));
}

void AddClass(std::string& out, const ClassPage& page, const Walker& walker) {
    out += fmt::format("### {}\n\n", page.path);
    std::string summary;
    if (page.info->parent) summary += "Base: " + walker.ClassLink(page.info->parent) + ". ";
    const auto forms = page.info->constructors.size();
    if (forms == 1) summary += fmt::format("`{}(...)` makes one. ", page.path);
    if (forms > 1) summary += fmt::format("`{}(...)` makes one, in {} forms. ", page.path, forms);
    if (!summary.empty()) {
        summary.pop_back();
        out += summary + "\n\n";
    }
    const auto before = out.size();
    AddLine(out, "methods", page.methods);
    AddLine(out, "properties", page.properties);
    AddLine(out, "read-only properties", page.readOnlyProperties);
    AddLine(out, "static functions", page.staticFunctions);
    AddLine(out, "static properties", page.staticProperties);
    AddLine(out, "read-only static properties", page.readOnlyStaticProperties);
    AddValues(out, page.constants, page.enumerations);
    AddLine(out, "operators", page.operators);
    if (out.size() == before) out += "No members of its own.\n";
    out += "\n";
}

void AddModules(std::string& out, lua::Environment& environment, const std::vector<std::string>& modules) {
    if (modules.empty()) return;
    out += "## Modules\n\n";
    lua_State* L = environment.State();
    for (const auto& name : modules) {
        const auto results = environment.DoString(fmt::format("return require(\"{}\")", name), "reference");
        out += fmt::format("### {}\n\n", name);
        if (results.empty()) continue;
        results.front().Push(L);
        const int table = lua_gettop(L);
        std::vector<std::string> functions;
        std::vector<std::pair<std::string, std::string>> values;
        if (lua_type(L, table) == LUA_TTABLE) {
            for (const auto& key : KeysOf(L, table)) {
                if (PushField(L, table, key) == LUA_TFUNCTION)
                    functions.push_back(key);
                else
                    values.emplace_back(key, ValueText(L, -1));
                lua_pop(L, 1);
            }
        }
        lua_pop(L, 1);
        out += fmt::format("`require \"{}\"` gives a table.\n\n", name);
        AddLine(out, "functions", functions);
        for (const auto& [key, value] : values) out += fmt::format("- `{}` = {}\n", key, value);
        out += "\n";
    }
}

}  // namespace

std::string ScriptReference(lua::Environment& environment, const std::vector<std::string>& modules) {
    lua_State* L = environment.State();
    const int top = lua_gettop(L);
    Walker walker(L);
    for (const char* root : {"Engine", "Host"}) {
        lua_getglobal(L, root);
        if (lua_type(L, -1) == LUA_TTABLE)
            walker.Walk(root);
        else
            lua_pop(L, 1);
    }

    std::string out =
        "# Script reference\n\n"
        "Every name the scripts reach under `Engine` and `Host`, read from the bindings by `reelhost-docs`;\n"
        "`./dev docs` writes this file again. How values cross between C++ and Lua is in\n"
        "[scripting.md](scripting.md). A class lists its own members; those of its base are under the "
        "base.\n\n";
    for (const auto& page : walker.Pages()) {
        out += fmt::format("## {}\n\n", page.path);
        const auto before = out.size();
        AddLine(out, "functions", page.functions);
        AddValues(out, page.constants, page.enumerations);
        for (const auto& [name, target] : page.aliases)
            out += fmt::format("- `{}` is [`{}`](#{})\n", name, target, Anchor(target));
        if (out.size() != before) out += "\n";
        for (const auto& page : page.classes) AddClass(out, page, walker);
    }
    AddModules(out, environment, modules);
    lua_settop(L, top);
    while (out.ends_with("\n\n")) out.pop_back();
    return out;
}

}  // namespace docs
