#pragma once

#include "base/bytes.h"
#include "base/error.h"
#include "base/log.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Shared by the fuzz entries: each hands the input to one reader of outside bytes. The reader's
// own refusals (the base::Error family) are answers; anything else that escapes is a fault, and
// libFuzzer reports it as the uncaught exception's abort.
namespace fuzz {

inline base::ByteView Bytes(const std::uint8_t* data, std::size_t size) {
    return {data, size};
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Runs `read`, swallowing refusals. Turns the console log off once, as a refused input is logged.
template <class Read>
void Refusable(Read&& read) {
    static const bool quiet = (base::log::SetConsoleEnabled(false), true);
    (void)quiet;
    try {
        read();
    } catch (const base::Error&) {
    }
}

}  // namespace fuzz
