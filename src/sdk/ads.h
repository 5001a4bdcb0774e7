#pragma once

namespace sdk {

/// The ad mediation service: a rewarded and an interstitial unit, consent, mute.
/// Its stand-in behaves as the device file's "services" member says for "ads".
class AdService {
public:
    virtual ~AdService() = default;
};

}  // namespace sdk
