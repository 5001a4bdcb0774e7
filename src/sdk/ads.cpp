#include "sdk/ads.h"

#include <fmt/core.h>

namespace sdk {

std::string AdInfo::Text() const {
    return fmt::format("[unit: {}, network: {}, placement: {}, revenue: {}]", adUnitId, networkName,
                       placement, revenue);
}

std::string AdError::Text() const {
    return fmt::format("[code: {}, message: {}]", code, message);
}

}  // namespace sdk
