#pragma once

namespace sdk {

/// The platform's key store: per-install keys that only the app's owner can read.
/// Its stand-in behaves as the device file's "services" member says for "keystore".
class KeyStore {
public:
    virtual ~KeyStore() = default;
};

}  // namespace sdk
