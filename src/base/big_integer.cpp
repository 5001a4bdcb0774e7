#include "base/big_integer.h"

#include "base/error.h"

#include <gmp.h>

#include <fmt/core.h>

#include <cctype>
#include <limits>
#include <new>

namespace base {
namespace {

static_assert(sizeof(__mpz_struct) == sizeof(int) * 2 + sizeof(void*), "the storage fits GMP's integer");
static_assert(alignof(__mpz_struct) <= alignof(void*));

mpz_ptr Made(unsigned char* storage) {
    return new (storage) __mpz_struct;
}
mpz_ptr Z(unsigned char* storage) {
    return std::launder(reinterpret_cast<mpz_ptr>(storage));
}
mpz_srcptr CZ(const unsigned char* storage) {
    return std::launder(reinterpret_cast<mpz_srcptr>(storage));
}

}  // namespace

BigInteger::BigInteger() {
    mpz_init(Made(value));
}

BigInteger::BigInteger(std::int64_t number) {
    // mpz_set_si takes a long, which is 64 bits on every target we build for.
    static_assert(sizeof(long) == sizeof(std::int64_t));
    mpz_init_set_si(Made(value), static_cast<long>(number));
}

BigInteger::BigInteger(const BigInteger& other) {
    mpz_init_set(Made(value), CZ(other.value));
}

BigInteger::BigInteger(BigInteger&& other) noexcept {
    mpz_init(Made(value));
    mpz_swap(Z(value), Z(other.value));
}

BigInteger& BigInteger::operator=(const BigInteger& other) {
    if (this != &other) mpz_set(Z(value), CZ(other.value));
    return *this;
}

BigInteger& BigInteger::operator=(BigInteger&& other) noexcept {
    mpz_swap(Z(value), Z(other.value));
    return *this;
}

BigInteger::~BigInteger() {
    mpz_clear(Z(value));
}

std::optional<BigInteger> BigInteger::Parse(std::string_view text) {
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    for (const char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    BigInteger result;
    if (mpz_set_str(Z(result.value), std::string(text).c_str(), 10) != 0) return std::nullopt;
    if (negative) mpz_neg(Z(result.value), Z(result.value));
    return result;
}

std::string BigInteger::ToString() const {
    std::string text(mpz_sizeinbase(CZ(value), 10) + 2, '\0');
    mpz_get_str(text.data(), 10, CZ(value));
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

int BigInteger::Sign() const {
    return mpz_sgn(CZ(value));
}

bool BigInteger::FitsInt64() const {
    return mpz_fits_slong_p(CZ(value)) != 0;
}

std::int64_t BigInteger::ToInt64() const {
    if (!FitsInt64()) throw ArgumentError(fmt::format("{} does not fit 64 bits", ToString()));
    return mpz_get_si(CZ(value));
}

BigInteger BigInteger::operator-() const {
    BigInteger result;
    mpz_neg(Z(result.value), CZ(value));
    return result;
}

BigInteger& BigInteger::operator+=(const BigInteger& other) {
    mpz_add(Z(value), Z(value), CZ(other.value));
    return *this;
}

BigInteger& BigInteger::operator-=(const BigInteger& other) {
    mpz_sub(Z(value), Z(value), CZ(other.value));
    return *this;
}

BigInteger& BigInteger::operator*=(const BigInteger& other) {
    mpz_mul(Z(value), Z(value), CZ(other.value));
    return *this;
}

BigInteger& BigInteger::operator/=(const BigInteger& other) {
    if (other.Sign() == 0) throw ArgumentError("division of a big integer by zero");
    mpz_tdiv_q(Z(value), Z(value), CZ(other.value));
    return *this;
}

BigInteger& BigInteger::operator%=(const BigInteger& other) {
    if (other.Sign() == 0) throw ArgumentError("division of a big integer by zero");
    mpz_tdiv_r(Z(value), Z(value), CZ(other.value));
    return *this;
}

int BigInteger::Compare(const BigInteger& a, const BigInteger& b) {
    const int order = mpz_cmp(CZ(a.value), CZ(b.value));
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

}  // namespace base
