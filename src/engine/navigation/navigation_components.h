#pragma once

namespace engine {

/// Lets templates and scenes name navigation agents.
void RegisterNavigationComponents();

}  // namespace engine
