#pragma once

namespace engine {

/// Makes the shader names that game content asks for ("Custom/UIGray", "Custom/UIMaskGray",
/// "Custom/UIMaskGrayAddColor") name the renderer's grey shaders, so a material made by those
/// names draws grey. Safe to call more than once.
void RegisterUiShaderNames();

}  // namespace engine
