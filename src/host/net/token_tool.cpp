#include "host/net/token_tool.h"

#include "base/bytes.h"
#include "base/error.h"
#include "base/text.h"
#include "engine/app/clock.h"
#include "engine/app/runtime.h"
#include "host/foundation/aes_tool.h"

#include <openssl/rand.h>

#include <map>
#include <random>

namespace host {
namespace {

std::map<std::string, TokenTool::TokenPool, std::less<>>& TokenDict() {
    static std::map<std::string, TokenTool::TokenPool, std::less<>> pools;
    return pools;
}

std::mt19937& SeedRandom() {
    static std::mt19937 generator(static_cast<std::uint32_t>(
        engine::Runtime::Exists() ? engine::Runtime::Current().GetClock().TickCount()
                                  : std::random_device()()));
    return generator;
}

// Eight random bytes read as UTF-8 text (what is no valid text becomes U+FFFD), then encrypted:
// the token carries no readable pattern.
std::string MakeToken() {
    std::string bytes(8, '\0');
    for (auto& byte : bytes) byte = static_cast<char>(SeedRandom()() & 0xFF);
    std::string text;
    for (std::size_t at = 0; at < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        bool valid = length != 0 && at + length <= bytes.size();
        for (std::size_t i = 1; valid && i < length; ++i)
            valid = (static_cast<unsigned char>(bytes[at + i]) & 0xC0) == 0x80;
        if (valid && length > 1 && !base::IsValidUtf8(std::string_view(bytes).substr(at, length)))
            valid = false;
        text += valid ? std::string_view(bytes).substr(at, length) : std::string_view("\xEF\xBF\xBD");
        at += valid ? length : 1;
    }
    return AESTool::AESEncryptToString(text);
}

TokenTool::TokenPool& Registered(std::string_view tokenKey, bool& made) {
    auto& pools = TokenDict();
    made = false;
    if (const auto found = pools.find(tokenKey); found != pools.end()) return found->second;
    TokenTool::TokenPool pool;
    for (std::int32_t i = 0; i < TokenTool::PoolSize; ++i) pool.TokenList.push_back(MakeToken());
    made = true;
    return pools.emplace(std::string(tokenKey), std::move(pool)).first->second;
}

}  // namespace

const std::string& TokenTool::TokenPool::RefreshToken() {
    if (TokenList.empty()) throw base::ArgumentError("TokenPool: no tokens");
    Offset = static_cast<std::int32_t>((static_cast<std::size_t>(Offset) + 1) % TokenList.size());
    return GetToken();
}

void TokenTool::InitToken(const std::vector<std::string>& tokenKeys) {
    for (const auto& key : tokenKeys) RegisterToken(key);
}

void TokenTool::RegisterToken(std::string_view tokenKey) {
    bool made = false;
    Registered(tokenKey, made);
}

std::string TokenTool::GetToken(std::string_view tokenKey) {
    bool made = false;
    return Registered(tokenKey, made).GetToken();
}

std::string TokenTool::RefreshToken(std::string_view tokenKey) {
    bool made = false;
    auto& pool = Registered(tokenKey, made);
    return made ? pool.GetToken() : pool.RefreshToken();
}

std::string TokenTool::Get32BitToken() {
    unsigned char id[16];
    if (RAND_bytes(id, sizeof id) != 1) throw base::Error("no random source for request ids");
    id[6] = static_cast<unsigned char>((id[6] & 0x0F) | 0x40);  // a version-4 GUID
    id[8] = static_cast<unsigned char>((id[8] & 0x3F) | 0x80);
    return base::ToHex(base::ByteView(id, sizeof id));
}

}  // namespace host
