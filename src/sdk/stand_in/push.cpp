#include "sdk/stand_in/push.h"

#include <fmt/core.h>

#include <random>

namespace sdk {
namespace {

std::string NewToken() {
    std::random_device random;
    std::string token;
    for (int i = 0; i < 4; ++i) token += fmt::format("{:08x}", random());
    return token + ":push-" + fmt::format("{:08x}{:08x}", random(), random());
}

}  // namespace

PushStandIn::PushStandIn(ServiceContext& context) : context(context), token(NewToken()) {}

void PushStandIn::CheckDependencies(std::function<void(int status)> done) {
    context.Record("push", "check_dependencies");
    context.Respond(
        "push", [done] { done(Available); }, [done] { done(UnavailableOther); });
}

std::string PushStandIn::StatusName(int status) const {
    return status == Available ? "Available" : status == UnavailableOther ? "UnavailableOther" : "Unknown";
}

void PushStandIn::SetHandlers(MessageHandler message, TokenHandler tokenHandler) {
    bool registers = false;
    {
        const std::lock_guard guard(shared->lock);
        shared->onMessage = std::move(message);
        shared->onToken = std::move(tokenHandler);
        registers = shared->onToken && shared->registerOnInit;
    }
    context.Record("push", "set_handlers", {{"listening", registers}});
    if (!registers) return;
    context.Respond("push", [&context = context, shared = shared, token = token] {
        TokenHandler handler;
        {
            const std::lock_guard guard(shared->lock);
            handler = shared->onToken;
        }
        context.Record("push", "token", {{"token", Digest(token)}});
        if (handler) handler(token);
    });
}

void PushStandIn::Answer(std::string_view operation, std::function<void(const PushTask&)> done) {
    auto refused = [done, operation = std::string(operation)] {
        done(PushTask{.state = PushTask::State::Failed,
                      .errors = {{.code = "ServiceUnavailable", .message = operation + " was refused"}}});
    };
    context.Respond(
        "push", [done = std::move(done)] { done(PushTask{}); }, std::move(refused));
}

void PushStandIn::Subscribe(const std::string& topic, std::function<void(const PushTask&)> done) {
    context.Record("push", "subscribe", {{"topic", topic}});
    Answer("subscribe", std::move(done));
}

void PushStandIn::RequestPermission(std::function<void(const PushTask&)> done) {
    context.Record("push", "request_permission");
    Answer("permission", std::move(done));
}

bool PushStandIn::TokenRegistrationOnInit() const {
    const std::lock_guard guard(shared->lock);
    return shared->registerOnInit;
}

void PushStandIn::SetTokenRegistrationOnInit(bool enabled) {
    const std::lock_guard guard(shared->lock);
    shared->registerOnInit = enabled;
}

void PushStandIn::Send(PushMessage message) {
    context.After(std::chrono::milliseconds{0},
                  [&context = context, shared = shared, message = std::move(message)] {
                      MessageHandler handler;
                      {
                          const std::lock_guard guard(shared->lock);
                          handler = shared->onMessage;
                      }
                      context.Record("push", "message", {{"delivered", static_cast<bool>(handler)}});
                      if (handler) handler(message);
                  });
}

}  // namespace sdk
