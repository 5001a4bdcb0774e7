#include "engine/device/preferences_file.h"

#include "base/bytes.h"
#include "base/error.h"
#include "base/json.h"
#include "base/text.h"

#include <fmt/core.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace engine::preferences_file {
namespace {

using base::Json;

// ---- Writing ------------------------------------------------------------------------------------

std::string BitsText(float value) {
    return fmt::format("{:08x}", std::bit_cast<std::uint32_t>(value));
}

/// The plain form when JSON carries the value as it is, otherwise nothing.
std::optional<Json> Plain(const PreferenceEntry& entry) {
    if (const auto* number = std::get_if<std::int32_t>(&entry)) return Json(*number);
    if (const auto* number = std::get_if<float>(&entry)) {
        if (!std::isfinite(*number)) return std::nullopt;
        return Json(static_cast<double>(*number));
    }
    const auto& text = std::get<std::string>(entry);
    if (!base::IsValidUtf8(text)) return std::nullopt;
    return Json(text);
}

/// The object form; it holds the value under the name of its kind.
Json Tagged(const PreferenceEntry& entry) {
    Json tagged = Json::object();
    if (const auto* number = std::get_if<std::int32_t>(&entry)) {
        tagged["int"] = *number;
    } else if (const auto* number = std::get_if<float>(&entry)) {
        if (std::isfinite(*number))
            tagged["float"] = static_cast<double>(*number);
        else
            tagged["floatBits"] = BitsText(*number);
    } else {
        const auto& text = std::get<std::string>(entry);
        if (base::IsValidUtf8(text))
            tagged["text"] = text;
        else
            tagged["hex"] = base::ToHex(base::AsBytes(text));
    }
    return tagged;
}

/// The key with its stray bytes shown as U+FFFD: what a reader of the file sees.
std::string Label(const std::string& key) {
    return Json::parse(base::DumpJson(Json(key))).get<std::string>();
}

}  // namespace

std::string Encode(const PreferenceEntries& entries) {
    Json json = Json::object();
    std::vector<const PreferenceEntries::value_type*> keysNotText;
    for (const auto& entry : entries) {
        if (!base::IsValidUtf8(entry.first)) {
            keysNotText.push_back(&entry);
            continue;
        }
        const auto plain = Plain(entry.second);
        json[entry.first] = plain ? *plain : Tagged(entry.second);
    }
    // After every plain key, so that a label never takes a name that a real key has.
    for (const auto* entry : keysNotText) {
        auto tagged = Tagged(entry->second);
        tagged["keyHex"] = base::ToHex(base::AsBytes(entry->first));
        auto label = Label(entry->first);
        while (json.contains(label)) label += "~";
        json[label] = std::move(tagged);
    }
    return base::DumpJson(json);
}

namespace {

// ---- Reading ------------------------------------------------------------------------------------

[[noreturn]] void Drop(std::string_view why) {
    throw base::FormatError(std::string(why));
}

std::int32_t IntFrom(const Json& value) {
    if (!value.is_number_integer()) Drop("is not an integer");
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                          : value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!fits) Drop("is outside the 32-bit integers");
    return static_cast<std::int32_t>(value.get<std::int64_t>());
}

float FloatFrom(const Json& value) {
    if (!value.is_number()) Drop("is not a number");
    const double number = value.get<double>();
    // Beyond the floats a conversion has no defined value.
    if (!(number >= std::numeric_limits<float>::lowest() && number <= std::numeric_limits<float>::max()))
        Drop("is outside the 32-bit floats");
    return static_cast<float>(number);
}

std::string TextFrom(const Json& value) {
    if (!value.is_string()) Drop("has a \"text\" that is not a text");
    return value.get<std::string>();
}

std::string BytesFrom(const Json& value) {
    if (!value.is_string()) Drop("has hexadecimal digits that are not a text string");
    try {
        return std::string(base::AsText(base::FromHex(value.get<std::string>())));
    } catch (const base::FormatError&) {
        Drop("has a byte that is not two hexadecimal digits");
    }
}

