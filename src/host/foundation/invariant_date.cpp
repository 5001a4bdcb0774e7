#include "host/foundation/invariant_date.h"

#include "base/text.h"

#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <string>
#include <vector>

namespace host {
namespace {

constexpr std::array<std::string_view, 12> MonthNames = {"january",   "february", "march",    "april",
                                                         "may",       "june",     "july",     "august",
                                                         "september", "october",  "november", "december"};
constexpr std::array<std::string_view, 7> DayNames = {"sunday",   "monday", "tuesday", "wednesday",
                                                      "thursday", "friday", "saturday"};

struct Token {
    enum Kind { Number, Word, Mark } kind;
    std::string_view text;
    bool spaced;  // white space comes before it
};

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    bool spaced = false;
    const auto run = [&](auto&& belongs) {
        const std::size_t start = i;
        while (i < text.size() && belongs(static_cast<unsigned char>(text[i]))) ++i;
        return text.substr(start, i - start);
    };
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (std::isspace(c)) {
            ++i;
            spaced = true;
            continue;
        }
        if (std::isdigit(c))
            tokens.push_back(
                {Token::Number, run([](unsigned char d) { return std::isdigit(d) != 0; }), spaced});
        else if (std::isalpha(c))
            tokens.push_back(
                {Token::Word, run([](unsigned char d) { return std::isalpha(d) != 0; }), spaced});
        else
            tokens.push_back({Token::Mark, text.substr(i++, 1), spaced});
        spaced = false;
    }
    return tokens;
}

// A full name or its first three letters, as 1-based position in the list; 0 when neither.
template <std::size_t N>
int FindName(const std::array<std::string_view, N>& names, std::string_view word) {
    for (std::size_t i = 0; i < N; ++i)
        if (base::EqualsIgnoreCaseAscii(word, names[i]) ||
            (word.size() == 3 && base::EqualsIgnoreCaseAscii(word, names[i].substr(0, 3))))
            return static_cast<int>(i) + 1;
    return 0;
}

class Reader {
public:
    explicit Reader(std::vector<Token> tokens) : tokens(std::move(tokens)) {}

    std::optional<InvariantDate> Read(DateTime today) {
        while (at < tokens.size()) {
            if (IsMark(",")) {
                ++at;
                continue;
            }
            if (!weekday && Attempt(&Reader::DayName)) continue;
            if (!hasTime && Attempt(&Reader::Time)) continue;
            if (!hasDate && Attempt(&Reader::Date)) {
                // ISO 8601 puts a "T" between the date and its time.
                if (IsWord("T") && !Attempt(&Reader::TimeAfterT)) return std::nullopt;
                continue;
            }
            if (!offset && (hasDate || hasTime) && Attempt(&Reader::Zone)) continue;
            return std::nullopt;
        }
        if (!hasDate && (!hasTime || weekday)) return std::nullopt;
        return Compose(today);
    }

private:
    bool Attempt(bool (Reader::*piece)()) {
        const std::size_t start = at;
        if ((this->*piece)()) return true;
        at = start;
        return false;
    }

    const Token* Peek(std::size_t ahead = 0) const {
        return at + ahead < tokens.size() ? &tokens[at + ahead] : nullptr;
    }
    bool IsMark(std::string_view mark, std::size_t ahead = 0) const {
        const Token* token = Peek(ahead);
        return token && token->kind == Token::Mark && token->text == mark;
    }
    bool IsWord(std::string_view word) const {
        const Token* token = Peek();
        return token && token->kind == Token::Word && base::EqualsIgnoreCaseAscii(token->text, word);
    }
    bool IsDateSeparator(std::size_t ahead = 0) const {
        return IsMark("/", ahead) || IsMark("-", ahead) || IsMark(".", ahead);
    }
    // A number of at most nine digits, which every field fits.
    std::optional<Token> TakeNumber() {
        const Token* token = Peek();
        if (!token || token->kind != Token::Number || token->text.size() > 9) return std::nullopt;
        ++at;
        return *token;
    }
    static int ValueOf(const Token& number) {
        int value = 0;
        std::from_chars(number.text.data(), number.text.data() + number.text.size(), value);
        return value;
    }
    int MonthWord() {
        const Token* token = Peek();
        if (!token || token->kind != Token::Word) return 0;
        const int month = FindName(MonthNames, token->text);
        if (month) {
            ++at;
            if (token->text.size() == 3 && IsMark(".")) ++at;  // "Mar."
        }
        return month;
    }
    void SkipDateSeparator() {
        if (IsDateSeparator()) ++at;
    }
    // A year written after the day; a number followed by ":" is the hour of a time instead.
    std::optional<Token> TakeYear() {
        if (IsMark(":", 1)) return std::nullopt;
        return TakeNumber();
    }
    static int FullYear(const Token& year) {
        const int value = ValueOf(year);
        if (year.text.size() > 2) return value;
        return value < 50 ? 2000 + value : 1900 + value;
    }

