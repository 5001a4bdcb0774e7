#include "bindings/host/host_bindings.h"
#include "host/platform/log_info.h"

namespace bindings {
namespace {

using host::LogInfo;

// The download-record form stays host-side: the records of the log module have no script access.
void SendGameLoad(LogInfo& info, std::int32_t lid, bool success) {
    info.SendGameLoadLoading(lid, success);
}
void SendThinking(LogInfo& info, std::int32_t lid, bool success) {
    info.SendThinkingGameLoadLoading(lid, success);
}
void SendSplunk(LogInfo& info, std::int32_t lid, bool success) {
    info.SendSplunkGameLoadLoading(lid, success);
}

}  // namespace

void BindLogInfo(lua::Namespace& host) {
    host.Class<LogInfo>("LogInfo")
        .Field<&LogInfo::SSToken>("SSToken")
        .Field<&LogInfo::LoadStepStartTime>("LoadStepStartTime")
        .Static<&LogInfo::Create>("Create")
        .Method<&LogInfo::SetLoadStepTime>("SetLoadStepTime")
        .Method<&LogInfo::GetLoadStepTime>("GetLoadStepTime")
        .Method<&SendGameLoad>("SendGameLoadLoading")
        .Method<&SendThinking>("SendThinkingGameLoadLoading")
        .Method<&SendSplunk>("SendSplunkGameLoadLoading")
        .Static<&LogInfo::SendClientDebugLogError>("SendClientDebugLogError");
}

}  // namespace bindings
