/*
 * Opens font bytes, measures characters and draws their glyphs into the atlas, keeping each result
 * for the next call. Advances and glyphs go through Find, which holds one entry per character and
 * style; GetGlyph has Draw fill in the ink the first time it is wanted. Metrics and kerning go
 * straight to Face, which shares one rasteriser face among all sizes of a weight and outline. A
 * reference from Face therefore stays at its size only until the next call for that weight and
 * outline.
 */
#include "engine/text/font.h"

#include "base/error.h"
#include "base/files.h"
#include "base/log.h"
#include "base/text.h"
#include "engine/scene/object_table.h"
#include "engine/text/font_face.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace engine {
namespace {

// The size a font is first opened at, only to learn whether the bytes are a font at all.
constexpr int ProbeSize = 16;

void CheckStyle(GlyphStyle style) {
    if (style.size < 1 || style.size > Font::MaxSize)
        throw base::ArgumentError(fmt::format("font size {} is outside 1 to {}", style.size, Font::MaxSize));
    if (style.outline < 0 || style.outline > Font::MaxOutline)
        throw base::ArgumentError(
            fmt::format("outline width {} is outside 0 to {}", style.outline, Font::MaxOutline));
}

// Packs a style into separate bit ranges: size in bits 0 to 8 (MaxSize 300 fits below 512), bold
// in bit 9, outline from bit 10. Size 24, bold, outline 2 gives 24 + 512 + 2048 = 2584. Raising
// MaxSize past 511 would make sizes run into the bold bit.
std::uint32_t FaceKey(GlyphStyle style) {
    return std::uint32_t(style.size) | std::uint32_t(style.bold) << 9 | std::uint32_t(style.outline) << 10;
}

// A code point needs at most 21 bits, so the style starts at bit 21 and the two cannot overlap.
std::uint64_t GlyphKey(char32_t character, GlyphStyle style) {
    return std::uint64_t(character) | std::uint64_t(FaceKey(style)) << 21;
}

// The file stays mapped while a face uses it. Content files are replaced by renaming a new file
// into place, never rewritten where they lie, so the mapped pages stay what they were.
FontBytes MapFile(const std::filesystem::path& path) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) throw base::IoError(fmt::format("cannot open {}", path.string()));
    struct stat status {};
    if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(file);
        throw base::IoError(fmt::format("cannot read {}", path.string()));
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    // Tested before mapping because mmap refuses a length of zero, which would otherwise be
    // reported as an IoError rather than a FormatError.
    if (size == 0) {
        ::close(file);
        throw base::FormatError(fmt::format("{} is empty", path.string()));
    }
    // The mapping outlives the descriptor, so the file can be closed at once whether or not this
    // succeeds.
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file, 0);
    ::close(file);
    if (mapped == MAP_FAILED) throw base::IoError(fmt::format("cannot map {}", path.string()));
    // The deleter carries the size because munmap needs the length as well as the address. It runs
    // when the last face or font sharing the bytes lets go.
    std::shared_ptr<const void> owner(
        mapped, [size](const void* address) { ::munmap(const_cast<void*>(address), size); });
    return {{static_cast<const std::uint8_t*>(mapped), size}, std::move(owner)};
}

}  // namespace

Font* Font::Load(base::Bytes bytes, std::string name, int atlasPageSize) {
    auto held = std::make_shared<const base::Bytes>(std::move(bytes));
    // The view points into the vector's heap buffer, which stays put when the shared pointer is
    // moved below.
    const std::span<const std::uint8_t> view(*held);
    return ObjectTable::Create<Font>(std::move(name), FontBytes{view, std::move(held)}, atlasPageSize);
}

Font* Font::LoadFromFile(const std::filesystem::path& path) {
    return ObjectTable::Create<Font>(path.stem().string(), MapFile(path), GlyphAtlas::DefaultPageSize);
}

bool Font::IsFontFile(std::string_view path) {
    const auto lower = base::ToLowerAscii(path);
    return lower.ends_with(".ttf") || lower.ends_with(".ttc") || lower.ends_with(".otf");
}

Font::Font(std::string name, FontBytes fontBytes, int atlasPageSize)
    : Object(std::move(name)), bytes(std::move(fontBytes)), atlas(atlasPageSize) {
    // Opening a face here makes a bad file throw from the constructor. The face stays in the map
    // as the regular one without outline, and later calls resize it.
    familyName = Face({ProbeSize, false, 0}).FamilyName();
}

Font::~Font() = default;

FontFace& Font::Face(GlyphStyle style) {
    CheckStyle(style);
    // One face per weight and outline, resized to the size asked for.
    auto& face = faces[FaceKey({0, style.bold, style.outline})];
    if (!face) face = std::make_unique<FontFace>(bytes, style.size, style.bold, style.outline);
    // Does nothing for a face just made, but a reused face may still be at the size of an earlier
    // call.
    face->SetSize(style.size);
    return *face;
}

