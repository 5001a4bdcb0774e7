#pragma once

#include "lua/namespace_table.h"

namespace bindings {

void BindApplication(lua::Namespace& engine);
void BindSceneTree(lua::Namespace& engine);
void BindRoutines(lua::Namespace& engine);
void BindTweens(lua::Namespace& engine);
/// Animators, their state and their clips.
void BindAnimation(lua::Namespace& engine);
/// Timeline assets, their tracks, and the player.
void BindTimelines(lua::Namespace& engine);
/// Virtual cameras, the brain that blends them, dolly tracks, target groups and impulses.
void BindCameras(lua::Namespace& engine);
/// Rectangles, canvases, graphics, textures, sprites and materials.
void BindUi(lua::Namespace& engine);
/// Widgets, their events, the event system, UI raycasts and touch input.
void BindUiWidgets(lua::Namespace& engine);

}  // namespace bindings
