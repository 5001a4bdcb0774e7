#pragma once

#include "base/bytes.h"
#include "base/delegate.h"
#include "engine/web/web_types.h"
#include "host/foundation/singleton.h"
#include "host/net/http/http_exchange.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace google::protobuf {
class Message;
}

namespace host {

/// The scripts' client for the game server and the log server. Each sender makes one POST with a
/// fixed header set: the protobuf senders encipher and sign the body, the JSON and log senders send
/// it as given. The reply reaches one of two delegates with (status, body, request id); the body is
/// deciphered for the protobuf senders. Failures without a reply give a negative code instead:
/// -10000 when no request was made, -10001 minus the request state when no answer came.
///
/// Nothing is kept between requests and nothing is retried. A request that cannot be built (a URL
/// that does not parse, a header holding a line break) is logged and dropped: no delegate runs.
/// Main thread; completions run in the frame's web stage.
class HttpManager : public Singleton<HttpManager> {
public:
    /// What the deployment shares with the game server: the payload key (16 printable ASCII
    /// characters), the 4 login and 12 log proof bytes, and the addend of the message signature.
    struct Settings {
        std::string payloadKey;
        base::Bytes loginKeyBytes;
        base::Bytes logKeyBytes;
        std::int64_t messageAddend = 0;
    };

    using JMSuccessCallBack =
        base::Delegate<void(std::int32_t responseCode, std::optional<base::Bytes> responseData,
                            std::optional<std::string> requestID)>;
    using JMFailedCallBack =
        base::Delegate<void(std::int32_t responseCode, std::optional<base::Bytes> errorData,
                            std::optional<std::string> requestID)>;
    /// The completion of SendHttpRequest. The flag holds only for status 200 with no time-out.
    using HttpResponseCallBack = base::Delegate<void(
        bool flag, std::shared_ptr<const HttpRequestInfo> request,
        std::shared_ptr<const HttpResponseInfo> response, std::optional<std::string> requestID)>;

    /// Seconds until a request without a connection, and any request, ends as timed out. These
    /// are the game's values; a test may shorten them.
    static inline double ConnectTimeoutSeconds = 20;
    static inline double TimeoutSeconds = 30;

    /// Takes the deployment's values; until then the ciphers and signatures fail (logged, no
    /// result). Throws ArgumentError for values out of their form.
    static void SetSettings(Settings settings);

    /// Sends one request with the headers and form fields in their order and `data` as the raw
    /// body (none when empty), with the 20 s connect and 30 s total time-outs. With `loadingFlag`
    /// the top loading indicator shows after the send and hides when it completes.
    void SendHttpRequest(const std::string& url, engine::WebMethod methodType, bool loadingFlag,
                         const HttpPairs& header, const HttpPairs& field,
                         const std::optional<base::Bytes>& data, HttpResponseCallBack callBack);

    void SendLoginRequest(const std::string& url, std::optional<base::Bytes> data, bool loadingFlag,
                          JMSuccessCallBack successCallBack, JMFailedCallBack failedCallBack);
    void SendJMLoginRequest(const std::string& url, const google::protobuf::Message* data, bool loadingFlag,
                            JMSuccessCallBack successCallBack, JMFailedCallBack failedCallBack);
    void SendMessageRequest(const std::string& url, std::int64_t offset, const std::string& token,
                            std::optional<base::Bytes> data, bool loadingFlag,
                            JMSuccessCallBack successCallBack, JMFailedCallBack failedCallBack);
    void SendJMMessageRequest(const std::string& url, std::int64_t offset, const std::string& token,
                              const google::protobuf::Message* data, bool loadingFlag,
                              JMSuccessCallBack successCallBack, JMFailedCallBack failedCallBack);
    /// A JSON body as given, with no signature; the reply body is passed on as received.
    void SendMessageRequest2(const std::string& url, const std::string& token,
                             const std::optional<base::Bytes>& data, bool loadingFlag,
                             JMSuccessCallBack successCallBack, JMFailedCallBack failedCallBack);
    /// A JSON log body as given, signed with the nonce; the reply body is passed on as received.
    void SendJMLogRequest(const std::string& url, const std::string& signExtraData,
                          const std::optional<base::Bytes>& data, bool loadingFlag,
                          JMSuccessCallBack successCallBack, JMFailedCallBack failedCallBack);

    // The payload cipher and the signatures the game server recomputes.

    /// Milliseconds from 1970 to the device's local wall-clock time, rounded half to even.
    static std::int64_t GetTimeStamp();
    /// Base64 of the body XORed with the payload key; none for no body or on failure (logged).
    /// The caller's bytes are left alone.
    static std::optional<base::Bytes> Encrypt(std::optional<base::Bytes> buffer);
    /// The reverse for a reply, which may have lost its trailing "=". None for an empty or
    /// absent reply, and for text that is not Base64 (logged with the status code).
    static std::optional<base::Bytes> Decrypt(std::int32_t statusCode,
                                              const std::optional<base::Bytes>& data);
    /// Base64 of MD5(Base64(SHA-256(body)) || login proof || time). `time` gets the time stamp used.
    static std::optional<std::string> GetLoginSign(base::ByteView data, std::int64_t& time);
    /// Base64 of MD5(offset || token || body || offset + addend), the sum wrapping at 64 bits.
    static std::optional<std::string> GetMessageSign(base::ByteView data, std::int64_t offset,
                                                     std::string_view token);
    /// Base64 of the upper-case hexadecimal MD5 of the bytes: 44 bytes.
    static base::Bytes GetMD5UpperBase64(base::ByteView data);
    /// GetMD5UpperBase64(GetMD5UpperBase64(body) || log proof || nonce), as text.
    static std::string GetLogSign(base::ByteView data, std::string_view signExtraData);

private:
    enum class ReplyBody { Deciphered, AsReceived };

    void SendProtobuf(const std::string& url, base::Bytes body, const std::string& sign, std::int64_t time,
                      const std::optional<std::pair<std::int64_t, std::string>>& offsetAndToken,
                      bool loadingFlag, JMSuccessCallBack successCallBack, JMFailedCallBack failedCallBack);
    static HttpResponseCallBack SenderCompletion(std::string url, ReplyBody replyBody,
                                                 JMSuccessCallBack successCallBack,
                                                 JMFailedCallBack failedCallBack);
    static HttpPairs GetJMHttpHeaders(base::ByteView data, const std::string& sign, std::int64_t time);
    static HttpPairs GetLogHttpHeader(base::ByteView data, const std::string& sign,
                                      const std::string& signExtraData);
};

}  // namespace host
