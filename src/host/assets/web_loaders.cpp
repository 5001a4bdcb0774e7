// The web loaders of the asset manager: fetch a URL with the engine's web client as a routine on
// the manager and hand over the body as bytes, as text, or the finished request. Connection and
// protocol errors mean a broken network: the user is offered a restart and the failure callback
// stays silent. Nothing is retried here.
#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/web/web_request.h"
#include "engine/web/web_service.h"
#include "host/assets/asset_manager.h"
#include "host/assets/update_popups.h"

#include <fmt/core.h>

namespace host {

using engine::WebRequest;
using engine::WebResult;

namespace {

std::shared_ptr<WebRequest> SendGet(const std::string& url) {
    auto request = std::make_shared<WebRequest>(engine::Runtime::Current().Web(), url);
    request->Send();
    return request;
}

bool IsNetworkFailure(WebResult result) {
    return result == WebResult::ConnectionError || result == WebResult::ProtocolError;
}

}  // namespace

std::string AssetManager::BodyText(const WebRequest& request) {
    return std::string(request.Text());
}

base::Bytes AssetManager::BodyBytes(const WebRequest& request) {
    return request.Data();
}

void AssetManager::LoadBytes(std::string url, ProgressCallback process, BytesCallback onComplete,
                             FailedCallback onFailed) {
    StartRoutine(
        LoadBytesCoroutine(std::move(url), std::move(process), std::move(onComplete), std::move(onFailed)));
}

void AssetManager::LoadText(std::string url, ProgressCallback process, TextCallback onComplete,
                            FailedCallback onFailed) {
    StartRoutine(
        LoadTextCoroutine(std::move(url), std::move(process), std::move(onComplete), std::move(onFailed)));
}

engine::Routine AssetManager::LoadBytesCoroutine(std::string url, ProgressCallback process,
                                                 BytesCallback onComplete, FailedCallback onFailed) {
    const auto request = SendGet(url);
    while (!request->IsDone()) {
        process.InvokeIfSet(request->DownloadProgress());
        co_yield engine::NextFrame();
    }
    const auto result = request->Result();
    if (result == WebResult::Success) {
        process.InvokeIfSet(1.0f);
        onComplete.InvokeIfSet(request->Data());
        co_return;
    }
    if (IsNetworkFailure(result)) {
        update_popups::ShowErrorNet();
    } else {
        onFailed.InvokeIfSet(static_cast<std::int32_t>(result), request->Error());
    }
    base::log::Error("LoadBytesCoroutine Error! URL: {},WebResult: {},ErrorMsg: {}", url,
                     static_cast<int>(result), request->Error());
}

engine::Routine AssetManager::LoadTextCoroutine(std::string url, ProgressCallback process,
                                                TextCallback onComplete, FailedCallback onFailed) {
    const auto request = SendGet(url);
    while (!request->IsDone()) {
        process.InvokeIfSet(request->DownloadProgress());
        co_yield engine::NextFrame();
    }
    const auto result = request->Result();
    if (result == WebResult::Success) {
        process.InvokeIfSet(1.0f);
        onComplete.InvokeIfSet(std::string(request->Text()));
        co_return;
    }
    if (IsNetworkFailure(result)) {
        update_popups::ShowErrorNet();
    } else {
        onFailed.InvokeIfSet(static_cast<std::int32_t>(result), request->Error());
    }
    update_popups::SendClientDebugLogError(
        "LoadTextCoroutine", fmt::format("LoadTextCoroutine Error! URL: {},WebResult: {},ErrorMsg: {}", url,
                                         static_cast<int>(result), request->Error()));
}

engine::Routine AssetManager::LoadWebRequestCoroutine(std::string url,
                                                      std::function<void(const WebRequest&)> action,
                                                      FailedCallback onFailed) {
    const auto request = SendGet(url);
    const engine::Until done{[request] { return request->IsDone(); }};
    co_yield done;
    const auto result = request->Result();
    if (result == WebResult::Success) {
        action(*request);
        co_return;
    }
    if (IsNetworkFailure(result)) {
        update_popups::ShowErrorNet();
    } else {
        onFailed.InvokeIfSet(static_cast<std::int32_t>(result), request->Error());
    }
    base::log::Error("LoadWebRequest Error URL: {},WebResult: {},ErrorMsg: {}", url, static_cast<int>(result),
                     request->Error());
}

}  // namespace host
