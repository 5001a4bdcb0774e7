#pragma once

#include <cstdint>

union SDL_Event;

namespace engine {

class Input;
class Runtime;

/// The window's size and the screen's, for mapping window points to screen pixels.
struct WindowMapping {
    std::int32_t windowWidth, windowHeight;
    std::int32_t screenWidth, screenHeight;
};

/// Applies one window event: pointer and key events to `input`, minimise, restore and close to
/// `runtime`. Internal to the window.
void TranslateEvent(const SDL_Event& event, const WindowMapping& mapping, Input& input, Runtime& runtime);

}  // namespace engine
