#pragma once

#include "lua/namespace_table.h"

namespace bindings {

void BindApplication(lua::Namespace& engine);
void BindSceneTree(lua::Namespace& engine);
void BindRoutines(lua::Namespace& engine);
void BindTweens(lua::Namespace& engine);
/// Animators, their state and their clips.
void BindAnimation(lua::Namespace& engine);
/// Keyframed curves with tangents, and four-number vectors.
void BindCurves(lua::Namespace& engine);
/// Render textures, cameras' target textures and materials' array properties; after BindUi.
void BindRenderTextures(lua::Namespace& engine);
/// Fonts and their character tables.
void BindFonts(lua::Namespace& engine);
/// UI and world skeletons and the bone follower.
void BindSkeletons(lua::Namespace& engine);
/// Timeline assets, their tracks, and the player.
void BindTimelines(lua::Namespace& engine);
/// Virtual cameras, the brain that blends them, dolly tracks, target groups and impulses.
void BindCameras(lua::Namespace& engine);
/// Rectangles, canvases, graphics, textures, sprites and materials.
void BindUi(lua::Namespace& engine);
/// Widgets, their events, the event system, UI raycasts and touch input.
void BindUiWidgets(lua::Namespace& engine);
/// Clips, sources and the listener.
void BindAudioSources(lua::Namespace& engine);
/// Rigid bodies, colliders, contacts and raycasts, in 3D and 2D.
void BindPhysics(lua::Namespace& engine);
/// Navigation meshes and the agents that walk them.
void BindNavigation(lua::Namespace& engine);
/// Lights, particle systems and mesh renderers: their settings.
void BindEffects(lua::Namespace& engine);
/// The touch-gesture facility, its gestures and events.
void BindTouchGestures(lua::Namespace& engine);

}  // namespace bindings
