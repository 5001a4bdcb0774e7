#pragma once

namespace engine {

/// Lets animator clips reach the UI: adds the "alpha" property (the colour alpha of the
/// object's graphic, an image or a label) and has every frame in which animators changed
/// something redraw the UI, since the UI otherwise keeps its last frame. RegisterUiComponents
/// calls it.
void RegisterUiAnimatedProperties();

}  // namespace engine
