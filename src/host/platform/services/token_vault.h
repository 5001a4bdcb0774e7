#pragma once

#include <string>
#include <string_view>

namespace host {

/// Secrets kept in the preferences (access tokens): sealed with AES-256-GCM under a key that the
/// platform's key store makes for this install, so a copied preferences file is of no use on its
/// own. A sealed value is the text "gcm1:" and the hexadecimal nonce, ciphertext and tag; a fresh
/// random nonce each time. Any thread.
class TokenVault {
public:
    static constexpr std::string_view Version = "gcm1:";

    /// Throws base::Error when the key store gives no key: the caller then keeps nothing.
    static std::string Seal(std::string_view plain);
    /// The plain text of a sealed value. A value that does not open (a plain one written before
    /// values were sealed, or one sealed under a key this install no longer has) comes back unchanged.
    static std::string Open(std::string_view stored);
};

}  // namespace host
