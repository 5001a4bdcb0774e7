#pragma once

#include "lua/type_info.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lua {

/// The bound classes of one environment, found by the index of their process-wide tag.
class TypeRegistry {
public:
    TypeInfo* Find(const TypeSlot* tag) const {
        const int index = tag->index.load(std::memory_order_relaxed);
        return index >= 0 && static_cast<std::size_t>(index) < types.size() ? types[index].get() : nullptr;
    }

    /// Makes the member, static and class tables and the three metatables of a new class.
    /// The class table is left on the stack.
    TypeInfo& Create(lua_State* L, const TypeSlot* tag, std::string_view name, const TypeInfo* parent,
                     bool valueNeedsGc);

    /// Keeps an accessor alive for as long as the environment.
    const Accessor* Keep(std::unique_ptr<Accessor> accessor);

    const TypeInfo* FindClassTable(const void* table) const;

    /// Every bound class, in the order of their tags.
    std::vector<const TypeInfo*> Classes() const {
        std::vector<const TypeInfo*> all;
        for (const auto& type : types)
            if (type) all.push_back(type.get());
        return all;
    }

private:
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::vector<std::unique_ptr<Accessor>> accessors;
    std::map<const void*, const TypeInfo*> byClassTable;
};

/// The userdata at `index` when it holds a bound object (checked through its metatable: slow).
BoxHeader* BoxAt(lua_State* L, int index);

/// What to call the value at `index` in a message: a bound class name or the Lua type name.
std::string TypeNameAt(lua_State* L, int index);

/// The class whose table (Host.Name) is at `index`, or nullptr.
const TypeInfo* ClassTableAt(lua_State* L, int index);

}  // namespace lua
