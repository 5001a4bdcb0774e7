#pragma once

namespace sdk {

/// The short-video ad network's event tracking.
/// Its stand-in behaves as the device file's "services" member says for "video".
class VideoNetworkService {
public:
    virtual ~VideoNetworkService() = default;
};

}  // namespace sdk
