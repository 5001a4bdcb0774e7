#pragma once

namespace host {

/// Makes the host's component types known to scenes and templates by name.
void RegisterComponentTypes();

}  // namespace host
