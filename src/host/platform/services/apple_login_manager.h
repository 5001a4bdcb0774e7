#pragma once

#include "base/delegate.h"
#include "host/foundation/singleton.h"

#include <cstdint>
#include <string>

namespace host {

/// Sign-in with Apple. This platform has none, so every login fails at once.
class AppleLoginManager : public SingletonUtils<AppleLoginManager> {
public:
    REELHOST_OBJECT(AppleLoginManager, SingletonUtils<AppleLoginManager>)

    using SuccessCallback = base::Delegate<void(std::string)>;
    using ErrorCallback = base::Delegate<void(std::int32_t, std::string)>;

    void Init() {}
    /// Calls `onError` (when given) with -1 and "Platform Not Support!"; never `onSuccess`.
    void Login(const SuccessCallback& onSuccess, const ErrorCallback& onError);

    void OnCreate() override;
};

}  // namespace host
