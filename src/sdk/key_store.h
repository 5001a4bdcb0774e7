#pragma once

#include "base/bytes.h"

#include <string_view>

namespace sdk {

/// The platform's key store: per-install keys that only the app's owner can read.
/// Its stand-in behaves as the device file's "services" member says for "keystore".
class KeyStore {
public:
    virtual ~KeyStore() = default;

    /// The 32-byte key kept under `alias`, made at its first use and the same for as long as the
    /// install lives. Any thread. Throws base::Error when the key store cannot give one.
    virtual base::Bytes Key(std::string_view alias) = 0;
};

}  // namespace sdk
