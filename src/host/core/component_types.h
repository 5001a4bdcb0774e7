#pragma once

namespace host {

/// Makes the host's component types known to scenes and templates by name, and its animator
/// state behaviours to controller files.
void RegisterComponentTypes();

}  // namespace host
