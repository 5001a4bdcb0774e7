#include "bindings/engine/engine_bindings.h"
#include "engine/text/font.h"
#include "engine/text/utf8_decoder.h"
#include "host/foundation/script_handles.h"

namespace bindings {
namespace {

using engine::Font;

bool HasCode(Font& font, std::int64_t code) {
    return code >= 0 && code <= 0x10FFFF && font.Provides(char32_t(code));
}
// A script usually asks with the character itself; the first one of the text counts.
bool HasText(Font& font, const std::string& text) {
    const auto decoded = engine::DecodeUtf8ForDisplay(text);
    return !decoded.codePoints.empty() && font.Provides(decoded.codePoints.front());
}

}  // namespace

void BindFonts(lua::Namespace& engine) {
    host::RegisterEngineClass<Font>();
    engine.Class<Font, engine::Object>("Font")
        .Property<&Font::FamilyName>("familyName")
        .Property<&Font::CharacterTable>("characterInfo")
        .Method<&HasCode, &HasText>("HasCharacter");
}

}  // namespace bindings
