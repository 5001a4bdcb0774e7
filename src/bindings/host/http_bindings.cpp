// The HTTP layer as the scripts see it. Bodies travel as Lua strings both ways; a Lua table has no
// order of its own, so header and form tables are sent in the order of their keys.
#include "bindings/host/host_bindings.h"
#include "host/net/http/http_manager.h"
#include "lua/object_convert.h"

namespace bindings {
namespace {

using host::HttpManager;
using host::HttpRequestInfo;
using host::HttpRequestState;
using host::HttpResponseInfo;
using Body = std::optional<std::string>;
using ScriptResult = base::Delegate<void(std::int32_t, Body, std::optional<std::string>)>;
using Table = std::optional<std::map<std::string, std::string>>;

std::optional<base::Bytes> BytesOf(const Body& body) {
    if (!body) return std::nullopt;
    return base::ToBytes(*body);
}

// The host's delegates carry bytes; the script's function gets them as a string.
template <class HostCallBack>
HostCallBack FromScript(ScriptResult callBack) {
    if (!callBack) return {};
    return [callBack = std::move(callBack)](std::int32_t code, std::optional<base::Bytes> data,
                                            std::optional<std::string> requestID) {
        Body text;
        if (data) text = std::string(base::AsText(*data));
        callBack(code, std::move(text), std::move(requestID));
    };
}

host::HttpPairs PairsOf(const Table& table) {
    if (!table) return {};
    return {table->begin(), table->end()};
}

std::shared_ptr<HttpManager> Instance() {
    return HttpManager::InstancePtr();
}
void DestroyHttp(HttpManager& http) {
    http.Destroy();
}
void SendHttpRequest(HttpManager& m, const std::string& url, engine::WebMethod method, bool loadingFlag,
                     const Table& header, const Table& field, const Body& data,
                     HttpManager::HttpResponseCallBack callBack) {
    m.SendHttpRequest(url, method, loadingFlag, PairsOf(header), PairsOf(field), BytesOf(data),
                      std::move(callBack));
}
void SendLoginRequest(HttpManager& m, const std::string& url, const Body& data, bool loadingFlag,
                      ScriptResult success, ScriptResult failed) {
    m.SendLoginRequest(url, BytesOf(data), loadingFlag,
                       FromScript<HttpManager::JMSuccessCallBack>(std::move(success)),
                       FromScript<HttpManager::JMFailedCallBack>(std::move(failed)));
}
void SendMessageRequest(HttpManager& m, const std::string& url, std::int64_t offset, const std::string& token,
                        const Body& data, bool loadingFlag, ScriptResult success, ScriptResult failed) {
    m.SendMessageRequest(url, offset, token, BytesOf(data), loadingFlag,
                         FromScript<HttpManager::JMSuccessCallBack>(std::move(success)),
                         FromScript<HttpManager::JMFailedCallBack>(std::move(failed)));
}
void SendMessageRequest2(HttpManager& m, const std::string& url, const std::string& token, const Body& data,
                         bool loadingFlag, ScriptResult success, ScriptResult failed) {
    m.SendMessageRequest2(url, token, BytesOf(data), loadingFlag,
                          FromScript<HttpManager::JMSuccessCallBack>(std::move(success)),
                          FromScript<HttpManager::JMFailedCallBack>(std::move(failed)));
}
void SendJMLogRequest(HttpManager& m, const std::string& url, const std::string& nonce, const Body& data,
                      bool loadingFlag, ScriptResult success, ScriptResult failed) {
    m.SendJMLogRequest(url, nonce, BytesOf(data), loadingFlag,
                       FromScript<HttpManager::JMSuccessCallBack>(std::move(success)),
                       FromScript<HttpManager::JMFailedCallBack>(std::move(failed)));
}

std::string Url(const HttpRequestInfo& r) {
    return r.Url;
}
HttpRequestState State(const HttpRequestInfo& r) {
    return r.State;
}
std::optional<std::string> Exception(const HttpRequestInfo& r) {
    return r.Exception;
}
std::optional<std::string> FirstHeader(HttpRequestInfo& r, const std::string& name) {
    return r.GetFirstHeaderValue(name);
}
std::int32_t StatusCode(const HttpResponseInfo& r) {
    return r.StatusCode;
}
bool IsSuccess(const HttpResponseInfo& r) {
    return r.IsSuccess;
}
std::string Data(const HttpResponseInfo& r) {
    return std::string(base::AsText(r.Data));
}

}  // namespace

void BindHttp(lua::Namespace& host) {
    using engine::WebMethod;
    host.Enum<WebMethod>("HttpMethod", {{"Get", WebMethod::Get},
                                        {"Post", WebMethod::Post},
                                        {"Put", WebMethod::Put},
                                        {"Head", WebMethod::Head},
                                        {"Delete", WebMethod::Delete}});
    using S = HttpRequestState;
    host.Enum<S>("HttpRequestState", {{"Initial", S::Initial},
                                      {"Processing", S::Processing},
                                      {"Finished", S::Finished},
                                      {"Error", S::Error},
                                      {"Aborted", S::Aborted},
                                      {"ConnectionTimedOut", S::ConnectionTimedOut},
                                      {"TimedOut", S::TimedOut}});
    host.Class<HttpRequestInfo>("HttpRequestInfo")
        .Property<&Url>("Url")
        .Property<&State>("State")
        .Property<&Exception>("Exception")
        .Method<&FirstHeader>("GetFirstHeaderValue");
    host.Class<HttpResponseInfo>("HttpResponseInfo")
        .Property<&StatusCode>("StatusCode")
        .Property<&IsSuccess>("IsSuccess")
        .Property<&Data>("Data");
    host.Class<HttpManager>("HttpManager")
        .StaticProperty<&Instance>("Instance")
        .Static<&Instance>("GetInstance")
        .Method<&DestroyHttp>("Destroy")
        .Method<&SendHttpRequest>("SendHttpRequest")
        .Method<&SendLoginRequest>("SendLoginRequest")
        .Method<&SendMessageRequest>("SendMessageRequest")
        .Method<&SendMessageRequest2>("SendMessageRequest2")
        .Method<&SendJMLogRequest>("SendJMLogRequest")
        .Static<&HttpManager::GetTimeStamp>("GetTimeStamp");
}

}  // namespace bindings
