#pragma once

#include "base/bytes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace host {

/// An RC4 key schedule done once. Every Apply starts the keystream anew, as each chat payload
/// does, so one key serves any number of payloads without scheduling again. Apply is const and
/// may run on several threads at once.
class RC4Key {
public:
    /// Throws ArgumentError for an empty key, which RC4 cannot schedule.
    explicit RC4Key(base::ByteView key);
    ~RC4Key();

    /// out[i] = input[i] XOR keystream[i]; `out` holds at least input.size() bytes and may be
    /// input itself.
    void Apply(base::ByteView input, std::uint8_t* out) const;

private:
    struct State;
    std::unique_ptr<State> state;
};

/// RC4 over byte arrays, texts and hexadecimal strings, keyed with the UTF-8 bytes of a text key.
/// Keeps no state; any thread. An empty key throws ArgumentError.
class RC4Util {
public:
    using Box = std::array<std::uint8_t, 256>;

    /// input XOR the keystream of the key, in a new array; the input is not changed.
    static base::Bytes RC4Base(base::ByteView input, std::string_view mKkey);
    /// The permutation after the key schedule; nothing for an empty key.
    static std::optional<Box> initKey(std::string_view aKey);

    static base::Bytes encryptRC4Byte(base::ByteView data, std::string_view key);
    static base::Bytes decryptRC4Byte(base::ByteView data, std::string_view key);
    /// RC4 of the text's UTF-8 bytes.
    static base::Bytes encryptRC4Byte(std::string_view data, std::string_view key);
    /// RC4 of the bytes that the hexadecimal text spells.
    static base::Bytes decryptRC4Byte(std::string_view hexData, std::string_view key);

    /// Lowercase hexadecimal of the ciphertext.
    static std::string encryptRC4(std::string_view data, std::string_view key);
    static std::string encryptRC4(base::ByteView data, std::string_view key);
    /// The plaintext bytes as asString gives them: ASCII texts come back as they went in.
    static std::string decryptRC4(base::ByteView data, std::string_view key);
    static std::string decryptRC4(std::string_view hexData, std::string_view key);

    /// A text of one character per byte whose code point is the byte's value, in UTF-8.
    static std::string asString(base::ByteView buf);
    /// Two lowercase hexadecimal digits per character: the low 8 bits of its code point.
    /// Throws FormatError for text that is not UTF-8.
    static std::string toHexString(std::string_view s);
    /// length/2 bytes from pairs of digits; a last odd digit is ignored. Throws FormatError for a
    /// character that is no hexadecimal digit.
    static base::Bytes HexString2Bytes(std::string_view src);
    /// The byte whose high half is digit src0 and low half digit src1 (0-9, a-f, A-F).
    static std::uint8_t uniteBytes(std::uint8_t src0, std::uint8_t src1);
};

}  // namespace host
