// The content update against a loopback content server, beside fetching the same files with a
// plain libcurl easy handle into a file, hashing each by MD5 and flushing it: what the update adds
// is the manifest bookkeeping, the checks on the worker and the frame loop.
//
// Each body runs one whole update, whatever the iteration count; both sides get the same count,
// so the ratio is the ratio of one update to one plain fetch.
//
// "200 files of 256 KiB" counts frames: the frames are paced at a fixed length, as the player's
// loop is, and the floor waits one frame length a file. Its ratio is therefore frames per file
// (against 1.0), plus the little time a frame overruns its length.
//
// Two cases measure figures other than time. "peak memory" is how far the resident size rises
// above the size just before the update, against the largest file: an update that streams to
// disk stays near a file's buffers, one that holds a file in memory passes 1.0. "cost a file"
// times a file of a 2,000-file update against a file of the 200-file one, both of 256 KiB: the
// bookkeeping must not grow with the number of files. It counts time, not frames, so that a frame
// that grows slower with more files shows as well as more frames do.
#include "base/digest.h"
#include "base/files.h"
#include "base/log.h"
#include "bench_case.h"
#include "content_server.h"
#include "engine/app/clock.h"
#include "engine/app/runtime.h"
#include "engine/device/platform.h"
#include "engine/scene/scene_object.h"
#include "host/assets/asset_manager.h"
#include "host/assets/check_file_md5_manager.h"
#include "host/assets/content_manifest.h"
#include "host/foundation/build_manager.h"
#include "host/foundation/md5_tool.h"
#include "host/platform/platform_manager.h"

#include <curl/curl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

constexpr auto FrameLength = std::chrono::milliseconds(4);

std::string Noise(std::size_t size, std::uint32_t seed) {
    std::string text(size, '\0');
    for (auto& c : text) {
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
    }
    return text;
}

void SpinUntil(SteadyClock::time_point until) {
    while (SteadyClock::now() < until) std::this_thread::yield();
}

/// A published tree served on loopback, and an app that updates from it.
struct UpdateWorld {
    fs::path root = fs::temp_directory_path() / fmt::format("reelhost-update-bench-{}", ::getpid());
    std::vector<std::string> names;
    std::string url;
    std::unique_ptr<devserver::ContentServer> server;
    engine::ManualClock clock;
    std::unique_ptr<engine::Platform> platform;

    UpdateWorld(int count, std::size_t size, const std::string& tag) {
        root /= tag;
        const auto tree = root / "tree/Android/1.0.83.1";
        fs::create_directories(tree);
        fs::create_directories(root / "package");
        std::vector<host::AssetInfo> served, shipped;
        for (int i = 0; i < count; ++i) {
            const auto name = fmt::format("game_{}", i);
            const auto body = Noise(size, static_cast<std::uint32_t>(i + 1));
            base::WriteFileAtomically(tree / name, body);
            served.push_back(
                {name, static_cast<std::int32_t>(size), 0, base::Md5Hex(base::AsBytes(body)), false});
            shipped.push_back({name, static_cast<std::int32_t>(size), 0, "", false});
            names.push_back(name);
        }
        base::WriteFileAtomically(tree / "GameConfig.xml", host::WriteContentManifest(served));
        base::WriteFileAtomically(root / "package/GameConfig.xml", host::WriteContentManifest(shipped));
        server = std::make_unique<devserver::ContentServer>(root / "tree", 0);
        url = server->RootUrl() + "Android/1.0.83.1/";
        platform = std::make_unique<engine::Platform>(engine::DeviceProfile{},
                                                      engine::AppPaths{.data = root / "package",
                                                                       .streaming = root / "package",
                                                                       .persistent = root / "data/files",
                                                                       .builtin = root / "package/Builtin",
                                                                       .appData = root / "data"});
    }
    ~UpdateWorld() {
        server.reset();
        std::error_code error;
        fs::remove_all(root, error);
    }

