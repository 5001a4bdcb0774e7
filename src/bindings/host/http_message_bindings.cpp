// The HTTP layer's message senders as the scripts see them: the message is a table made by
// pb.new or pb.decode, which knows its type. Only the compiled catalogue's types are sent.
#include "bindings/host/host_bindings.h"
#include "host/net/http/http_manager.h"
#include "lua/message_convert.h"
#include "lua/object_convert.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <memory>

namespace gp = google::protobuf;

namespace bindings {
namespace {

/// A message of the catalogue, read from a script's typed table.
struct CatalogueMessage {
    std::shared_ptr<gp::Message> message;
};

}  // namespace
}  // namespace bindings

namespace lua {

template <>
struct Convert<bindings::CatalogueMessage> {
    static const gp::Descriptor* TypeOf(lua_State* L, int index) {
        const auto name = MessageTypeOf(L, index);
        return name.empty() ? nullptr : gp::DescriptorPool::generated_pool()->FindMessageTypeByName(name);
    }
    static bool Is(lua_State* L, int index) { return TypeOf(L, index) != nullptr; }
    static bindings::CatalogueMessage Get(lua_State* L, int index) {
        const auto* type = TypeOf(L, index);
        if (!type)
            detail::ThrowExpected(L, index, "a message of the catalogue (made by pb.new or pb.decode)");
        std::shared_ptr<gp::Message> message(
            gp::MessageFactory::generated_factory()->GetPrototype(type)->New());
        MessageFromTable(L, index, *message);
        return {std::move(message)};
    }
};

}  // namespace lua

namespace bindings {
namespace {

using host::HttpManager;
using Message = std::optional<CatalogueMessage>;
using ScriptResult =
    base::Delegate<void(std::int32_t, std::optional<std::string>, std::optional<std::string>)>;

template <class HostCallBack>
HostCallBack FromScript(ScriptResult callBack) {
    if (!callBack) return {};
    return [callBack = std::move(callBack)](std::int32_t code, std::optional<base::Bytes> data,
                                            std::optional<std::string> requestID) {
        std::optional<std::string> text;
        if (data) text = std::string(base::AsText(*data));
        callBack(code, std::move(text), std::move(requestID));
    };
}

const gp::Message* Pointer(const Message& data) {
    return data ? data->message.get() : nullptr;
}

void SendJMLoginRequest(HttpManager& m, const std::string& url, const Message& data, bool loadingFlag,
                        ScriptResult success, ScriptResult failed) {
    m.SendJMLoginRequest(url, Pointer(data), loadingFlag,
                         FromScript<HttpManager::JMSuccessCallBack>(std::move(success)),
                         FromScript<HttpManager::JMFailedCallBack>(std::move(failed)));
}

void SendJMMessageRequest(HttpManager& m, const std::string& url, std::int64_t offset,
                          const std::string& token, const Message& data, bool loadingFlag,
                          ScriptResult success, ScriptResult failed) {
    m.SendJMMessageRequest(url, offset, token, Pointer(data), loadingFlag,
                           FromScript<HttpManager::JMSuccessCallBack>(std::move(success)),
                           FromScript<HttpManager::JMFailedCallBack>(std::move(failed)));
}

}  // namespace

void BindHttpMessages(lua::Namespace& host) {
    host.Class<HttpManager>("HttpManager")
        .Method<&SendJMLoginRequest>("SendJMLoginRequest")
        .Method<&SendJMMessageRequest>("SendJMMessageRequest");
}

}  // namespace bindings
