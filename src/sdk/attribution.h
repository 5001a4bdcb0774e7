#pragma once

namespace sdk {

/// The install-attribution service: start, deferred deep link, advertising ids, events.
/// Its stand-in behaves as the device file's "services" member says for "attribution".
class AttributionService {
public:
    virtual ~AttributionService() = default;
};

}  // namespace sdk
