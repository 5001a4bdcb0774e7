#include "sdk/stand_in/random_id.h"

#include <random>

namespace sdk {

std::string RandomHexId(std::size_t digits) {
    static constexpr char hex[] = "0123456789abcdef";
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id(digits, '0');
    for (auto& c : id) c = hex[digit(device)];
    return id;
}

}  // namespace sdk
