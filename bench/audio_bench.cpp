// Sounds played through the audio controller on a loopback device with 32 voices, ten a frame,
// each 80 ms long (the sample's tap), so that about fifty are alive at once.
//
// "a sound played and ended" sets each play through the controller (cooldown map, throw-away
// object with its watcher, the end callback, the object's destruction) beside the least an
// engine program does for the same: an object with a source that plays the clip and is destroyed.
//
// Two cases count what 10,000 plays leave behind. "objects" are the engine objects alive once
// the last sound has ended, against those alive before the first: every throw-away sound must take
// its object with it. "memory growth" is how far the resident size rises over 9,000 plays after
// the first 1,000, against half a MiB: the players' lists, the time-stamp map and the device's
// voices must not grow with the sounds played.
#include "bench_case.h"
#include "engine/app/clock.h"
#include "engine/app/runtime.h"
#include "engine/audio/audio_assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/content/instantiate.h"
#include "engine/device/platform.h"
#include "engine/scene/scene_object.h"
#include "host/core/component_types.h"
#include "host/foundation/build_manager.h"
#include "host/foundation/resource_manager.h"
#include "host/presentation/audio/audio_key.h"
#include "host/presentation/audio/audio_manager.h"

#include <fmt/format.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int SoundsPerFrame = 10;
// What the allocator may keep after 9,000 sounds: under 60 bytes a sound.
constexpr double AllowanceKiB = 512;
const std::string Tap(host::AudioKey::general_button);

double ResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6));
    throw std::runtime_error("no VmRSS in /proc/self/status");
}

/// The clock of the runtime there is. Only one engine runtime may exist, and the frame case keeps
/// its own for the whole run; every case's runtime runs on a ManualClock, so sounds here move that
/// one on, as far as they need.
engine::ManualClock& RuntimeClock() {
    const auto* clock = dynamic_cast<const engine::ManualClock*>(&engine::Runtime::Current().GetClock());
    if (!clock) throw std::runtime_error("the benchmark's runtime runs on a real clock");
    return const_cast<engine::ManualClock&>(*clock);
}

/// The controller from the sample's template on a loopback device, made on first use in the
/// runtime there is. The platform is installed only while a body runs, as other cases install theirs.
struct AudioWorld {
    fs::path root = fs::temp_directory_path() / fmt::format("reelhost-audio-bench-{}", ::getpid());
    std::unique_ptr<engine::Platform> platform;
    engine::ManualClock ownClock;
    std::unique_ptr<engine::Runtime> own;
    std::unique_ptr<engine::AudioDevice> device;
    engine::AudioClip* clip = nullptr;
    std::int64_t played = 0;

    AudioWorld() {
        fs::create_directories(root);
        platform = std::make_unique<engine::Platform>(
            engine::DeviceProfile{}, engine::AppPaths{.data = root,
                                                      .streaming = root,
                                                      .persistent = root / "files",
                                                      .builtin = fs::path(REELHOST_SAMPLE) / "Assets",
                                                      .appData = root});
        engine::Platform::Install(platform.get());
        if (!engine::Runtime::Exists()) own = std::make_unique<engine::Runtime>(ownClock);
        device = std::make_unique<engine::AudioDevice>(
            engine::Runtime::Current(),
            engine::AudioDeviceOptions{.output = engine::AudioOutput::Loopback, .voices = 32});
        host::BuildManager::SetBuildSettings({.releaseServerUrl = "https://content.example/ovslot/"});
        host::RegisterComponentTypes();
        engine::RegisterAudioAssets();
        auto* controller =
            host::ResourceManager::GetResource<engine::SceneObject>("Controllers/AudioManager");
        if (!controller) throw std::runtime_error("the sample has no audio controller");
        engine::Instantiate(*controller);
        host::AudioManager::SetSoundCD(0);
        clip = host::SoundPlayer::GetAudioClip(Tap);
        if (!clip) throw std::runtime_error("the sample has no " + Tap);
        engine::Platform::Install(nullptr);
    }
    ~AudioWorld() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    void Step() {
        RuntimeClock().Advance(1.0 / 60);
        engine::Runtime::Current().Step();
    }
    void Play(std::int64_t count) {
        for (std::int64_t i = 0; i < count; ++i) {
            host::AudioManager::PlaySound(Tap);
            if (++played % SoundsPerFrame == 0) Step();
        }
    }
    void PlayPlain(std::int64_t count) {
        for (std::int64_t i = 0; i < count; ++i) {
            auto* object = engine::SceneObject::Create(Tap);
            auto& source = object->AddComponent<engine::AudioSource>();
            source.SetClip(clip);
            source.Play();
            engine::Runtime::Current().Destroy(object);
            if (++played % SoundsPerFrame == 0) Step();
        }
    }
    /// Until every sound has ended and its object is gone.
    void Settle() {
        for (int i = 0; i < 30; ++i) Step();
    }
};

/// The world with its platform installed, for one body.
struct InWorld {
    AudioWorld& world;
    InWorld() : world(Made()) { engine::Platform::Install(world.platform.get()); }
    ~InWorld() { engine::Platform::Install(nullptr); }
    static AudioWorld& Made() {
        static AudioWorld world;
        return world;
    }
};

const bool registered = bench::Register([] {
    return std::vector<bench::Case>{
        {"audio: a sound played and ended", 2.0,
         [](std::int64_t iterations) {
             InWorld in;
             in.world.Play(iterations);
             bench::Sink(in.world.played);
         },
         [](std::int64_t iterations) {
             InWorld in;
             in.world.PlayPlain(iterations);
             bench::Sink(in.world.played);
         }},
        {.name = "audio: objects after 10,000 sounds",
         .limit = 1.0,
         .measure =
             [] {
                 InWorld in;
                 in.world.Settle();
                 const auto before = engine::ObjectTable::LiveCount();
                 in.world.Play(10000);
                 in.world.Settle();
                 return bench::Figures{static_cast<double>(engine::ObjectTable::LiveCount()),
                                       static_cast<double>(before)};
             },
         .unit = "objects"},
        {.name = "audio: memory growth, 9,000 sounds",
         .limit = 1.0,
         .measure =
             [] {
                 InWorld in;
                 in.world.Play(1000);
                 in.world.Settle();
                 ::malloc_trim(0);
                 const double early = ResidentKiB();
                 in.world.Play(9000);
                 in.world.Settle();
                 ::malloc_trim(0);
                 return bench::Figures{std::max(ResidentKiB() - early, 0.0), AllowanceKiB};
             },
         .unit = "KiB"},
    };
});

}  // namespace
