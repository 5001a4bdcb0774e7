#pragma once

#include "lua/namespace_table.h"

namespace bindings {

void BindApplication(lua::Namespace& engine);
void BindSceneTree(lua::Namespace& engine);
void BindRoutines(lua::Namespace& engine);
void BindTweens(lua::Namespace& engine);

}  // namespace bindings
