#include "bindings/host/host_bindings.h"
#include "host/presentation/paths/beizer_tool.h"

namespace bindings {

void BindPathTools(lua::Namespace& host) {
    using host::BeizerTool;
    host.Class<BeizerTool>("BeizerTool")
        .Static<&BeizerTool::GetBeizerList_2>("GetBeizerList_2")
        .Static<&BeizerTool::GetBeizerList_3>("GetBeizerList_3")
        .Static<&BeizerTool::GetBeizerList_n>("GetBeizerList_n")
        .Static<&BeizerTool::Bezier_2>("Bezier_2")
        .Static<&BeizerTool::Bezier_3>("Bezier_3")
        .Static<&BeizerTool::Bezier_n>("Bezier_n");
}

}  // namespace bindings
