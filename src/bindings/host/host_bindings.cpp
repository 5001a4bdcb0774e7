#include "bindings/host/host_bindings.h"

namespace bindings {

void BindHost(lua::Namespace&) {}

}  // namespace bindings
