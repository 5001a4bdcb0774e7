#pragma once

namespace sdk {

/// The store's billing service with its product catalogue.
/// Its stand-in behaves as the device file's "services" member says for "store".
class BillingService {
public:
    virtual ~BillingService() = default;
};

}  // namespace sdk
