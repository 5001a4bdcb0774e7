// The payload cipher, the three request signatures and the time stamp of the HTTP layer. The
// game server recomputes every one of them, so each byte here is part of the wire format.
#include "base/error.h"
#include "base/log.h"
#include "base/text.h"
#include "engine/app/clock.h"
#include "engine/app/runtime.h"
#include "host/foundation/aes_tool.h"
#include "host/net/http/http_manager.h"

#include <openssl/evp.h>

#include <algorithm>
#include <chrono>

namespace host {

namespace {

HttpManager::Settings& Shared() {
    static HttpManager::Settings settings;
    return settings;
}

const std::string& PayloadKey() {
    const auto& key = Shared().payloadKey;
    if (key.empty()) throw base::Error("the payload key is not set");
    return key;
}

base::Bytes Digest(const EVP_MD* kind, base::ByteView data) {
    base::Bytes digest(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, kind, nullptr) != 1)
        throw base::Error("digest failed");
    digest.resize(length);
    return digest;
}

void Append(base::Bytes& to, base::ByteView bytes) {
    to.insert(to.end(), bytes.begin(), bytes.end());
}

void Append(base::Bytes& to, std::string_view text) {
    Append(to, base::AsBytes(text));
}

base::Bytes Base64Bytes(base::ByteView bytes) {
    return base::ToBytes(AESTool::ToBase64(bytes));
}

void XorWithKey(base::Bytes& bytes) {
    const auto key = base::AsBytes(PayloadKey());
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= key[i % key.size()];
}

// An error page can be long and binary; the log line keeps a bounded, readable start of it.
std::string ReplyForLog(base::ByteView data) {
    constexpr std::size_t Limit = 256;
    std::string text(base::AsText(data.subspan(0, std::min(data.size(), Limit))));
    for (auto& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n') c = '?';
    }
    if (!base::IsValidUtf8(text)) text = "(" + std::to_string(data.size()) + " bytes, not UTF-8)";
    return data.size() > Limit ? text + "..." : text;
}

const engine::Clock& DeviceClock() {
    static const engine::RealClock real;
    return engine::Runtime::Exists() ? engine::Runtime::Current().GetClock() : real;
}

}  // namespace

void HttpManager::SetSettings(Settings settings) {
    const auto& key = settings.payloadKey;
    if (key.size() != 16 ||
        !std::all_of(key.begin(), key.end(), [](char c) { return c >= 0x20 && c < 0x7F; }))
        throw base::ArgumentError("payloadKey: 16 printable ASCII characters");
    if (settings.loginKeyBytes.size() != 4) throw base::ArgumentError("loginKeyBytes: 4 bytes");
    if (settings.logKeyBytes.size() != 12) throw base::ArgumentError("logKeyBytes: 12 bytes");
    Shared() = std::move(settings);
}

std::int64_t HttpManager::GetTimeStamp() {
    // The server checks against the device's wall clock, so this is deliberately not UTC.
    const auto since = DeviceClock().LocalNow().time_since_epoch();
    const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
    constexpr std::int64_t PerMilli = 1'000'000;
    std::int64_t millis = nanos / PerMilli;
    std::int64_t rest = nanos % PerMilli;
    if (rest < 0) {
        --millis;
        rest += PerMilli;
    }
    if (rest > PerMilli / 2 || (rest == PerMilli / 2 && millis % 2 != 0)) ++millis;
    return millis;
}

std::optional<base::Bytes> HttpManager::Encrypt(std::optional<base::Bytes> buffer) {
    if (!buffer) return std::nullopt;
    try {
        XorWithKey(*buffer);
        return Base64Bytes(*buffer);
    } catch (const std::exception& failure) {
        base::log::Error("HttpManager Encrypt: {}", failure.what());
        return std::nullopt;
    }
}

std::optional<base::Bytes> HttpManager::Decrypt(std::int32_t statusCode,
                                                const std::optional<base::Bytes>& data) {
    if (!data || data->empty()) return std::nullopt;
    try {
        std::string text(base::AsText(*data));
        // Some servers drop the padding; put it back.
        if (text.size() % 4 != 0) text.append(4 - text.size() % 4, '=');
        auto bytes = AESTool::FromBase64(text);
        XorWithKey(bytes);
        return bytes;
    } catch (const std::exception& failure) {
        base::log::Error("StatusCode: {0}\nData: {1}\nException: {2}", statusCode, ReplyForLog(*data),
                         failure.what());
        return std::nullopt;
    }
}

std::optional<std::string> HttpManager::GetLoginSign(base::ByteView data, std::int64_t& time) {
    time = GetTimeStamp();
    try {
        const auto& proof = Shared().loginKeyBytes;
        if (proof.empty()) throw base::Error("the login proof is not set");
        auto message = Base64Bytes(Digest(EVP_sha256(), data));
        Append(message, proof);
        Append(message, std::to_string(time));
        return AESTool::ToBase64(Digest(EVP_md5(), message));
    } catch (const std::exception& failure) {
        base::log::Error("HttpManager GetLoginSign: {}", failure.what());
        return std::nullopt;
    }
}

std::optional<std::string> HttpManager::GetMessageSign(base::ByteView data, std::int64_t offset,
                                                       std::string_view token) {
    try {
        // Wraps as the server's 64-bit sum does; signed overflow would be undefined here.
        const auto shifted = static_cast<std::int64_t>(static_cast<std::uint64_t>(offset) +
                                                       static_cast<std::uint64_t>(Shared().messageAddend));
        base::Bytes message;
        Append(message, std::to_string(offset));
        Append(message, token);
        Append(message, data);
        Append(message, std::to_string(shifted));
        return AESTool::ToBase64(Digest(EVP_md5(), message));
    } catch (const std::exception& failure) {
        base::log::Error("HttpManager GetMessageSign: {}", failure.what());
        return std::nullopt;
    }
}

base::Bytes HttpManager::GetMD5UpperBase64(base::ByteView data) {
    std::string hex = base::ToHex(Digest(EVP_md5(), data));
    std::transform(hex.begin(), hex.end(), hex.begin(),
                   [](char c) { return c >= 'a' && c <= 'f' ? c - 32 : c; });
    return Base64Bytes(base::AsBytes(hex));
}

std::string HttpManager::GetLogSign(base::ByteView data, std::string_view signExtraData) {
    const auto& proof = Shared().logKeyBytes;
    if (proof.empty()) throw base::Error("the log proof is not set");
    auto message = GetMD5UpperBase64(data);
    Append(message, proof);
    Append(message, signExtraData);
    return std::string(base::AsText(GetMD5UpperBase64(message)));
}

}  // namespace host
