#include "base/log.h"
#include "engine/web/loopback_server.h"
#include "engine/web/web_request.h"
#include "engine/web/web_test_pump.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

using engine::WebRequest;
using engine::WebResult;
using testing_support::PumpUntil;
using testing_support::PumpUntilDelivered;

namespace {

class WebLifecycleTest : public ::testing::Test {
protected:
    testing_support::LoopbackServer server;
    engine::WebService service;
};

void ExpectAborted(const WebRequest& request) {
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.Result(), WebResult::ConnectionError);
    EXPECT_EQ(request.Error(), "aborted");
    EXPECT_TRUE(request.Aborted());
    EXPECT_TRUE(request.Data().empty());
}

// The result is settled at once, the callback runs in a later Pump, and only once even though
// the worker also reports the transfer leaving the transport.
TEST_F(WebLifecycleTest, AbortEndsAtOnceAndCallsBackOnce) {
    WebRequest request(service, server.Url("/slow"));
    int calls = 0;
    request.SetCompletion([&] { ++calls; });
    request.Send();
    request.Abort();
    ExpectAborted(request);
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(PumpUntilDelivered(service));
    for (int i = 0; i < 5; ++i) service.Pump();
    EXPECT_EQ(calls, 1);
    request.Abort();  // after the end: nothing changes
    ExpectAborted(request);
}

TEST_F(WebLifecycleTest, AbortAllEndsEveryTransferOnceInSendingOrder) {
    std::vector<std::unique_ptr<WebRequest>> requests;
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) {
        requests.push_back(std::make_unique<WebRequest>(service, server.Url("/slow")));
        requests.back()->SetCompletion([&order, i] { order.push_back(i); });
        requests.back()->Send();
    }
    service.AbortAll();
    for (const auto& request : requests) ExpectAborted(*request);
    ASSERT_TRUE(PumpUntilDelivered(service));
    for (int i = 0; i < 5; ++i) service.Pump();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

// A request dropped by its owner mid-flight must neither call back into the owner nor leave
// the worker writing into freed memory.
TEST_F(WebLifecycleTest, DroppedRequestIsCancelledWithoutCallback) {
    int calls = 0;
    auto request = std::make_unique<WebRequest>(service, server.Url("/partial"));
    request->SetCompletion([&] { ++calls; });
    request->Send();
    ASSERT_TRUE(PumpUntil(service, [&] { return request->DownloadedBytes() > 0; }));
    request.reset();
    ASSERT_TRUE(PumpUntilDelivered(service));
    EXPECT_EQ(calls, 0);
}

TEST_F(WebLifecycleTest, CallbackMayDropItsOwnRequestAndSendAnother) {
    auto first = std::make_unique<WebRequest>(service, server.Url("/hello"));
    std::unique_ptr<WebRequest> second;
    first->SetCompletion([&] {
        first.reset();
        second = std::make_unique<WebRequest>(service, server.Url("/hello"));
        second->Send();
    });
    first->Send();
    ASSERT_TRUE(PumpUntil(service, [&] { return second && second->IsDone(); }));
    EXPECT_EQ(second->Text(), "hello world");
}

// One failing callback must not swallow the completions delivered after it.
TEST_F(WebLifecycleTest, ThrowingCallbackIsLoggedAndOthersStillRun) {
    std::vector<std::string> errors;
    const int sink = base::log::AddSink([&](base::LogLevel level, std::string_view line) {
        if (level == base::LogLevel::Error) errors.emplace_back(line);
    });
    base::log::SetConsoleEnabled(false);
    WebRequest failing(service, server.Url("/slow"));
    WebRequest other(service, server.Url("/slow"));
    bool otherRan = false;
    failing.SetCompletion([] { throw std::runtime_error("script broke"); });
    other.SetCompletion([&] { otherRan = true; });
    failing.Send();
    other.Send();
    service.AbortAll();
    ASSERT_TRUE(PumpUntilDelivered(service));
    base::log::SetConsoleEnabled(true);
    base::log::RemoveSink(sink);
    EXPECT_TRUE(otherRan);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("script broke"), std::string::npos);
}

// Requests owned by scripts may be collected after the engine dropped its service.
TEST(WebServiceLifetime, RequestsMayOutliveTheService) {
    testing_support::LoopbackServer server;
    int calls = 0;
    auto service = std::make_unique<engine::WebService>();
    WebRequest inFlight(*service, server.Url("/slow"));
    inFlight.SetCompletion([&] { ++calls; });
    inFlight.Send();
    WebRequest unsent(*service, server.Url("/hello"));
    service.reset();
    ExpectAborted(inFlight);
    unsent.Send();
    EXPECT_TRUE(unsent.IsDone());
    EXPECT_EQ(unsent.Result(), WebResult::ConnectionError);
    inFlight.Abort();
    EXPECT_EQ(calls, 0);
}

}  // namespace
