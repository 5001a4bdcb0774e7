/*
 * Turns marked-up text into a flat list of characters that each carry a colour and a bold flag.
 * With mark-up on, ApplyRichText makes three passes: FindTags collects what reads as a tag,
 * PairTags marks the tags that have a partner, and the last loop drops the paired tags while
 * applying them to the characters between. Tags hold indices into the text, so all passes must see
 * the same string.
 */
#include "engine/text/rich_text.h"

#include <array>
#include <string>
#include <utility>

namespace engine {
namespace {

enum class TagKind { Color, Bold };

struct Tag {
    std::size_t begin = 0, end = 0;  // the whole tag, brackets included
    TagKind kind = TagKind::Color;
    bool opens = false;
    base::Color color;
    bool paired = false;
};

// Tags are ASCII; anything else inside the brackets makes the text not a tag.
std::optional<std::string> LowerAscii(std::u32string_view text) {
    std::string result;
    result.reserve(text.size());
    for (const char32_t c : text) {
        // Tested before the narrowing cast, which could otherwise turn a wide character into a
        // different ASCII letter.
        if (c >= 0x80) return std::nullopt;
        const auto ascii = static_cast<char>(c);
        result.push_back(ascii >= 'A' && ascii <= 'Z' ? static_cast<char>(ascii - 'A' + 'a') : ascii);
    }
    return result;
}

// Expects lower-case input, which LowerAscii and the name table provide; 'F' would give -1.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<base::Color> ParseHex(std::string_view digits) {
    // Both accepted lengths are even, so digits[i + 1] below stays in range.
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    // Alpha starts at 1, so six digits give an opaque colour. "ff8800" becomes 255, 136 and 0 over
    // 255, about 1, 0.533 and 0.
    std::array<float, 4> channels{0, 0, 0, 1};
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int high = HexDigit(digits[i]), low = HexDigit(digits[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return base::Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<base::Color> NamedColor(std::string_view name) {
    static constexpr std::pair<std::string_view, std::string_view> names[] = {
        {"aqua", "00ffff"},    {"black", "000000"},    {"blue", "0000ff"},      {"brown", "a52a2a"},
        {"cyan", "00ffff"},    {"darkblue", "0000a0"}, {"fuchsia", "ff00ff"},   {"green", "008000"},
        {"grey", "808080"},    {"gray", "808080"},     {"lightblue", "add8e6"}, {"lime", "00ff00"},
        {"magenta", "ff00ff"}, {"maroon", "800000"},   {"navy", "000080"},      {"olive", "808000"},
        {"orange", "ffa500"},  {"purple", "800080"},   {"red", "ff0000"},       {"silver", "c0c0c0"},
        {"teal", "008080"},    {"white", "ffffff"},    {"yellow", "ffff00"},
    };
    for (const auto& [known, hex] : names)
        if (known == name) return ParseHex(hex);
    return std::nullopt;
}

// Takes the text between the brackets and leaves begin and end at 0 for FindTags to fill in.
// Nothing is trimmed, so "b " with a space is not a tag.
std::optional<Tag> ReadTag(std::u32string_view body) {
    const auto lower = LowerAscii(body);
    if (!lower) return std::nullopt;
    const std::string_view text = *lower;
    if (text == "b") return Tag{.kind = TagKind::Bold, .opens = true};
    if (text == "/b") return Tag{.kind = TagKind::Bold};
    if (text == "/color") return Tag{.kind = TagKind::Color};
    if (!text.starts_with("color=")) return std::nullopt;
    // LowerAscii keeps one character per code point, so index 6, just past "color=", is the same
    // place in the original body.
    const auto color = ParseTagColor(body.substr(6));
    if (!color) return std::nullopt;
    return Tag{.kind = TagKind::Color, .opens = true, .color = *color};
}

// The tags come out in text order and never overlap, which both PairTags and the walk in
// ApplyRichText rely on.
std::vector<Tag> FindTags(std::u32string_view text) {
    std::vector<Tag> tags;
    std::size_t i = 0;
    while ((i = text.find(U'<', i)) != std::u32string_view::npos) {
        const auto close = text.find_first_of(U"<>", i + 1);
        if (close == std::u32string_view::npos) break;
        // A second '<' before any '>' restarts the search there: in "a<b <b>x" the '<' at 1 is
        // given up and the tag spans 4 to 7.
        if (text[close] == U'<') {
            i = close;
            continue;
        }
        if (auto tag = ReadTag(text.substr(i + 1, close - i - 1))) {
            tag->begin = i;
            tag->end = close + 1;
            tags.push_back(*tag);
        }
        i = close + 1;
    }
    return tags;
}

// A closing tag ends the innermost open tag of its kind; tags still open inside that one never
// got their partner and stay text.
void PairTags(std::vector<Tag>& tags) {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        if (tags[i].opens) {
            open.push_back(i);
            continue;
        }
        // For <b><color=red></b> the search skips the colour at depth 1 and pairs the bold at
        // depth 0. The resize then drops both, so a later </color> cannot reach back to that
        // colour.
        for (std::size_t depth = open.size(); depth-- > 0;) {
            if (tags[open[depth]].kind != tags[i].kind) continue;
            tags[open[depth]].paired = tags[i].paired = true;
            open.resize(depth);
            break;
        }
    }
}

}  // namespace

std::optional<base::Color> ParseTagColor(std::u32string_view value) {
    // The length test keeps a lone quote from counting as both ends, which would make size() - 2
    // wrap around.
    if (value.size() >= 2 && value.front() == U'"' && value.back() == U'"')
        value = value.substr(1, value.size() - 2);
    const auto lower = LowerAscii(value);
    if (!lower || lower->empty()) return std::nullopt;
    if (lower->front() == '#') return ParseHex(std::string_view(*lower).substr(1));
    return NamedColor(*lower);
}

std::vector<StyledCharacter> ApplyRichText(std::u32string_view text, base::Color color, bool markup) {
    std::vector<StyledCharacter> result;
    result.reserve(text.size());
    if (!markup) {
        for (const char32_t c : text) result.push_back({c, color, false});
        return result;
    }
    auto tags = FindTags(text);
    PairTags(tags);
    // The base colour lies at the bottom. Only paired tags push or pop, so each pop removes its
    // partner's colour and back() stays valid.
    std::vector<base::Color> colors{color};
    // A count rather than a flag, so an inner </b> does not end the bold of an outer <b>.
    int boldDepth = 0;
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size();) {
        while (next < tags.size() && (tags[next].begin < i || !tags[next].paired)) ++next;
        if (next < tags.size() && tags[next].begin == i) {
            const auto& tag = tags[next];
            if (tag.kind == TagKind::Bold) {
                boldDepth += tag.opens ? 1 : -1;
            } else if (tag.opens) {
                colors.push_back(tag.color);
            } else {
                colors.pop_back();
            }
            i = tag.end;
            continue;
        }
        result.push_back({text[i], colors.back(), boldDepth > 0});
        ++i;
    }
    return result;
}

}  // namespace engine