float FloatFromBits(const Json& value) {
    const std::string text = value.is_string() ? value.get<std::string>() : "";
    std::uint32_t bits = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), bits, 16);
    if (text.size() != 8 || error != std::errc() || end != text.data() + text.size())
        Drop("has float bits that are not eight hexadecimal digits");
    return std::bit_cast<float>(bits);
}

PreferenceEntry PlainFrom(const Json& value) {
    if (value.is_number_integer()) return IntFrom(value);
    if (value.is_number_float()) return FloatFrom(value);
    if (value.is_string()) return TextFrom(value);
    Drop("is neither a number nor a text");
}

/// The key and the value of an object entry.
std::pair<std::string, PreferenceEntry> TaggedFrom(const std::string& name, const Json& tagged) {
    std::string key = name;
    std::optional<PreferenceEntry> value;
    const auto take = [&value](PreferenceEntry entry) {
        if (value) Drop("holds more than one value");
        value = std::move(entry);
    };
    for (const auto& [member, item] : tagged.items()) {
        if (member == "keyHex")
            key = BytesFrom(item);
        else if (member == "int")
            take(IntFrom(item));
        else if (member == "float")
            take(FloatFrom(item));
        else if (member == "floatBits")
            take(FloatFromBits(item));
        else if (member == "text")
            take(TextFrom(item));
        else if (member == "hex")
            take(BytesFrom(item));
        else
            Drop(fmt::format("has the unknown member \"{}\"", member));
    }
    if (!value) Drop("holds no value");
    return {std::move(key), std::move(*value)};
}

/// Walks the text for the parser, noting how far it has read.
struct ReadingPosition {
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const char* at = nullptr;
    const char** furthest = nullptr;

    reference operator*() const { return *at; }
    ReadingPosition& operator++() {
        if (++at > *furthest) *furthest = at;
        return *this;
    }
    ReadingPosition operator++(int) {
        auto before = *this;
        ++*this;
        return before;
    }
    bool operator==(const ReadingPosition& other) const { return at == other.at; }
};

/// Hands on each member of the top object once it is whole. Texts and objects end with their own
/// closing mark; a number only shows that it is whole by what follows it, since one cut short by
/// the end of the file would pass for a smaller one. Members that hold objects are built as they
/// are read; nothing deeper than the JSON depth limit is taken.
class MemberReader {
public:
    using Member = std::function<void(std::string, Json)>;
    MemberReader(std::string_view text, Member member) : text(text), member(std::move(member)) {}

    /// Parses the whole text, handing on the members.
    void Read() {
        furthest = text.data();
        const char* end = text.data() + text.size();
        Json::sax_parse(ReadingPosition{text.data(), &furthest}, ReadingPosition{end, &furthest}, this);
    }

    std::string damage;

