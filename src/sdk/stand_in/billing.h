#pragma once

#include "sdk/billing.h"

#include <filesystem>
#include <memory>

namespace sdk {

class ServiceContext;

/// A store with real state: the catalogue it was given, with prices, and purchases that stay
/// pending until confirmed. Pending purchases are kept in the data folder (replaced atomically),
/// so one not confirmed is delivered again at the next start's initialisation. "fail" fails the
/// initialisation and declines purchases; "silent" never answers.
std::unique_ptr<BillingService> MakeBillingStandIn(ServiceContext& context,
                                                   const std::filesystem::path& dataFolder);

}  // namespace sdk
