#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace base {

/// A signed integer of any size: coin balances outgrow 64 bits. A plain value; any thread.
class BigInteger {
public:
    BigInteger();
    BigInteger(std::int64_t value);  // NOLINT: converts like the built-in integers
    BigInteger(const BigInteger& other);
    BigInteger(BigInteger&& other) noexcept;
    BigInteger& operator=(const BigInteger& other);
    BigInteger& operator=(BigInteger&& other) noexcept;
    ~BigInteger();

    /// Decimal text with an optional sign, white space around it allowed; nothing otherwise.
    static std::optional<BigInteger> Parse(std::string_view text);

    std::string ToString() const;
    /// -1, 0 or 1.
    int Sign() const;
    bool FitsInt64() const;
    /// Throws ArgumentError when the value does not fit.
    std::int64_t ToInt64() const;

    BigInteger operator-() const;
    BigInteger& operator+=(const BigInteger& other);
    BigInteger& operator-=(const BigInteger& other);
    BigInteger& operator*=(const BigInteger& other);
    /// Truncates toward zero, as C++ division does (Lua's `//` floors instead); a zero divisor
    /// is an ArgumentError.
    BigInteger& operator/=(const BigInteger& other);
    /// The remainder of that division, with the dividend's sign.
    BigInteger& operator%=(const BigInteger& other);

    friend BigInteger operator+(BigInteger a, const BigInteger& b) { return a += b; }
    friend BigInteger operator-(BigInteger a, const BigInteger& b) { return a -= b; }
    friend BigInteger operator*(BigInteger a, const BigInteger& b) { return a *= b; }
    friend BigInteger operator/(BigInteger a, const BigInteger& b) { return a /= b; }
    friend BigInteger operator%(BigInteger a, const BigInteger& b) { return a %= b; }
    friend bool operator==(const BigInteger& a, const BigInteger& b) { return Compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
        return Compare(a, b) <=> 0;
    }

private:
    static int Compare(const BigInteger& a, const BigInteger& b);

    // Storage for GMP's integer, kept opaque so that its header stays out of every includer.
    alignas(void*) unsigned char value[sizeof(int) * 2 + sizeof(void*)];
};

inline std::string ToString(const BigInteger& value) {
    return value.ToString();
}

}  // namespace base