    bool null() { return Add(Json()); }
    bool boolean(bool value) { return Add(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return AddNumber(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return AddNumber(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return AddNumber(Json(value)); }
    bool string(Json::string_t& value) { return Add(Json(std::move(value))); }
    bool binary(Json::binary_t&) { return Fail("holds binary data"); }
    bool key(Json::string_t& name) {
        if (open.empty()) {
            Commit();
            topKey = std::move(name);
        } else {
            keys.back() = std::move(name);
        }
        return true;
    }
    bool start_object(std::size_t) {
        if (!inTop) {
            if (closed) return Fail("goes on after its object");
            inTop = true;
            return true;
        }
        return Open(Json::object());
    }
    bool start_array(std::size_t) {
        if (!inTop) return Fail("is not a JSON object");
        return Open(Json::array());
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t position, const std::string& token, const Json::exception& error) {
        // A number beyond the doubles stops the parser although the text around it is sound: note
        // where it stands, so that the caller can read the file again without it.
        constexpr int numberOverflow = 406;
        if (error.id == numberOverflow && inTop && position >= token.size() &&
            text.substr(position - token.size(), token.size()) == token) {
            overflow = Overflow{position - token.size(), token.size(), topKey};
            return false;
        }
        if (!pendingRanToTheEnd) Commit();
        return Fail(error.what());
    }

    /// A number too large for any double, in the member `key`.
    struct Overflow {
        std::size_t at = 0, length = 0;
        std::string key;
    };
    std::optional<Overflow> overflow;

private:
    bool Fail(std::string why) {
        if (damage.empty()) damage = std::move(why);
        return false;
    }
    bool Open(Json container) {
        if (open.size() + 1 >= static_cast<std::size_t>(base::MaxJsonDepth))
            return Fail(fmt::format("is nested deeper than {}", base::MaxJsonDepth));
        open.push_back(std::move(container));
        keys.emplace_back();
        return true;
    }
    bool Close() {
        if (open.empty()) {
            Commit();
            inTop = false;
            closed = true;
            return true;
        }
        Json done = std::move(open.back());
        open.pop_back();
        keys.pop_back();
        return Add(std::move(done));
    }
    bool AddNumber(Json value) {
        // The parser reads one character past a number to see where it ends; when there was none,
        // the number may have been cut.
        const bool ranToTheEnd =
            furthest == text.data() + text.size() && !text.empty() &&
            std::string_view("0123456789.eE+-").find(text.back()) != std::string_view::npos;
        if (!Add(std::move(value))) return false;
        if (open.empty()) pendingRanToTheEnd = ranToTheEnd;
        return true;
    }
    bool Add(Json value) {
        if (!inTop) return Fail(closed ? "goes on after its object" : "is not a JSON object");
        if (open.empty()) {
            pending = std::move(value);
            pendingRanToTheEnd = false;
            return true;
        }
        auto& parent = open.back();
        if (parent.is_array())
            parent.push_back(std::move(value));
        else
            parent[keys.back()] = std::move(value);
        return true;
    }
    void Commit() {
        if (!pending) return;
        member(std::move(topKey), std::move(*pending));
        pending.reset();
    }

    std::string_view text;
    const char* furthest = nullptr;
    Member member;
    bool inTop = false, closed = false;
    std::string topKey;
    std::optional<Json> pending;
    bool pendingRanToTheEnd = false;
    std::vector<Json> open;
    std::vector<std::string> keys;
};

/// One reading of the text. The members named in `overflowed` held a number beyond the doubles,
/// which an earlier reading met and put out of the way.
struct Pass {
    Decoded decoded;
    std::optional<MemberReader::Overflow> overflow;
};

Pass ReadOnce(std::string_view text, std::string_view source, const std::vector<std::string>& overflowed) {
    Pass pass;
    auto& decoded = pass.decoded;
    MemberReader reader(text, [&](std::string name, const Json& value) {
        try {
            if (std::find(overflowed.begin(), overflowed.end(), name) != overflowed.end())
                Drop("holds a number beyond the doubles");
            if (value.is_object()) {
                auto [key, entry] = TaggedFrom(name, value);
                decoded.entries.insert_or_assign(std::move(key), std::move(entry));
            } else {
                decoded.entries.insert_or_assign(name, PlainFrom(value));
            }
        } catch (const base::FormatError& e) {
            decoded.dropped.push_back(fmt::format("{}: the entry \"{}\" {}", source, name, e.what()));
        }
    });
    reader.Read();
    pass.overflow = std::move(reader.overflow);
    if (!reader.damage.empty()) decoded.damage = fmt::format("{}: {}", source, reader.damage);
    return pass;
}

}  // namespace

Decoded Decode(std::string_view text, std::string_view source) {
    // The parser cannot go on past a number beyond the doubles, though the text around it is
    // sound: each one is put out of its way and the text read again, so that it costs its own
    // entry alone.
    std::string patched;
    std::vector<std::string> overflowed;
    for (;;) {
        Pass pass = ReadOnce(text, source, overflowed);
        if (!pass.overflow) return std::move(pass.decoded);
        if (patched.empty()) patched = std::string(text);
        patched.replace(pass.overflow->at, pass.overflow->length, "null");
        text = patched;
        overflowed.push_back(std::move(pass.overflow->key));
    }
}

}  // namespace engine::preferences_file
