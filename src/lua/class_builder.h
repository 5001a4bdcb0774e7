#pragma once

#include "base/fields.h"
#include "lua/delegate_convert.h"
#include "lua/list_view.h"
#include "lua/reference.h"

#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>

namespace lua {

namespace detail {

/// Sets a closure named "Class.name" into the class table and, for methods, the member table.
void SetClassFunction(lua_State* L, const TypeInfo& info, std::string_view name, lua_CFunction function,
                      bool onObjects);
void AddAccessor(lua_State* L, const TypeInfo& info, std::string_view name,
                 std::unique_ptr<Accessor> accessor, bool isStatic);
void SetMetaMethod(lua_State* L, const TypeInfo& info, std::string_view name, lua_CFunction function);
/// Pops the value at the top of the stack into the class table.
void SetClassValue(lua_State* L, const TypeInfo& info, std::string_view name);

template <class T, class Base>
TypeInfo& RegisterClass(lua_State* L, std::string_view name) {
    TypeRegistry& types = CoreOf(L).types;
    if (TypeInfo* existing = types.Find(TagOf<T>())) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, existing->classTable);
        return *existing;
    }
    const TypeInfo* parent = nullptr;
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, T>, "Class<Derived, Base> needs a base class");
        parent = types.Find(TagOf<Base>());
        if (!parent) throw base::ArgumentError(fmt::format("bind the base class of {} first", name));
    }
    TypeInfo& info = types.Create(L, TagOf<T>(), name, parent, !std::is_trivially_destructible_v<T>);
    info.resolve = &ResolveBox<T>;
    info.sameObject = &SameObject<T>;
    info.destroy = &DestroyBox<T>;
    info.sharedOwner = &SharedOwner<T>;
    if constexpr (HasToString<T>) info.toString = &ToStringOf<T>;
    if constexpr (!std::is_void_v<Base>)
        info.toParent = [](void* object) -> void* { return static_cast<Base*>(static_cast<T*>(object)); };
    return info;
}

}  // namespace detail

/// Declares the members of one bound class; each call adds one member. See docs/scripting.md.
template <class T, class Base = void>
class ClassBuilder {
public:
    ClassBuilder(lua_State* L, TypeInfo& info) : L(L), info(info) {}

    /// Every field that T::Fields() declares.
    ClassBuilder& Fields() requires base::HasFields<T> {
        // NOLINTNEXTLINE(clang-diagnostic-unused-lambda-capture): AddField needs it; the check misses folds
        std::apply([this](const auto&... field) { (AddField(field.name, field.member), ...); }, T::Fields());
        return *this;
    }

    template <auto Member>
    ClassBuilder& Field(std::string_view name) {
        AddField(name, Member);
        return *this;
    }

    /// Read-only without a setter.
    template <auto Getter, auto Setter = nullptr>
    ClassBuilder& Property(std::string_view name) {
        detail::AddAccessor(L, info, name, std::make_unique<detail::PropertyAccessor<T, Getter, Setter>>(),
                            false);
        return *this;
    }

    /// A method: a member function, or a free function taking the object first. Several are
    /// overloads, told apart by argument count and type, tried in the order given.
    template <auto... F>
    ClassBuilder& Method(std::string_view name) {
        static_assert(sizeof...(F) > 0);
        if constexpr (sizeof...(F) == 1)
            detail::SetClassFunction(L, info, name, &detail::MethodThunk<T, F...>, true);
        else
            detail::SetClassFunction(L, info, name, &detail::OverloadedMethodThunk<T, F...>, true);
        return *this;
    }

    template <auto... F>
    ClassBuilder& Static(std::string_view name) {
        static_assert(sizeof...(F) > 0);
        if constexpr (sizeof...(F) == 1)
            detail::SetClassFunction(L, info, name, &detail::StaticThunk<F...>, false);
        else
            detail::SetClassFunction(L, info, name, &detail::OverloadedStaticThunk<F...>, false);
        return *this;
    }

    /// A getter function or a pointer to a static variable; writable with a setter or a variable.
    template <auto Getter, auto Setter = nullptr>
    ClassBuilder& StaticProperty(std::string_view name) {
        detail::AddAccessor(L, info, name, std::make_unique<detail::StaticAccessor<Getter, Setter>>(), true);
        return *this;
    }

    /// Class(args...) constructs a T from these argument types; each call adds an overload.
    template <class... A>
    ClassBuilder& Constructor() {
        info.constructors.push_back({&detail::ConstructorMatches<A...>, &detail::ConstructFrom<T, A...>});
        return *this;
    }

    /// Class(args...) calls a factory, for handle types and for anything needing more than a constructor.
    template <auto Factory>
    ClassBuilder& Constructor() {
        info.constructors.push_back({&detail::Matches<Factory, false>, &detail::CallStatic<Factory>});
        return *this;
    }

    /// A metamethod such as "__add"; several functions are overloads.
    template <auto... F>
    ClassBuilder& MetaMethod(std::string_view name) {
        if constexpr (sizeof...(F) == 1)
            detail::SetMetaMethod(L, info, name, &detail::StaticThunk<F...>);
        else
            detail::SetMetaMethod(L, info, name, &detail::OverloadedStaticThunk<F...>);
        return *this;
    }

    template <class V>
    ClassBuilder& Constant(std::string_view name, const V& value) {
        detail::PushResult<const V&>(L, value);
        detail::SetClassValue(L, info, name);
        return *this;
    }

    template <class E>
    ClassBuilder& Enum(std::string_view name, std::initializer_list<std::pair<std::string_view, E>> values) {
        lua_createtable(L, 0, static_cast<int>(values.size()));
        for (const auto& [key, value] : values) {
            lua_pushinteger(L, static_cast<lua_Integer>(value));
            lua_setfield(L, -2, std::string(key).c_str());
        }
        detail::SetClassValue(L, info, name);
        return *this;
    }

    const TypeInfo& Info() const { return info; }

private:
    template <class M, class R>
    void AddField(std::string_view name, M R::*member) {
        static_assert(std::is_base_of_v<R, T>, "a field of another class");
        detail::AddAccessor(
            L, info, name, std::make_unique<detail::FieldAccessor<T, M>>(static_cast<M T::*>(member)), false);
    }

    lua_State* L;
    TypeInfo& info;
};

}  // namespace lua
