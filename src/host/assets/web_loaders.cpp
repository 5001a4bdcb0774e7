// The web loaders of the asset manager: fetch a URL with the engine's web client as a routine on
// the manager and hand over the body as bytes, as text, as a texture, or the finished request. Connection and
// protocol errors of the byte, text and request loaders mean a broken network: the user is offered
// a restart and the failure callback stays silent. The texture loader reports every failure
// through its callback. Nothing is retried here.
#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/object_table.h"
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

// A broken network (a connection or protocol error) offers the user a restart and leaves the
// failure callback silent; any other failure is the caller's to handle.
void ReportFailure(WebResult result, const WebRequest& request,
                   const AssetManager::FailedCallback& onFailed) {
    if (result == WebResult::ConnectionError || result == WebResult::ProtocolError) {
        update_popups::ShowErrorNet();
    } else {
        onFailed.InvokeIfSet(static_cast<std::int32_t>(result), request.Error());
    }
}

// What a texture request's body turned into. The texture is made as soon as there is a body to
// decode into; bytes that are no image leave it blank, with the reason in `error`.
struct BodyTexture {
    engine::Texture2D* texture = nullptr;
    std::string error;
};

BodyTexture DecodeBodyTexture(const std::string& url, base::ByteView body) {
    if (body.empty()) return {};
    auto* texture = engine::ObjectTable::Create<engine::Texture2D>(url, 1, 1);
    return {texture, texture->TryLoadImage(body)};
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

void AssetManager::LoadWebSprite(std::string url, ProgressCallback process, TextureCallback onFinished,
                                 FailedCallback onFailed) {
    StartRoutine(LoadWebSpriteCoroutine(std::move(url), std::move(process), std::move(onFinished),
                                        std::move(onFailed)));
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
    ReportFailure(result, *request, onFailed);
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
    ReportFailure(result, *request, onFailed);
    update_popups::SendClientDebugLogError(
        "LoadTextCoroutine", fmt::format("LoadTextCoroutine Error! URL: {},WebResult: {},ErrorMsg: {}", url,
                                         static_cast<int>(result), request->Error()));
}

engine::Routine AssetManager::LoadWebSpriteCoroutine(std::string url, ProgressCallback process,
                                                     TextureCallback onFinished, FailedCallback onFailed) {
    const auto request = SendGet(url);
    while (!request->IsDone()) {
        process.InvokeIfSet(request->DownloadProgress());
        co_yield engine::NextFrame();
    }
    const auto result = request->Result();
    if (result != WebResult::Success) {
        // A picture that does not arrive is the caller's to handle (an avatar keeps its
        // placeholder); it is no reason to offer a restart.
        onFailed.InvokeIfSet(static_cast<std::int32_t>(result), request->Error());
        co_return;
    }
    const auto decoded = DecodeBodyTexture(url, request->Data());
    if (!decoded.texture) {
        onFailed.InvokeIfSet(-1, fmt::format("LoadWebSpriteCoroutine ResultTex is null! URL: {0}", url));
        co_return;
    }
    if (!decoded.error.empty()) {
        // Nobody was handed the blank texture, so nobody else will free it.
        engine::Runtime::Current().Destroy(decoded.texture);
        onFailed.InvokeIfSet(
            -1, fmt::format("LoadWebSpriteCoroutine TexHandler Error! URL: {0}, ErrorMsg: {1}", url,
                            decoded.error));
        co_return;
    }
    try {
        process.InvokeIfSet(1.0f);
        onFinished.InvokeIfSet(decoded.texture);
    } catch (const std::exception& e) {
        base::log::Error("LoadWebSpriteCoroutine TexHandler Error! URL: {0}, ErrorMsg: {1}", url, e.what());
    }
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
    ReportFailure(result, *request, onFailed);
    base::log::Error("LoadWebRequest Error URL: {},WebResult: {},ErrorMsg: {}", url, static_cast<int>(result),
                     request->Error());
}

}  // namespace host
