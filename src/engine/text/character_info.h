#pragma once

#include "base/fields.h"

#include <cstdint>
#include <tuple>

namespace engine {

/// Where one character of a font lies and how far it moves the pen, in pixels.
struct CharacterInfo {
    std::int32_t index = 0;  // the character's code
    std::int32_t size = 0;   // the font size it was measured at
    std::int32_t advance = 0;
    std::int32_t glyphWidth = 0;
    std::int32_t glyphHeight = 0;
    std::int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    float vertX = 0, vertY = 0, vertWidth = 0, vertHeight = 0;  // the quad's rectangle

    static auto Fields() {
        return std::tuple{base::Field{"index", &CharacterInfo::index},
                          base::Field{"size", &CharacterInfo::size},
                          base::Field{"advance", &CharacterInfo::advance},
                          base::Field{"glyphWidth", &CharacterInfo::glyphWidth},
                          base::Field{"glyphHeight", &CharacterInfo::glyphHeight},
                          base::Field{"minX", &CharacterInfo::minX},
                          base::Field{"minY", &CharacterInfo::minY},
                          base::Field{"maxX", &CharacterInfo::maxX},
                          base::Field{"maxY", &CharacterInfo::maxY},
                          base::Field{"vertX", &CharacterInfo::vertX},
                          base::Field{"vertY", &CharacterInfo::vertY},
                          base::Field{"vertWidth", &CharacterInfo::vertWidth},
                          base::Field{"vertHeight", &CharacterInfo::vertHeight}};
    }
};

}  // namespace engine
