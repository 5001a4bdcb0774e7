#pragma once

#include <string>
#include <vector>

namespace lua {
class Environment;
}

namespace docs {

/// The scripts' reference in Markdown, read from what `environment` has bound: every name under
/// `Engine` and `Host` (functions, constants, enumerations, nested namespaces) and each bound class
/// with its base, constructor, methods, properties, static functions and properties, constants,
/// enumerations and operators. Then the members of each module in `modules`, as `require` gives
/// them. Names are sorted by their bytes, so the same bindings always give the same text.
///
/// The binding layer keeps no argument types and no documentation strings, so the reference
/// names members and says what kind each is; it lists a class's own members, and its base's
/// under the base.
std::string ScriptReference(lua::Environment& environment, const std::vector<std::string>& modules = {});

}  // namespace docs
