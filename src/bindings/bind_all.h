#pragma once

namespace lua {
class Environment;
}

namespace bindings {

/// Binds everything the scripts may reach: the engine under `Engine`, the host under `Host`.
void BindAll(lua::Environment& environment);

}  // namespace bindings