    /// A fresh install that finds every file changed; returns the frames it took.
    std::int64_t Update() {
        fs::remove_all(root / "data");
        fs::create_directories(root / "data/files");
        engine::Platform::Install(platform.get());
        host::BuildManager::SetBuildSettings({.releaseServerUrl = server->RootUrl()});
        host::BuildManager::GetInstance().Destroy();
        host::BuildManager::GetInstance();
        host::PlatformManager::HotVersion = "1.0.83.1";
        host::PlatformManager::HotRootUrl = server->RootUrl();
        host::PlatformManager::ForceCode = host::BuildManager::ForceVersion;
        std::int64_t frames = 0;
        {
            // One engine runtime may exist at a time, and the frame benchmark keeps one: share it.
            std::unique_ptr<engine::Runtime> own;
            if (!engine::Runtime::Exists()) own = std::make_unique<engine::Runtime>(clock);
            auto& runtime = engine::Runtime::Current();
            host::CheckFileMD5Manager::GetInstance();
            auto* module = engine::SceneObject::Create("GameRunTimeModule");
            auto& manager = module->AddComponent<host::AssetManager>();
            bool done = false;
            manager.BeginDownload({}, [&] { done = true; }, {});
            while (!done) {
                const auto end = SteadyClock::now() + FrameLength;
                clock.Advance(1.0 / 250);
                runtime.Step();
                ++frames;
                if (frames > 100000) throw std::runtime_error("the update does not end");
                SpinUntil(end);
            }
            runtime.DestroyNow(module);
        }
        engine::Platform::Install(nullptr);
        return frames;
    }

    /// The same files with a plain easy handle, each into a file, hashed and flushed.
    void Fetch() {
        fs::remove_all(root / "plain");
        fs::create_directories(root / "plain");
        CURL* easy = curl_easy_init();
        for (const auto& name : names) {
            const auto path = root / "plain" / name;
            std::FILE* file = std::fopen(path.c_str(), "wb");
            curl_easy_setopt(easy, CURLOPT_URL, (url + name).c_str());
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, file);
            if (curl_easy_perform(easy) != CURLE_OK) throw std::runtime_error("fetch failed");
            std::fflush(file);
            ::fsync(::fileno(file));
            std::fclose(file);
            bench::Sink(static_cast<std::int64_t>(host::MD5Tool::BuildFileMd5(path).value_or("").size()));
        }
        curl_easy_cleanup(easy);
    }
};

/// A field of /proc/self/status such as "VmRSS", in bytes.
double StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field + ":")) return std::stod(line.substr(field.size() + 1)) * 1024;
    throw std::runtime_error("no " + field + " in /proc/self/status");
}

/// How far one update raises the resident size above what it was just before, in bytes. The
/// kernel's high-water mark is reset first, so that no peak between two samples is missed.
double PeakAboveIdle(UpdateWorld& world) {
    ::malloc_trim(0);  // memory freed by earlier cases would otherwise hide the update's own
    std::ofstream("/proc/self/clear_refs") << "5";
    const double idle = StatusBytes("VmRSS");
    bench::Sink(world.Update());
    return StatusBytes("VmHWM") - idle;
}

double SecondsOf(UpdateWorld& world) {
    const auto start = SteadyClock::now();
    bench::Sink(world.Update());
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

constexpr double KiB = 1024;

const bool registered = bench::Register([] {
    auto large = std::make_shared<UpdateWorld>(4, 64u << 20, "large");
    auto many = std::make_shared<UpdateWorld>(200, 256u << 10, "many");
    return std::vector<bench::Case>{
        {"update: 4 files of 64 MiB", 1.25, [large](std::int64_t) { bench::Sink(large->Update()); },
         [large](std::int64_t) { large->Fetch(); }},
        {"update: 200 files of 256 KiB", 1.2, [many](std::int64_t) { bench::Sink(many->Update()); },
         [many](std::int64_t) {
             // One frame a file: the least the update can take, as it fetches one file at a time.
             SpinUntil(SteadyClock::now() + FrameLength * static_cast<int>(many->names.size()));
         }},
        {.name = "update: peak memory, 4 files of 64 MiB",
         .limit = 1.5,
         .measure =
             [large] {
                 // The higher of two runs: how far the checks lag the downloads varies between runs.
                 const double peak = std::max(PeakAboveIdle(*large), PeakAboveIdle(*large));
                 return bench::Figures{peak / KiB, 64 * 1024};
             },
         .unit = "KiB"},
        {.name = "update: cost a file, 2,000 vs 200 files",
         .limit = 2.0,
         .measure =
             [many] {
                 // Made here rather than above, as it is 500 MiB of files that only this case needs.
                 UpdateWorld thousands(2000, 256u << 10, "thousands");
                 // A run of 2,000 files is long enough to be steady, and a second would take the
                 // case past half a minute; the short run of 200 gets the better of two.
                 const double floor = std::min(SecondsOf(*many), SecondsOf(*many)) / 200;
                 const double ours = SecondsOf(thousands) / 2000;
                 return bench::Figures{ours * 1000, floor * 1000};
             },
         .unit = "ms/file"},
    };
});

}  // namespace
