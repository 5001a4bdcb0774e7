#pragma once

#include "host/foundation/singleton.h"

#include <future>
#include <string>

namespace host {

/// The second analytics service, of which only the app instance id is used: it is stored in
/// PlatformManager::FirebaseAnalyticsInstanceId. Made by the push-messaging wrapper; asks for the
/// id once, when made.
class FirebaseAnalyticsSDK : public Singleton<FirebaseAnalyticsSDK> {
public:
    FirebaseAnalyticsSDK();

    /// Completes with the id, on the service's task thread, which also stores it; a failed or
    /// cancelled request is only logged, and the result then holds a base::Error.
    std::shared_future<std::string> GetAnalyticsInstanceId();
};

}  // namespace host
