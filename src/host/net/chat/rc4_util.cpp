/*
 * Runs RC4 through OpenSSL and converts between bytes, texts and hexadecimal. The encrypt and
 * decrypt functions all end in RC4Base, which schedules a fresh RC4Key per call and applies it
 * once; they differ in how input is decoded and output is spelled. Hexadecimal output passes
 * through asString and toHexString, which together give two digits per ciphertext byte. RC4Key on
 * its own suits callers that apply one key many times.
 */
#include "host/net/chat/rc4_util.h"

#include "base/error.h"

#include <fmt/core.h>

// The low-level RC4 calls are marked deprecated in favour of providers, which would add a
// provider look-up to every packet; the cipher itself is what the chat server speaks.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/rc4.h>

#include <utility>

namespace host {

struct RC4Key::State {
    RC4_KEY schedule;
};

RC4Key::RC4Key(base::ByteView key) : state(std::make_unique<State>()) {
    if (key.empty()) throw base::ArgumentError("RC4: the key is empty");
    RC4_set_key(&state->schedule, static_cast<int>(key.size()), key.data());
}

// Defined here because unique_ptr can delete State only where the type is complete.
RC4Key::~RC4Key() = default;

void RC4Key::Apply(base::ByteView input, std::uint8_t* out) const {
    if (input.empty()) return;
    // RC4 advances the schedule it is given, so it works on a copy. That keeps the stored schedule
    // at the start of the keystream and lets concurrent calls share it.
    RC4_KEY running = state->schedule;
    RC4(&running, input.size(), input.data(), out);
}

base::Bytes RC4Util::RC4Base(base::ByteView input, std::string_view mKkey) {
    base::Bytes output(input.size());
    RC4Key(base::AsBytes(mKkey)).Apply(input, output.data());
    return output;
}

// The same schedule as a plain table, for callers that want the permutation itself; RC4Base does
// not use it.
std::optional<RC4Util::Box> RC4Util::initKey(std::string_view aKey) {
    if (aKey.empty()) return std::nullopt;
    const auto key = base::AsBytes(aKey);
    Box box;
    for (int i = 0; i < 256; ++i) box[i] = static_cast<std::uint8_t>(i);
    std::uint8_t j = 0;
    for (std::size_t i = 0; i < 256; ++i) {
        j = static_cast<std::uint8_t>(j + box[i] + key[i % key.size()]);
        std::swap(box[i], box[j]);
    }
    return box;
}

base::Bytes RC4Util::encryptRC4Byte(base::ByteView data, std::string_view key) {
    return RC4Base(data, key);
}
// The same operation as encryption, since XOR with the same keystream a second time restores the
// input.
base::Bytes RC4Util::decryptRC4Byte(base::ByteView data, std::string_view key) {
    return RC4Base(data, key);
}
base::Bytes RC4Util::encryptRC4Byte(std::string_view data, std::string_view key) {
    return RC4Base(base::AsBytes(data), key);
}
// The text overloads are not symmetric: this one expects hexadecimal, while encryptRC4Byte returns
// raw bytes, which belong in the ByteView overload.
base::Bytes RC4Util::decryptRC4Byte(std::string_view hexData, std::string_view key) {
    return RC4Base(HexString2Bytes(hexData), key);
}

std::string RC4Util::encryptRC4(std::string_view data, std::string_view key) {
    return toHexString(asString(encryptRC4Byte(data, key)));
}
std::string RC4Util::encryptRC4(base::ByteView data, std::string_view key) {
    return toHexString(asString(RC4Base(data, key)));
}
// Plaintext bytes from 0x80 up become two bytes each in the result; decryptRC4Byte gives the bytes
// unchanged.
std::string RC4Util::decryptRC4(base::ByteView data, std::string_view key) {
    return asString(RC4Base(data, key));
}
std::string RC4Util::decryptRC4(std::string_view hexData, std::string_view key) {
    return asString(RC4Base(HexString2Bytes(hexData), key));
}

std::string RC4Util::asString(base::ByteView buf) {
    std::string text;
    text.reserve(buf.size());
    for (const auto byte : buf) {
        if (byte < 0x80) {
            text.push_back(static_cast<char>(byte));
        } else {
            // Two-byte UTF-8 form: 0xE9 becomes C3 A9, which toHexString decodes back to 0xE9 and
            // prints as "e9".
            text.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            text.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return text;
}

std::string RC4Util::toHexString(std::string_view s) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(s.size() * 2);
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<std::uint8_t>(s[i]);
        const std::size_t count = lead < 0x80    ? 1
                                  : lead >= 0xF0 ? 4
                                  : lead >= 0xE0 ? 3
                                  : lead >= 0xC0 ? 2
                                                 : 0;
        // A count of 0 means a continuation byte where a character should start; the second test
        // catches a character cut off by the end of the text.
        if (count == 0 || i + count > s.size())
            throw base::FormatError(fmt::format("toHexString: the text is not UTF-8 at byte {}", i));
        // The mask strips the length marker from the lead byte: for two bytes 0x7F >> 2 is 0x1F,
        // so C3 leaves 3.
        std::uint32_t code = count == 1 ? lead : lead & (0x7F >> count);
        for (std::size_t k = 1; k < count; ++k) {
            const auto next = static_cast<std::uint8_t>(s[i + k]);
            if ((next & 0xC0) != 0x80)
                throw base::FormatError(fmt::format("toHexString: the text is not UTF-8 at byte {}", i + k));
            code = (code << 6) | (next & 0x3F);
        }
        // Bits above the low eight are dropped, so U+4E2D prints as "2d".
        hex.push_back(Digits[(code >> 4) & 0xF]);
        hex.push_back(Digits[code & 0xF]);
        i += count;
    }
    return hex;
}

namespace {

std::uint8_t DigitValue(std::uint8_t digit) {
    if (digit >= '0' && digit <= '9') return static_cast<std::uint8_t>(digit - '0');
    if (digit >= 'a' && digit <= 'f') return static_cast<std::uint8_t>(digit - 'a' + 10);
    if (digit >= 'A' && digit <= 'F') return static_cast<std::uint8_t>(digit - 'A' + 10);
    throw base::FormatError(fmt::format("'{}' is not a hexadecimal digit", static_cast<char>(digit)));
}

}  // namespace

base::Bytes RC4Util::HexString2Bytes(std::string_view src) {
    // The division drops an odd last character, which is then not even checked: "abc" gives the
    // single byte AB.
    base::Bytes bytes(src.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] =
            uniteBytes(static_cast<std::uint8_t>(src[2 * i]), static_cast<std::uint8_t>(src[2 * i + 1]));
    return bytes;
}

std::uint8_t RC4Util::uniteBytes(std::uint8_t src0, std::uint8_t src1) {
    return static_cast<std::uint8_t>((DigitValue(src0) << 4) | DigitValue(src1));
}

}  // namespace host
