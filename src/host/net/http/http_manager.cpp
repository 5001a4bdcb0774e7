// The senders of the HTTP layer: header sets, the request itself and the two completions.
#include "host/net/http/http_manager.h"

#include "base/error.h"
#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/web/web_request.h"
#include "engine/web/web_service.h"
#include "engine/web/web_url.h"
#include "host/core/ui_utils.h"
#include "host/net/messages/code_stream.h"
#include "host/net/net_class.h"
#include "host/net/token_tool.h"

#include <fmt/core.h>
#include <google/protobuf/message.h>

namespace host {

namespace {

constexpr const char* ProtobufType = "application/x-protobuf;charset=UTF-8";
constexpr const char* JsonType = "application/json;charset=UTF-8";
constexpr const char* AcceptedEncodings = "gzip, deflate, br";

std::string DataLength(base::ByteView body) {
    return std::to_string(body.size());
}

base::Bytes Utf8(std::string_view text) {
    return base::ToBytes(text);
}

void ShowTopLoading(bool show) {
    UIUtils::GetInstance().ShowTopLoading(show);
}

// The protobuf encoding of a message of the catalogue; none (logged) when there is no message or
// it cannot be encoded.
std::optional<base::Bytes> ProtoBody(const google::protobuf::Message* message) {
    if (!message) {
        base::log::Error("HttpManager: no message to send");
        return std::nullopt;
    }
    try {
        return CodeStream::ProtoSerialize(*message);
    } catch (const std::exception& failure) {
        base::log::Error("HttpManager: message {} could not be encoded: {}", message->GetTypeName(),
                         failure.what());
        return std::nullopt;
    }
}

}  // namespace

HttpPairs HttpManager::GetJMHttpHeaders(base::ByteView data, const std::string& sign, std::int64_t time) {
    return {{"Content-Type", ProtobufType},        {"Accept", ProtobufType},
            {"DataLength", DataLength(data)},      {"Sign", sign},
            {"Timestamp", std::to_string(time)},   {"requestId", TokenTool::Get32BitToken()},
            {"Accept-Encoding", AcceptedEncodings}};
}

HttpPairs HttpManager::GetLogHttpHeader(base::ByteView data, const std::string& sign,
                                        const std::string& signExtraData) {
    return {{"Content-Type", "application/json"},
            {"Accept", "application/json"},
            {"DataLength", DataLength(data)},
            {"Sign", sign},
            {"Nonce", signExtraData}};
}

void HttpManager::SendHttpRequest(const std::string& url, engine::WebMethod methodType, bool loadingFlag,
                                  const HttpPairs& header, const HttpPairs& field,
                                  const std::optional<base::Bytes>& data, HttpResponseCallBack callBack) {
    std::shared_ptr<engine::WebRequest> request;
    auto info = std::make_shared<HttpRequestInfo>(HttpRequestInfo{.Url = url, .Headers = header});
    try {
        if (!engine::IsAbsoluteUrl(url)) throw base::ArgumentError("not an absolute URL");
        request = std::make_shared<engine::WebRequest>(engine::Runtime::Current().Web(), url, methodType);
        for (const auto& [name, value] : header) {
            request->SetHeader(name, value);
            if (name == "requestId")
                base::log::Info("SendHttpRequest Send URL: {0} requestId: {1}", url, value);
        }
        for (const auto& [name, value] : field) request->AddField(name, value);
        if (data && !data->empty()) request->SetBody(*data);
        request->SetConnectTimeout(ConnectTimeoutSeconds);
        request->SetTimeout(TimeoutSeconds);
        // The request keeps itself alive through its completion; the service drops the completion
        // once it has run (or at shutdown), and the request with it.
        request->SetCompletion([request, info, loadingFlag, callBack = std::move(callBack)] {
            if (loadingFlag) ShowTopLoading(false);
            info->State = StateOf(*request);
            if (!request->Error().empty()) info->Exception = request->Error();
            std::shared_ptr<const HttpResponseInfo> response;
            if (auto answer = ResponseOf(*request))
                response = std::make_shared<HttpResponseInfo>(std::move(*answer));
            const bool timedOut = info->State == HttpRequestState::ConnectionTimedOut ||
                                  info->State == HttpRequestState::TimedOut;
            const bool flag = !timedOut && response && response->IsSuccess && response->StatusCode == 200;
            callBack.InvokeIfSet(flag, info, response, info->GetFirstHeaderValue("requestId"));
        });
        request->Send();
    } catch (const std::exception& failure) {
        if (request) request->SetCompletion(nullptr);
        base::log::Error("SendHttpRequest {}: {}", url, failure.what());
        return;
    }
    if (loadingFlag) ShowTopLoading(true);
}

HttpManager::HttpResponseCallBack HttpManager::SenderCompletion(std::string url, ReplyBody replyBody,
                                                                JMSuccessCallBack successCallBack,
                                                                JMFailedCallBack failedCallBack) {
    return [url = std::move(url), replyBody, successCallBack = std::move(successCallBack),
            failedCallBack = std::move(failedCallBack)](
               bool flag, const std::shared_ptr<const HttpRequestInfo>& request,
               const std::shared_ptr<const HttpResponseInfo>& response,
               const std::optional<std::string>& requestID) {
        if (!request) {
            failedCallBack.InvokeIfSet(NetClass::SENDMSGERROR, Utf8("_Request is null"), requestID);
            return;
        }
        if (response) {
            const std::int32_t code = response->StatusCode;
            std::optional<base::Bytes> data = replyBody == ReplyBody::Deciphered
                                                  ? Decrypt(code, response->Data)
                                                  : std::optional<base::Bytes>(response->Data);
            if (flag)
                successCallBack.InvokeIfSet(code, std::move(data), requestID);
            else
                failedCallBack.InvokeIfSet(code, std::move(data), requestID);
            return;
        }
        const auto state = static_cast<std::int32_t>(request->State);
        const auto text = fmt::format("_Response is null! URL: {0} RequestState: {1}, Exception: {2}", url,
                                      state, request->Exception.value_or("Exception is null"));
        failedCallBack.InvokeIfSet(-(10001 + state), Utf8(text), requestID);
    };
}

void HttpManager::SendProtobuf(const std::string& url, base::Bytes body, const std::string& sign,
                               std::int64_t time,
                               const std::optional<std::pair<std::int64_t, std::string>>& offsetAndToken,
                               bool loadingFlag, JMSuccessCallBack successCallBack,
                               JMFailedCallBack failedCallBack) {
    auto headers = GetJMHttpHeaders(body, sign, time);
    if (offsetAndToken) {
        headers.emplace_back("Offset", std::to_string(offsetAndToken->first));
        headers.emplace_back("Token", offsetAndToken->second);
    }
    SendHttpRequest(
        url, engine::WebMethod::Post, loadingFlag, headers, {}, body,
        SenderCompletion(url, ReplyBody::Deciphered, std::move(successCallBack), std::move(failedCallBack)));
}

void HttpManager::SendLoginRequest(const std::string& url, std::optional<base::Bytes> data, bool loadingFlag,
                                   JMSuccessCallBack successCallBack, JMFailedCallBack failedCallBack) {
    const auto body = Encrypt(std::move(data)).value_or(base::Bytes{});
    std::int64_t time = 0;
    const auto sign = GetLoginSign(body, time);  // reads the clock after the cipher
    if (!sign) return;
    SendProtobuf(url, body, *sign, time, std::nullopt, loadingFlag, std::move(successCallBack),
                 std::move(failedCallBack));
}

void HttpManager::SendJMLoginRequest(const std::string& url, const google::protobuf::Message* data,
                                     bool loadingFlag, JMSuccessCallBack successCallBack,
                                     JMFailedCallBack failedCallBack) {
    auto encoded = ProtoBody(data);
    if (!encoded) return;
    SendLoginRequest(url, std::move(encoded), loadingFlag, std::move(successCallBack),
                     std::move(failedCallBack));
}

void HttpManager::SendMessageRequest(const std::string& url, std::int64_t offset, const std::string& token,
                                     std::optional<base::Bytes> data, bool loadingFlag,
                                     JMSuccessCallBack successCallBack, JMFailedCallBack failedCallBack) {
    const std::int64_t time = GetTimeStamp();
    const auto body = Encrypt(std::move(data)).value_or(base::Bytes{});
    const auto sign = GetMessageSign(body, offset, token);
    if (!sign) return;
    SendProtobuf(url, body, *sign, time, std::pair(offset, token), loadingFlag, std::move(successCallBack),
                 std::move(failedCallBack));
}

void HttpManager::SendJMMessageRequest(const std::string& url, std::int64_t offset, const std::string& token,
                                       const google::protobuf::Message* data, bool loadingFlag,
                                       JMSuccessCallBack successCallBack, JMFailedCallBack failedCallBack) {
    auto encoded = ProtoBody(data);
    if (!encoded) return;
    SendMessageRequest(url, offset, token, std::move(encoded), loadingFlag, std::move(successCallBack),
                       std::move(failedCallBack));
}

void HttpManager::SendMessageRequest2(const std::string& url, const std::string& token,
                                      const std::optional<base::Bytes>& data, bool loadingFlag,
                                      JMSuccessCallBack successCallBack, JMFailedCallBack failedCallBack) {
    const auto body = data.value_or(base::Bytes{});
    const HttpPairs headers{{"Content-Type", JsonType},
                            {"Accept", JsonType},
                            {"DataLength", DataLength(body)},
                            {"Timestamp", std::to_string(GetTimeStamp())},
                            {"requestId", TokenTool::Get32BitToken()},
                            {"Accept-Encoding", AcceptedEncodings},
                            {"Token", token}};
    SendHttpRequest(
        url, engine::WebMethod::Post, loadingFlag, headers, {}, body,
        SenderCompletion(url, ReplyBody::AsReceived, std::move(successCallBack), std::move(failedCallBack)));
}

void HttpManager::SendJMLogRequest(const std::string& url, const std::string& signExtraData,
                                   const std::optional<base::Bytes>& data, bool loadingFlag,
                                   JMSuccessCallBack successCallBack, JMFailedCallBack failedCallBack) {
    const auto body = data.value_or(base::Bytes{});
    std::string sign;
    try {
        sign = GetLogSign(body, signExtraData);
    } catch (const std::exception& failure) {
        base::log::Error("SendJMLogRequest {}: {}", url, failure.what());
        return;
    }
    SendHttpRequest(
        url, engine::WebMethod::Post, loadingFlag, GetLogHttpHeader(body, sign, signExtraData), {}, body,
        SenderCompletion(url, ReplyBody::AsReceived, std::move(successCallBack), std::move(failedCallBack)));
}

}  // namespace host