    bool DayName() {
        const Token* token = Peek();
        if (!token || token->kind != Token::Word) return false;
        weekday = FindName(DayNames, token->text);
        if (!weekday) return false;
        ++at;
        return true;
    }

    bool Date() {
        return Attempt(&Reader::NumericDate) || Attempt(&Reader::NamedMonthFirst) ||
               Attempt(&Reader::NamedMonthAfter);
    }

    // "3/1/2025", "3/1/25", "3/1", "2025-03-01", "2025/3", "3/2025": one separator throughout.
    bool NumericDate() {
        const auto first = TakeNumber();
        if (!first || !IsDateSeparator()) return false;
        const auto separator = Peek()->text;
        ++at;
        const auto second = TakeNumber();
        if (!second) return false;
        std::optional<Token> third;
        if (IsMark(separator)) {
            ++at;
            third = TakeNumber();
            if (!third) return false;
        }
        if (first->text.size() > 2)
            SetDate(ValueOf(*first), ValueOf(*second), third ? ValueOf(*third) : 1);
        else if (third)
            SetDate(FullYear(*third), ValueOf(*first), ValueOf(*second));
        else if (second->text.size() > 2)
            SetDate(ValueOf(*second), ValueOf(*first), 1);
        else
            SetMonthDay(ValueOf(*first), ValueOf(*second));
        return true;
    }

    // "March 1, 2025", "Mar 1 2025", "March 1", "March 2025".
    bool NamedMonthFirst() {
        const int month = MonthWord();
        if (!month) return false;
        SkipDateSeparator();
        const auto day = TakeNumber();
        if (!day) return false;
        if (day->text.size() > 2) {
            SetDate(ValueOf(*day), month, 1);
            return true;
        }
        const std::size_t beforeYear = at;
        if (IsMark(",")) ++at;
        SkipDateSeparator();
        if (const auto year = TakeYear()) {
            SetDate(FullYear(*year), month, ValueOf(*day));
            return true;
        }
        at = beforeYear;
        SetMonthDay(month, ValueOf(*day));
        return true;
    }

    // "1 March 2025", "1 March, 2025", "01-Mar-2025", "1 March", "2025 March 1".
    bool NamedMonthAfter() {
        const auto first = TakeNumber();
        if (!first) return false;
        SkipDateSeparator();
        const int month = MonthWord();
        if (!month) return false;
        const std::size_t beforeLast = at;
        if (IsMark(",")) ++at;
        SkipDateSeparator();
        if (first->text.size() > 2) {
            const auto day = TakeNumber();
            if (!day) return false;
            SetDate(ValueOf(*first), month, ValueOf(*day));
            return true;
        }
        if (const auto year = TakeYear()) {
            SetDate(FullYear(*year), month, ValueOf(*first));
            return true;
        }
        at = beforeLast;
        SetMonthDay(month, ValueOf(*first));
        return true;
    }

    bool TimeAfterT() {
        ++at;
        return Time();
    }

