#pragma once

#include "lua/namespace_table.h"

namespace bindings {

void BindHost(lua::Namespace& host);

}  // namespace bindings
