#pragma once

#include <cstddef>
#include <string>

namespace sdk {

/// `digits` random lower-case hexadecimal digits, for the ids that the stand-ins make up.
std::string RandomHexId(std::size_t digits);

}  // namespace sdk
