#pragma once

#include "lua/class_builder.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace lua {

/// A table of bound names that scripts reach as a global (Host, Engine) or nested in another.
class NamespaceTable {
public:
    NamespaceTable(lua_State* L, int tableRef, std::string path)
        : L(L), tableRef(tableRef), path(std::move(path)) {}

    /// The nested namespace, made on first use.
    NamespaceTable Namespace(std::string_view name);

    /// Binds T under `name`; binding the same class again adds to it. A base class is bound first.
    template <class T, class Base = void>
    ClassBuilder<T, Base> Class(std::string_view name) {
        TypeInfo& info = detail::RegisterClass<T, Base>(L, name);
        SetFromTop(name);
        return ClassBuilder<T, Base>(L, info);
    }

    /// A free function; several are overloads.
    template <auto... F>
    NamespaceTable& Function(std::string_view name) {
        static_assert(sizeof...(F) > 0);
        if constexpr (sizeof...(F) == 1)
            SetFunction(name, &detail::StaticThunk<F...>);
        else
            SetFunction(name, &detail::OverloadedStaticThunk<F...>);
        return *this;
    }

    template <class V>
    NamespaceTable& Constant(std::string_view name, const V& value) {
        detail::PushResult<const V&>(L, value);
        SetFromTop(name);
        return *this;
    }

    /// A table of name -> integer.
    template <class E>
    NamespaceTable& Enum(std::string_view name,
                         std::initializer_list<std::pair<std::string_view, E>> values) {
        lua_createtable(L, 0, static_cast<int>(values.size()));
        for (const auto& [key, value] : values) {
            lua_pushinteger(L, static_cast<lua_Integer>(value));
            lua_setfield(L, -2, std::string(key).c_str());
        }
        SetFromTop(name);
        return *this;
    }

    lua_State* State() const { return L; }

private:
    void SetFunction(std::string_view name, lua_CFunction function);
    /// Pops the top of the stack into this table under `name`.
    void SetFromTop(std::string_view name);

    lua_State* L;
    int tableRef;
    std::string path;
};

using Namespace = NamespaceTable;

}  // namespace lua
