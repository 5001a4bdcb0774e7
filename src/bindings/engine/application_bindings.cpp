#include "bindings/engine/engine_bindings.h"
#include "engine/app/runtime.h"
#include "engine/device/platform.h"

namespace bindings {
namespace {

struct Application {};
struct Time {};

engine::Runtime& Now() {
    return engine::Runtime::Current();
}

void Quit(std::int32_t code) {
    Now().Quit(code);
}
std::int32_t TargetFrameRate() {
    return Now().TargetFrameRate();
}
void SetTargetFrameRate(std::int32_t value) {
    Now().SetTargetFrameRate(value);
}
std::string PersistentDataPath() {
    return engine::Platform::Current().Paths().persistent.string();
}
std::string StreamingAssetsPath() {
    return engine::Platform::Current().Paths().streaming.string();
}
std::string DataPath() {
    return engine::Platform::Current().Paths().data.string();
}
std::string PlatformName() {
    return std::string(engine::ToString(engine::Platform::Current().Profile().platform));
}

std::int64_t FrameCount() {
    return Now().FrameCount();
}
double RealTime() {
    return Now().RealTime();
}
double GameTime() {
    return Now().GameTime();
}
float DeltaTime() {
    return Now().DeltaTime();
}
float UnscaledDeltaTime() {
    return Now().UnscaledDeltaTime();
}
float TimeScale() {
    return Now().TimeScale();
}
void SetTimeScale(float value) {
    Now().SetTimeScale(value);
}
float FixedDeltaTime() {
    return Now().FixedDeltaTime();
}

}  // namespace

void BindApplication(lua::Namespace& engine) {
    engine.Class<Application>("Application")
        .Static<&Quit>("Quit")
        .StaticProperty<&TargetFrameRate, &SetTargetFrameRate>("targetFrameRate")
        .StaticProperty<&PersistentDataPath>("persistentDataPath")
        .StaticProperty<&StreamingAssetsPath>("streamingAssetsPath")
        .StaticProperty<&DataPath>("dataPath")
        .StaticProperty<&PlatformName>("platform");
    engine.Class<Time>("Time")
        .StaticProperty<&FrameCount>("frameCount")
        .StaticProperty<&RealTime>("realTime")
        .StaticProperty<&RealTime>("realtimeSinceStartup")
        .StaticProperty<&GameTime>("time")
        .StaticProperty<&DeltaTime>("deltaTime")
        .StaticProperty<&UnscaledDeltaTime>("unscaledDeltaTime")
        .StaticProperty<&TimeScale, &SetTimeScale>("timeScale")
        .StaticProperty<&FixedDeltaTime>("fixedDeltaTime");
}

}  // namespace bindings
