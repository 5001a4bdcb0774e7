#include "host/platform/log_info.h"

#include "base/json.h"
#include "base/log.h"
#include "engine/app/runtime.h"
#include "host/assets/asset_manager.h"
#include "host/foundation/tools.h"
#include "host/net/token_tool.h"
#include "host/platform/services/thinking_sdk.h"
#include "host/platform/services/thinking_token_key.h"

namespace host {

std::int64_t LogInfo::NowMilliseconds() {
    return static_cast<std::int64_t>(engine::Runtime::Current().GameTime() * 1000.0);
}

std::shared_ptr<LogInfo> LogInfo::Create() {
    auto info = std::make_shared<LogInfo>();
    info->SSToken = TokenTool::GetToken(TokenKey::GameLoad);
    info->SetLoadStepTime();
    return info;
}

void LogInfo::SetLoadStepTime() {
    LoadStepStartTime = NowMilliseconds();
}

std::int64_t LogInfo::GetLoadStepTime() const {
    const std::int64_t elapsed = NowMilliseconds() - LoadStepStartTime;
    return elapsed > 100 ? elapsed : Tools::Range(100, 500);
}

void LogInfo::SendGameLoadLoading(std::int32_t lid, const OVLog_RecInfo& recInfo, bool success) {
    SendThinkingGameLoadLoading(lid, recInfo, success);
    SendSplunkGameLoadLoading(lid, recInfo, success);
}

void LogInfo::SendGameLoadLoading(std::int32_t lid, bool success) {
    SendThinkingGameLoadLoading(lid, success);
    SendSplunkGameLoadLoading(lid, success);
}

void LogInfo::SendThinkingGameLoadLoading(std::int32_t lid, const OVLog_RecInfo& recInfo, bool success) {
    SendThinking(lid, &recInfo, success);
}

void LogInfo::SendThinkingGameLoadLoading(std::int32_t lid, bool success) {
    SendThinking(lid, nullptr, success);
}

void LogInfo::SendSplunkGameLoadLoading(std::int32_t, const OVLog_RecInfo&, bool) {}

void LogInfo::SendSplunkGameLoadLoading(std::int32_t, bool) {}

void LogInfo::SendThinking(std::int32_t lid, const OVLog_RecInfo* recInfo, bool success) {
    const std::int64_t cost = GetLoadStepTime();
    SetLoadStepTime();
    base::Json properties = base::Json::object();
    properties["start_type"] = "1";
    properties["start_link"] = "Loading";
    properties["ssid"] = SSToken;
    properties["load_id"] = lid;
    if (recInfo) {
        properties["resource_size"] = recInfo->size;
        properties["resource_num"] = recInfo->num;
        properties["resource_list"] = recInfo->list;
    }
    properties["is_load_status"] = success;
    if (!success) properties["load_fail_result"] = "Net error";
    // The service-start steps are negative and have no predecessor to name.
    if (lid > 1) properties["last_load_id"] = lid - 1;
    properties["cost"] = cost;
    const auto* assets = AssetManager::Instance();
    properties["is_new_install"] = assets != nullptr && assets->IsNewPackage();
    auto* analytics = ThinkingSdk::Instance();
    // The start-up makes the analytics controller before the first report. Without one the step
    // is still measured, so the next step's cost stays right, and the report goes to the log only.
    if (!analytics) {
        base::log::Error("game_load {} was not sent: the analytics controller does not exist", lid);
        return;
    }
    analytics->PostLogEvent("game_load", properties, ThinkingTokenKey::Normal);
}

void LogInfo::SendClientDebugLogError(const std::string& key, const std::string& message) {
    auto* analytics = ThinkingSdk::Instance();
    if (!analytics) {
        base::log::Error("key:{}, message:{}", key, message);
        return;
    }
    base::log::Warning("key:{}, message:{}", key, message);
    analytics->PostLogEvent("client_log", base::Json{{"key", key}, {"message", message}},
                            ThinkingTokenKey::Normal);
}

}  // namespace host
