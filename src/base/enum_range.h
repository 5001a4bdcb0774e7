#pragma once

#include <concepts>

namespace base {

/// Declares the values an enumeration may take, for enumerations whose values run without gaps:
/// specialise it beside the enumeration with `first` and `last`. The script bindings then refuse
/// any other value instead of passing on a number the program has no meaning for.
template <class E>
struct EnumRange;

template <class E>
concept HasEnumRange = requires {
    { EnumRange<E>::first } -> std::convertible_to<E>;
    { EnumRange<E>::last } -> std::convertible_to<E>;
};

}  // namespace base
