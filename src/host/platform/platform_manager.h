#pragma once

#include "host/foundation/singleton.h"

#include <string>

namespace host {

/// The component that knows the device. It reads the device's answers through the Android host
/// app's helper class; off Android each answer is its neutral default.
class PlatformManager : public SingletonUtils<PlatformManager> {
public:
    REELHOST_OBJECT(PlatformManager, SingletonUtils<PlatformManager>)

    /// The device's language code as the host app reports it ("zh-CN", "en"); "" off Android or
    /// when the read fails (logged).
    static std::string GetLanguage();
};

}  // namespace host
