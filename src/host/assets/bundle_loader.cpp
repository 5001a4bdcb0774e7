// The four bundle loaders of the asset manager: plain and scrambled, each as a routine with
// callbacks and as a blocking call. Downloaded copies in the persistent folder win over the ones
// shipped in the package; the local build folder serves the Local resource mode.
#include "base/files.h"
#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/device/platform.h"
#include "engine/web/web_request.h"
#include "engine/web/web_service.h"
#include "host/assets/asset_manager.h"
#include "host/assets/update_popups.h"
#include "host/foundation/build_manager.h"

#include <fmt/core.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

namespace host {

namespace fs = std::filesystem;
using engine::AssetBundle;
using engine::WebRequest;
using engine::WebResult;

namespace {

bool FileExists(const std::string& path) {
    // The error_code overload turns a failed lookup into false instead of an exception, so a path
    // that cannot be examined is treated as absent. A directory also counts as absent.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::string LocalBuildPath(const std::string& name) {
    // Steps out of the data folder to a sibling: with data at "/p/data" and name "ui", the result
    // is "/p/data/../AssetBundles_Android/ui".
    return fmt::format("{0}/../AssetBundles_Android/{1}", engine::Platform::Current().Paths().data.string(),
                       name);
}

std::string PersistentPath(const std::string& name) {
    return fmt::format("{0}/{1}", engine::Platform::Current().Paths().persistent.string(), name);
}

// Sends the request and returns without waiting, so a caller has to see IsDone() before it reads
// Result() or Data(). The request is shared because the routines also capture it in the condition
// they wait on.
std::shared_ptr<WebRequest> Fetch(const std::string& url) {
    auto request = std::make_shared<WebRequest>(engine::Runtime::Current().Web(), url);
    request->Send();
    return request;
}

// The blocking loaders wait here on the main thread; the engine's web client delivers completions
// only through its pump.
void WaitBlocking(const WebRequest& request) {
    auto& web = engine::Runtime::Current().Web();
    // There is no time limit: the main thread stays here until the request reports that it is
    // done.
    while (!request.IsDone()) {
        web.Pump();
        // Tested again after the pump, so a completion delivered by that pump ends the wait
        // without another millisecond of sleep.
        if (!request.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::string_view ResultName(WebResult result) {
    switch (result) {
        case WebResult::InProgress:
            return "InProgress";
        case WebResult::Success:
            return "Success";
        case WebResult::ConnectionError:
            return "ConnectionError";
        case WebResult::ProtocolError:
            return "ProtocolError";
        case WebResult::DataProcessingError:
            return "DataProcessingError";
    }
    // Reached only by a value that no case names; the switch has no default, which lets a compiler
    // warn when an enumerator is left out.
    return "?";
}

std::future<std::optional<base::Bytes>> ReadOnPool(const std::string& path) {
    // The path is captured by value because the read runs on another thread and may outlast the
    // caller's string. A failed read becomes nullopt here, so get() hands the routine an empty
    // result rather than rethrowing it. A future from std::async also blocks in its destructor, so
    // dropping the last reference early waits for the read to end.
    return std::async(std::launch::async, [path]() -> std::optional<base::Bytes> {
        try {
            return base::ReadFileBytes(path);
        } catch (const std::exception& e) {
            base::log::Error("{} could not be read: {}", path, e.what());
            return std::nullopt;
        }
    });
}

}  // namespace

void AssetManager::LoadBundle(std::string name, ProgressCallback process, CompleteCallback onComplete,
                              FailedCallback onFailed) {
    StartRoutine(
        LoadBundleAsync(std::move(name), std::move(process), std::move(onComplete), std::move(onFailed)));
}

void AssetManager::LoadEncryptBundle(std::string name, ProgressCallback process, CompleteCallback onComplete,
                                     FailedCallback onFailed) {
    StartRoutine(LoadEncryptBundleAsync(std::move(name), std::move(process), std::move(onComplete),
                                        std::move(onFailed)));
}

engine::Routine AssetManager::LoadBundleAsync(std::string name, ProgressCallback process,
                                              CompleteCallback onComplete, FailedCallback onFailed) {
    // A bundle already in the tables is not read again. The wait until the end of the frame keeps
    // the callbacks out of the call that asked for the bundle.
    if (HasBundle(name)) {
        co_yield engine::EndOfFrame();
        process.InvokeIfSet(1.0f);
        onComplete.InvokeIfSet(GetBundle(name));
        co_return;
    }
    std::shared_ptr<AssetBundle::Load> load;
    AssetBundle* bundle = nullptr;
    std::string source;
    // Design mode skips this branch whatever ResMode says, and the next condition excludes it too,
    // so it ends up at the shipped copy. Outside design mode, Local reads the build folder, and a
    // mode that is neither Download nor Local ends the routine without calling a callback.
    if (BuildManager::ResMode != ResMode::Download && !BuildManager::DesignMode) {
        if (BuildManager::ResMode != ResMode::Local) co_return;
        const auto path = LocalBuildPath(name);
        // With no file here, both `load` and `bundle` stay null and the routine goes straight to
        // the null check below, where onFailed is told.
        if (FileExists(path)) {
            load = AssetBundle::LoadFromFileAsync(path);
            source = "Use AssetBundles!";
        }
    } else if (FileExists(GetLocalStoragePath(name)) && !BuildManager::DesignMode) {
        load = AssetBundle::LoadFromFileAsync(GetLocalStoragePath(name));
        source = "Use Persistent!";
    } else {
        const auto request = Fetch(GetLocalAssetBundlePath(name));
        // The condition holds its own reference to the request, so the request lives as long as
        // something can still poll it.
        const engine::Until done{[request] { return request->IsDone(); }};
        co_yield done;
        const auto result = request->Result();
        if (result == WebResult::Success) {
            bundle = AssetBundle::LoadFromMemory(request->Data(), name);
            base::log::Info("LoadBundleAsync({}):Use Streaming!", name);
        } else if (result == WebResult::ConnectionError || result == WebResult::ProtocolError) {
            // The shipped copy cannot be read: the next update fetches it again, and only a
            // restart is offered.
            ResetLocalDlcMD5(name);
            update_popups::ShowErrorNet();
            base::log::Error("LoadBundleAsync Error! Name: {},WebResult: {},ErrorMsg: {}", name,
                             static_cast<int>(result), request->Error());
            // This path ends with the popup: onFailed is not called and no retry is started.
            co_return;
        } else {
            onFailed.InvokeIfSet(static_cast<std::int32_t>(result), request->Error());
            // Starts over with the same arguments, so onFailed can run once for each failed
            // attempt. They are copied, not moved, because `name` is still needed for the log line
            // that follows.
            StartRoutine(LoadBundleAsync(name, process, onComplete, onFailed));
            base::log::Error("LoadBundleAsync Error! Name: {},WebResult: {},ErrorMsg: {}", name,
                             static_cast<int>(result), request->Error());
            co_return;
        }
    }
    if (load) {
        // The list holds the reads still in flight; the entry is taken out again as soon as the
        // wait below ends.
        AssetBundleReqAsyncList.push_back(load);
        // Waits a frame even for a read that is already done, so that, as on every other path
        // here, the completion never runs inside the call that started the load.
        do {
            process.InvokeIfSet(load->Progress());
            co_yield engine::NextFrame();
        } while (!load->IsDone());
        std::erase(AssetBundleReqAsyncList, load);
        bundle = load->Bundle();
        base::log::Info("LoadBundleAsync({}):{}", name, source);
    }
    // Every way of ending without a bundle meets here: a missing local file, a file that gave no
    // bundle, or fetched data that gave none. Unlike the scrambled loader, this one reports the
    // failure once and does not retry.
    if (!bundle) {
        const auto message = fmt::format("LoadBundleAsync Bundle: {} is null!", name);
        base::log::Error("{}", message);
        onFailed.InvokeIfSet(-1, message);
        co_return;
    }
    // Registration comes before the callbacks, because onComplete is given what GetBundle finds in
    // the tables and may itself look up assets of this bundle.
    Register(name, *bundle);
    process.InvokeIfSet(1.0f);
    onComplete.InvokeIfSet(GetBundle(name));
}

engine::Routine AssetManager::LoadEncryptBundleAsync(std::string name, ProgressCallback process,
                                                     CompleteCallback onComplete, FailedCallback onFailed) {
    if (HasBundle(name)) {
        co_yield engine::EndOfFrame();
        process.InvokeIfSet(1.0f);
        onComplete.InvokeIfSet(GetBundle(name));
        co_return;
    }
    // Share of the progress bar taken by the download: 0 when the bytes come from a file, 0.5 when
    // they are fetched. It also selects the progress formula further down.
    float weight = 0;
    std::optional<base::Bytes> buffer;
    // Works in place on `buffer`, which must hold a value when this is called. DecryptByte throws
    // on data that is too short; the buffer is then emptied, so the failure arrives at the
    // null-bundle branch instead of escaping from the routine.
    const auto descramble = [&](std::string_view source) {
        try {
            DecryptByte(*buffer);
            base::log::Info("LoadEncryptBundleAsync({}):{}", name, source);
        } catch (const std::exception& e) {
            base::log::Error("LoadEncryptBundleAsync({}) cannot descramble: {}", name, e.what());
            buffer.reset();
        }
    };
    const bool download = BuildManager::ResMode == ResMode::Download || BuildManager::DesignMode;
    // The shipped copy is fetched in design mode, or in Download mode when no persistent copy
    // exists. The next branch therefore sees `download` true only if the persistent file was
    // there.
    if (download && (!FileExists(PersistentPath(name)) || BuildManager::DesignMode)) {
        const auto request = Fetch(GetLocalAssetBundlePath(name));
        weight = 0.5f;
        while (!request->IsDone()) {
            process.InvokeIfSet(request->DownloadProgress() * weight);
            co_yield engine::NextFrame();
        }
        // Any result but Success is reported and tried again, connection and protocol errors
        // included; LoadBundleAsync answers those two with a popup and stops.
        if (request->Result() != WebResult::Success) {
            onFailed.InvokeIfSet(static_cast<std::int32_t>(request->Result()), request->Error());
            StartRoutine(LoadEncryptBundleAsync(name, process, onComplete, onFailed));
            base::log::Error("LoadEncryptBundleAsync Error! Name: {},WebResult: {},ErrorMsg: {}", name,
                             static_cast<int>(request->Result()), request->Error());
            co_return;
        }
        buffer = request->Data();
        descramble("Use StreamingAsset!");
        co_yield engine::NextFrame();
    } else if (download || BuildManager::ResMode == ResMode::Local) {
        const auto path = download ? PersistentPath(name) : LocalBuildPath(name);
        if (FileExists(path)) {
            // A std::future can only be moved, so it sits behind a shared_ptr that both the
            // routine and the polling condition can hold.
            auto reading = std::make_shared<std::future<std::optional<base::Bytes>>>(ReadOnPool(path));
            const engine::Until read{[reading] {
                // A wait of zero seconds only asks whether the read has finished, so the main
                // thread is not held up by the disk.
                return reading->wait_for(std::chrono::seconds(0)) == std::future_status::ready;
            }};
            co_yield read;
            buffer = reading->get();
            if (buffer) descramble(download ? "Use Persistent!" : "Use Local AssetBundles!");
        }
        // Runs for a missing file as well; without this frame, the retry at the end could start
        // attempt after attempt within a single frame.
        co_yield engine::NextFrame();
    } else {
        co_return;
    }
    AssetBundle* bundle = nullptr;
    if (buffer) {
        // The bytes are moved out, so `buffer` must not be read after this line. A retry begins a
        // new routine that reads or fetches them again.
        const auto load = AssetBundle::LoadFromMemoryAsync(std::move(*buffer), name);
        AssetBundleReqAsyncList.push_back(load);
        while (!load->IsDone()) {
            const float p = load->Progress();
            // For a fetched bundle, the load fills the second half of the bar: p = 0 gives 0.5, p
            // = 0.5 gives 0.75 and p = 1 gives 1. For a bundle read from a file, p is passed on as
            // it is.
            process.InvokeIfSet(weight == 0 ? p : (p + 1) * weight);
            co_yield engine::NextFrame();
        }
        std::erase(AssetBundleReqAsyncList, load);
        bundle = load->Bundle();
    }
    if (!bundle) {
        const auto message = fmt::format("LoadEncryptBundleAsync Bundle: {} is null!", name);
        onFailed.InvokeIfSet(-1, message);
        base::log::Error("{}", message);
        // Retried without limit, one attempt a frame at most: each attempt waits at least a frame.
        StartRoutine(LoadEncryptBundleAsync(name, process, onComplete, onFailed));
        co_return;
    }
    Register(name, *bundle);
    process.InvokeIfSet(1.0f);
    onComplete.InvokeIfSet(GetBundle(name));
}

AssetBundle* AssetManager::LoadBundleSync(const std::string& bundleName, bool cacheFlag) {
    // A bundle already in the tables is returned whatever cacheFlag says. Unlike the routines, the
    // blocking loaders do not look at DesignMode, so a persistent copy is used even then.
    if (HasBundle(bundleName)) return GetBundle(bundleName);
    AssetBundle* bundle = nullptr;
    if (BuildManager::ResMode == ResMode::Download) {
        if (FileExists(GetLocalStoragePath(bundleName))) {
            bundle = AssetBundle::LoadFromFile(GetLocalStoragePath(bundleName));
            base::log::Info("LoadBundleSync({}):Use Persistent!", bundleName);
        } else {
            const auto request = Fetch(GetLocalAssetBundlePath(bundleName));
            WaitBlocking(*request);
            if (request->Result() == WebResult::Success) {
                bundle = AssetBundle::LoadFromMemory(request->Data(), bundleName);
                base::log::Info("LoadBundleSync({}):Use StreamAssets!", bundleName);
            }
        }
    } else if (BuildManager::ResMode == ResMode::Local) {
        const auto path = LocalBuildPath(bundleName);
        if (FileExists(path)) {
            bundle = AssetBundle::LoadFromFile(path);
            base::log::Info("LoadBundleSync({}):Use AssetBundles!", bundleName);
        }
    } else {
        // A mode that is neither Download nor Local gives null without an error in the log.
        return nullptr;
    }
    if (!bundle) {
        base::log::Error("LoadBundleSync Error! BundleName: {}", bundleName);
    } else if (cacheFlag) {
        // Without cacheFlag the bundle is returned but not registered, so the tables do not know
        // it and the next call for this name loads again.
        Register(bundleName, *bundle);
    }
    return bundle;
}

AssetBundle* AssetManager::LoadEncryptBundleSync(const std::string& bundleName, bool cacheFlag) {
    if (HasBundle(bundleName)) return GetBundle(bundleName);
    std::optional<base::Bytes> bytes;
    // Runs one of the readers below and turns an exception from reading or descrambling into empty
    // `bytes`, so the blocking call returns null rather than throwing.
    const auto attempt = [&](auto&& read) {
        try {
            bytes = read();
        } catch (const std::exception& e) {
            base::log::Error("LoadEncryptBundleSync({}) cannot descramble: {}", bundleName, e.what());
            bytes.reset();
        }
    };
    if (BuildManager::ResMode == ResMode::Download) {
        if (FileExists(GetLocalStoragePath(bundleName))) {
            attempt([&] { return DecryptBundleFromFileSync(GetLocalStoragePath(bundleName)); });
            base::log::Info("LoadEncryptBundleSync({}):Use Persistent!", bundleName);
        } else {
            const auto request = Fetch(GetLocalAssetBundlePath(bundleName));
            WaitBlocking(*request);
            if (request->Result() != WebResult::Success) {
                base::log::Error("LoadEncryptBundleSync Error Result: {}", ResultName(request->Result()));
            } else {
                attempt([&]() -> std::optional<base::Bytes> {
                    // DecryptByte changes its argument in place, so it works on a local buffer,
                    // which is then returned.
                    auto data = request->Data();
                    DecryptByte(data);
                    return data;
                });
                base::log::Info("LoadEncryptBundleSync({}):Use StreamAssets!", bundleName);
            }
        }
    } else if (BuildManager::ResMode == ResMode::Local) {
        const auto path = LocalBuildPath(bundleName);
        if (FileExists(path)) {
            attempt([&] { return DecryptBundleFromFileSync(path); });
            base::log::Info("LoadEncryptBundleSync({}):Use AssetBundles!", bundleName);
        }
    } else {
        return nullptr;
    }
    // Empty `bytes` stands for every earlier failure: a missing file, a failed request, or data
    // that could not be read or descrambled. All of them share the error log and the null return
    // below.
    AssetBundle* bundle = bytes ? AssetBundle::LoadFromMemory(std::move(*bytes), bundleName) : nullptr;
    if (!bundle) {
        base::log::Error("LoadEncryptBundleSync Error! BundleName: {}", bundleName);
    } else if (cacheFlag) {
        Register(bundleName, *bundle);
    }
    return bundle;
}

}  // namespace host