FontMetrics Font::Metrics(int size, bool bold) {
    auto& face = Face({size, bold, 0});
    return {face.Ascent(), face.Descent(), face.LineSkip()};
}

bool Font::Provides(char32_t character) {
    return Face({ProbeSize, false, 0}).Provides(character);
}

int Font::Advance(char32_t character, int size, bool bold) {
    // Measuring leaves an entry with its advance but no ink; GetGlyph draws it later if it is
    // asked for.
    return Find(character, {size, bold, 0}).glyph.advance;
}

int Font::Kerning(char32_t previous, char32_t next, int size, bool bold) {
    return Face({size, bold, 0}).Kerning(previous, next);
}

Font::Entry& Font::Find(char32_t character, GlyphStyle style) {
    // Must come before the key is packed: an unchecked size of 600 would set the bold bit and read
    // as bold 88.
    CheckStyle(style);
    const auto key = GlyphKey(character, style);
    auto found = glyphs.find(key);
    if (found != glyphs.end()) return found->second;
    Entry entry{.character = character, .style = style};
    // An outlined glyph advances as its fill does: the outline is drawn behind, not beside.
    entry.glyph.advance = Face({style.size, style.bold, 0}).Advance(character);
    return glyphs.emplace(key, entry).first->second;
}

const Glyph& Font::GetGlyph(char32_t character, GlyphStyle style) {
    auto& entry = Find(character, style);
    if (!entry.drawn) Draw(character, style, entry);
    return entry.glyph;
}

std::vector<CharacterInfo> Font::CharacterTable() const {
    std::vector<CharacterInfo> table;
    for (const auto& item : glyphs) {
        const auto& entry = item.second;
        // Entries that were only measured have no ink box yet. Blanks such as spaces do count as
        // drawn and are listed with zero width.
        if (!entry.drawn || entry.style.outline != 0) continue;
        const auto& glyph = entry.glyph;
        CharacterInfo info;
        info.index = std::int32_t(entry.character);
        info.size = entry.style.size;
        info.advance = glyph.advance;
        info.glyphWidth = glyph.width;
        info.glyphHeight = glyph.height;
        info.minX = glyph.left;
        info.maxX = glyph.left + glyph.width;
        // Flips y from downwards to upwards: a glyph with top -10 and height 12 gets maxY 10 and
        // minY -2.
        info.maxY = -glyph.top;
        info.minY = -glyph.top - glyph.height;
        info.vertX = float(info.minX);
        info.vertY = float(info.maxY);
        info.vertWidth = float(glyph.width);
        info.vertHeight = float(glyph.height);
        table.push_back(info);
    }
    // The hash map has no useful order. Regular and bold entries of one character and size compare
    // equal, so their order between themselves is unspecified.
    std::sort(table.begin(), table.end(), [](const CharacterInfo& a, const CharacterInfo& b) {
        return a.index != b.index ? a.index < b.index : a.size < b.size;
    });
    return table;
}

void Font::Draw(char32_t character, GlyphStyle style, Entry& entry) {
    // Set before rendering so that blanks and glyphs the atlas refuses are not tried, or logged,
    // again on every request.
    entry.drawn = true;
    auto bitmap = Face(style).Render(character);
    if (bitmap.width == 0) return;
    if (style.outline > 0) {
        // The rasteriser does not place an outline where it places the fill; centre it on the
        // fill's ink instead, which is where a stroke around that ink lies.
        const auto& fill = GetGlyph(character, {style.size, style.bold, 0});
        // A fill at left 2 and 10 wide with an outline 14 wide gives 2 + (10 - 14) / 2 = 0, two
        // pixels out on either side. Fetching the fill may add to the map, but references to
        // unordered_map elements survive a rehash, so `entry` stays valid.
        bitmap.left = fill.left + (fill.width - bitmap.width) / 2;
        bitmap.top = fill.top + (fill.height - bitmap.height) / 2;
    }
    try {
        entry.glyph.region = atlas.Add(bitmap.width, bitmap.height, bitmap.coverage, bitmap.width);
    } catch (const base::ArgumentError& e) {
        base::log::Warning("font {}: U+{:04X} at size {} is drawn blank: {}", Name(),
                           std::uint32_t(character), style.size, e.what());
        // The ink box stays at width 0 while the advance is kept, so the text around the blank
        // does not shift.
        return;
    }
    entry.glyph.left = bitmap.left;
    entry.glyph.top = bitmap.top;
    entry.glyph.width = bitmap.width;
    entry.glyph.height = bitmap.height;
}

}  // namespace engine
