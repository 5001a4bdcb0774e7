#pragma once

namespace host {

/// Teaches templates and bundles the skeleton components and data assets, and the host's slot
/// follower; start-up calls it once with the other component types.
void RegisterSkeletonTypes();

}  // namespace host
