#pragma once

#include "engine/scene/handle.h"

namespace bindings {

namespace detail {
template <class M>
struct HandleMember;
template <class C, class T>
struct HandleMember<engine::Handle<T> C::*> {
    using Owner = C;
    using Target = T;
};
}  // namespace detail

/// A checked object reference held in a field, as scripts see it: the object, or nil once it is
/// gone. `.Property<&HandleGet<&C::member>, &HandleSet<&C::member>>("member")`.
template <auto Member>
typename detail::HandleMember<decltype(Member)>::Target* HandleGet(
    typename detail::HandleMember<decltype(Member)>::Owner& owner) {
    return (owner.*Member).TryGet();
}
template <auto Member>
void HandleSet(typename detail::HandleMember<decltype(Member)>::Owner& owner,
               typename detail::HandleMember<decltype(Member)>::Target* value) {
    owner.*Member = value;
}

}  // namespace bindings
