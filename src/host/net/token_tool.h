#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

/// The names of the token pools the system and the scripts use.
struct TokenKey {
    static constexpr std::string_view Normal = "Normal";
    static constexpr std::string_view GameLoad = "GameLoad";
    static constexpr std::string_view NetError = "NetError";
    static constexpr std::string_view ErrorDirectory = "ErrorDirectory";
    static constexpr std::string_view Payment = "Payment";
    static constexpr std::string_view EnterGame = "EnterGame";
    static constexpr std::string_view Download = "Download";
    static constexpr std::string_view RequestId = "RequestId";
};

/// Opaque random tokens from named pools, so that the log records of one activity (a game load, a
/// payment) carry the same token and the next activity of that kind moves on to a fresh one; and
/// the request ids of the HTTP layer. Tokens are made only when a pool is registered and need the
/// AES settings. Main thread.
class TokenTool {
public:
    static constexpr std::int32_t PoolSize = 100;

    /// One pool of tokens and the index of the current one.
    class TokenPool {
    public:
        const std::string& GetToken() const { return TokenList[static_cast<std::size_t>(Offset)]; }
        /// Moves on to the next token, back to the first after the last.
        const std::string& RefreshToken();
        /// Replaces the tokens and keeps the offset.
        void RegisterToken(std::vector<std::string> tokenList) { TokenList = std::move(tokenList); }

        std::vector<std::string> TokenList;
        std::int32_t Offset = 0;
    };

    static void InitToken(const std::vector<std::string>& tokenKeys);
    /// Makes a pool under the name unless one is registered already.
    static void RegisterToken(std::string_view tokenKey);
    /// The pool's current token; the pool is registered first when needed.
    static std::string GetToken(std::string_view tokenKey = TokenKey::Normal);
    /// The pool's next token; a pool registered by this call answers its first token.
    static std::string RefreshToken(std::string_view tokenKey = TokenKey::Normal);
    /// A fresh random id of 32 lower-case hexadecimal digits.
    static std::string Get32BitToken();
};

}  // namespace host
