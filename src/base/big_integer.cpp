/*
 * Does signed arithmetic of any size by handing the work to GMP, whose integer struct lives inside
 * the object's own byte array. Constructors start that struct's lifetime with ConstructIn and
 * initialise it, so later AsMpz calls find a live integer and the destructor has one to clear. The
 * digits themselves sit in memory that GMP allocates, so copies go through GMP and moves swap the
 * structs. Compound operators write into the left operand, and the header's binary operators reuse
 * them on a copy.
 */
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

// Starts the lifetime of GMP's integer in the opaque storage; mpz_init then fills it.
mpz_ptr ConstructIn(unsigned char* storage) {
    return new (storage) __mpz_struct;
}
mpz_ptr AsMpz(unsigned char* storage) {
    // The storage is declared as bytes, so launder is needed to reach the struct that placement
    // new made there.
    return std::launder(reinterpret_cast<mpz_ptr>(storage));
}
mpz_srcptr AsMpz(const unsigned char* storage) {
    return std::launder(reinterpret_cast<mpz_srcptr>(storage));
}

}  // namespace

BigInteger::BigInteger() {
    mpz_init(ConstructIn(value));
}

BigInteger::BigInteger(std::int64_t number) {
    // mpz_set_si takes a long, which is 64 bits on every target we build for.
    static_assert(sizeof(long) == sizeof(std::int64_t));
    mpz_init_set_si(ConstructIn(value), static_cast<long>(number));
}

BigInteger::BigInteger(const BigInteger& other) {
    mpz_init_set(ConstructIn(value), AsMpz(other.value));
}

BigInteger::BigInteger(BigInteger&& other) noexcept {
    // The swap hands this fresh zero to the source, which stays valid to use and to destroy.
    mpz_init(ConstructIn(value));
    mpz_swap(AsMpz(value), AsMpz(other.value));
}

BigInteger& BigInteger::operator=(const BigInteger& other) {
    if (this != &other) mpz_set(AsMpz(value), AsMpz(other.value));
    return *this;
}

BigInteger& BigInteger::operator=(BigInteger&& other) noexcept {
    // The source leaves with this object's old digits and frees them in its own destructor; moving
    // onto itself changes nothing.
    mpz_swap(AsMpz(value), AsMpz(other.value));
    return *this;
}

BigInteger::~BigInteger() {
    mpz_clear(AsMpz(value));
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
    // GMP skips white space between digits, so "1 2" must be refused here, as must a second sign
    // in "+-5".
    for (const char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    BigInteger result;
    if (mpz_set_str(AsMpz(result.value), std::string(text).c_str(), 10) != 0) return std::nullopt;
    if (negative) mpz_neg(AsMpz(result.value), AsMpz(result.value));
    return result;
}

std::string BigInteger::ToString() const {
    // The size counts digits only, so two more bytes hold a minus sign and the terminator: -42
    // needs 2 + 2. GMP may overestimate by one digit, hence the trim to the real length below.
    std::string text(mpz_sizeinbase(AsMpz(value), 10) + 2, '\0');
    mpz_get_str(text.data(), 10, AsMpz(value));
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

int BigInteger::Sign() const {
    return mpz_sgn(AsMpz(value));
}

bool BigInteger::FitsInt64() const {
    return mpz_fits_slong_p(AsMpz(value)) != 0;
}

std::int64_t BigInteger::ToInt64() const {
    // Without this check mpz_get_si would silently return only the low bits.
    if (!FitsInt64()) throw ArgumentError(fmt::format("{} does not fit 64 bits", ToString()));
    return mpz_get_si(AsMpz(value));
}

BigInteger BigInteger::operator-() const {
    BigInteger result;
    mpz_neg(AsMpz(result.value), AsMpz(value));
    return result;
}

BigInteger& BigInteger::operator+=(const BigInteger& other) {
    mpz_add(AsMpz(value), AsMpz(value), AsMpz(other.value));
    return *this;
}

BigInteger& BigInteger::operator-=(const BigInteger& other) {
    mpz_sub(AsMpz(value), AsMpz(value), AsMpz(other.value));
    return *this;
}

BigInteger& BigInteger::operator*=(const BigInteger& other) {
    mpz_mul(AsMpz(value), AsMpz(value), AsMpz(other.value));
    return *this;
}

BigInteger& BigInteger::operator/=(const BigInteger& other) {
    // GMP ends the process on a zero divisor, so the check comes first. Otherwise -7 / 2 gives -3,
    // and the matching remainder is -1.
    if (other.Sign() == 0) throw ArgumentError("division of a big integer by zero");
    mpz_tdiv_q(AsMpz(value), AsMpz(value), AsMpz(other.value));
    return *this;
}

BigInteger& BigInteger::operator%=(const BigInteger& other) {
    if (other.Sign() == 0) throw ArgumentError("division of a big integer by zero");
    mpz_tdiv_r(AsMpz(value), AsMpz(value), AsMpz(other.value));
    return *this;
}

int BigInteger::Compare(const BigInteger& a, const BigInteger& b) {
    const int order = mpz_cmp(AsMpz(a.value), AsMpz(b.value));
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

}  // namespace base