    // "08:00", "8:00:00.125", "8:30 PM", "8 PM". The fields change only when the whole time reads.
    bool Time() {
        const auto hourToken = TakeNumber();
        if (!hourToken || hourToken->text.size() > 2) return false;
        int h = ValueOf(*hourToken), m = 0, s = 0;
        std::int64_t ticks = 0;
        if (IsMark(":")) {
            ++at;
            const auto minuteToken = TakeNumber();
            if (!minuteToken || minuteToken->text.size() > 2) return false;
            m = ValueOf(*minuteToken);
            if (IsMark(":")) {
                ++at;
                const auto secondToken = TakeNumber();
                if (!secondToken || secondToken->text.size() > 2) return false;
                s = ValueOf(*secondToken);
                if (IsMark(".") && Peek(1) && Peek(1)->kind == Token::Number && !Peek(1)->spaced) {
                    // Ticks are tenths of a microsecond: seven digits, further ones dropped.
                    const auto digits = std::string(Peek(1)->text.substr(0, 7)) + "000000";
                    ticks = std::stoll(digits.substr(0, 7));
                    at += 2;
                }
            }
        } else if (!IsWord("AM") && !IsWord("PM")) {
            return false;
        }
        if (IsWord("AM") || IsWord("PM")) {
            if (h > 12) return false;
            h = h % 12 + (IsWord("PM") ? 12 : 0);
            ++at;
        }
        hour = h;
        minute = m;
        second = s;
        fraction = ticks;
        hasTime = true;
        return true;
    }

    // "Z", "GMT", "UTC", "+02:00", "-0530", "+02".
    bool Zone() {
        if (IsWord("Z") || IsWord("GMT") || IsWord("UTC")) {
            ++at;
            offset = 0;
            return true;
        }
        if (!IsMark("+") && !IsMark("-")) return false;
        const int sign = IsMark("-") ? -1 : 1;
        ++at;
        const auto first = TakeNumber();
        if (!first) return false;
        int hours = 0, minutes = 0;
        if (first->text.size() == 4) {
            hours = ValueOf(*first) / 100;
            minutes = ValueOf(*first) % 100;
        } else if (first->text.size() <= 2) {
            hours = ValueOf(*first);
            if (IsMark(":")) {
                ++at;
                const auto minuteToken = TakeNumber();
                if (!minuteToken || minuteToken->text.size() != 2) return false;
                minutes = ValueOf(*minuteToken);
            }
        } else {
            return false;
        }
        if (minutes > 59 || hours * 60 + minutes > 14 * 60) return false;
        offset = static_cast<std::int64_t>(sign) * (hours * 60 + minutes) * 60;
        return true;
    }

    void SetDate(int y, int m, int d) {
        year = y;
        month = m;
        day = d;
        hasDate = true;
    }
    void SetMonthDay(int m, int d) {
        month = m;
        day = d;
        hasDate = true;
    }

    std::optional<InvariantDate> Compose(DateTime today) const {
        const int y = hasDate ? year.value_or(today.Year()) : today.Year();
        const int m = hasDate ? month : today.Month();
        const int d = hasDate ? day : today.Day();
        const std::chrono::year_month_day date{std::chrono::year(y),
                                               std::chrono::month(static_cast<unsigned>(m)),
                                               std::chrono::day(static_cast<unsigned>(d))};
        if (y < 1 || y > 9999 || !date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
        if (weekday) {
            const std::chrono::weekday actual{std::chrono::sys_days(date)};
            if (actual.c_encoding() + 1 != static_cast<unsigned>(weekday)) return std::nullopt;
        }
        DateTime written = DateTime::FromFields(y, m, d, hour, minute, second);
        written.Ticks += fraction;
        return InvariantDate{written, offset};
    }

    std::vector<Token> tokens;
    std::size_t at = 0;
    bool hasDate = false, hasTime = false;
    std::optional<int> year;
    int month = 0, day = 0, weekday = 0;
    int hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;
    std::optional<std::int64_t> offset;
};

}  // namespace

std::optional<InvariantDate> ParseInvariantDate(std::string_view text, DateTime today) {
    return Reader(Tokenize(text)).Read(today);
}

}  // namespace host
