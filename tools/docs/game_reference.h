#pragma once

#include <string>

namespace docs {

/// The reference of the game's script environment: made as the Lua host makes it (the built-in
/// modules, then every binding), so it names exactly what the scripts can reach.
std::string GameScriptReference();

}  // namespace docs
