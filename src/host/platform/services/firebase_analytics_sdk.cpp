/*
 * Requests the app instance id from the analytics service and publishes the answer in two places,
 * a platform-wide value and a shared future. The request and its callback share one heap-allocated
 * task, because the answer can arrive after the call has returned. The first answer settles the
 * promise, and a failure or cancellation travels through the future as a base::Error.
 */
#include "host/platform/services/firebase_analytics_sdk.h"

#include "base/error.h"
#include "base/log.h"
#include "host/platform/platform_manager.h"
#include "sdk/app_analytics.h"
#include "sdk/services.h"

#include <atomic>
#include <memory>

namespace host {
namespace {

using Answer = sdk::AppAnalyticsService::InstanceIdAnswer;

/// The request's task: the first answer settles it, a repeated one is ignored.
struct InstanceIdTask {
    std::promise<std::string> promise;
    std::atomic<bool> settled = false;

    // The exchange returns the old value, so exactly one caller sees false and wins, even when two
    // threads answer together. Setting the promise a second time would throw std::future_error.
    bool Claim() { return !settled.exchange(true); }
};

}  // namespace

FirebaseAnalyticsSDK::FirebaseAnalyticsSDK() {
    // The returned future is dropped without blocking, since it comes from a promise and not from
    // std::async.
    GetAnalyticsInstanceId();
}

std::shared_future<std::string> FirebaseAnalyticsSDK::GetAnalyticsInstanceId() {
    auto task = std::make_shared<InstanceIdTask>();
    std::shared_future<std::string> result = task->promise.get_future().share();
    auto* service = sdk::Services::Exists() ? sdk::Services::Current().appAnalytics.get() : nullptr;
    if (!service) {
        base::log::Error("FirebaseAnalyticsSDK: no app analytics service is installed");
        // The callback was not registered on this path, so nothing else can settle the promise and
        // no claim is needed.
        task->promise.set_exception(
            std::make_exception_ptr(base::Error("no app analytics service is installed")));
        return result;
    }
    // Runs on the service's task thread; the id is a shared value the main thread reads.
    service->RequestAppInstanceId([task](const Answer& answer) {
        if (!task->Claim()) return;
        switch (answer.outcome) {
            case Answer::Outcome::Cancelled:
                base::log::Info("HolyShit. APP实例ID获取被取消。 == App instance ID fetch was canceled.");
                task->promise.set_exception(
                    std::make_exception_ptr(base::Error("the request was cancelled")));
                return;
            case Answer::Outcome::Failed:
                base::log::Info(
                    "HolyShit. 枚举一个获取错误的应用程序实例ID== Encounted an error fetching app instance "
                    "ID {}",
                    answer.error);
                task->promise.set_exception(std::make_exception_ptr(base::Error(answer.error)));
                return;
            case Answer::Outcome::Completed:
                base::log::Info("HolyShit. App instance ID: {}", answer.instanceId);
                // Stored before the promise is settled, so a thread that wakes on the future
                // already finds the id here.
                PlatformManager::FirebaseAnalyticsInstanceId.Set(answer.instanceId);
                task->promise.set_value(answer.instanceId);
                return;
        }
    });
    return result;
}

}  // namespace host
