// "ffi".cdef text into a fresh type table, and the same text as a type name.
#include "fuzz_input.h"
#include "lua/ffi_types.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lua::ffi::TypeTable types;
    const auto text = fuzz::Text(data, size);
    fuzz::Refusable([&] { types.Declare(text); });
    fuzz::Refusable([&] { (void)types.TypeFromName(text, 3); });
    return 0;
}
