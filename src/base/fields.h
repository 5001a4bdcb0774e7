#pragma once

#include <string_view>
#include <tuple>

namespace base {

/// One member of a record, by name. A record lists its members once, in a static `Fields()`
/// returning a tuple of these; the JSON mapper, the template loader, deep copies and the script
/// bindings all read that one list.
template <class T, class M>
struct Field {
    std::string_view name;
    M T::*member;

    using Record = T;
    using Type = M;
};

template <class T, class M>
Field(std::string_view, M T::*) -> Field<T, M>;

template <class T>
concept HasFields = requires {
    T::Fields();
};

/// Calls `visit(name, member)` for every declared field of `record`, in declared order.
template <HasFields T, class Visit>
void ForEachField(T& record, Visit&& visit) {
    std::apply([&](const auto&... field) { (visit(field.name, record.*(field.member)), ...); }, T::Fields());
}

template <HasFields T, class Visit>
void ForEachField(const T& record, Visit&& visit) {
    std::apply([&](const auto&... field) { (visit(field.name, record.*(field.member)), ...); }, T::Fields());
}

}  // namespace base
