/*
 * Holds a plain pointer to the installed platform without owning it, so the installer must keep
 * that object alive until it is replaced or removed.
 */
#include "engine/device/platform.h"

#include "base/error.h"

namespace engine {

static Platform* current = nullptr;

// `this->paths` is the member, already filled; the parameter has been moved from.
Platform::Platform(DeviceProfile profile, AppPaths paths)
    : profile(std::move(profile)),
      paths(std::move(paths)),
      preferences(std::make_unique<Preferences>(this->paths.appData / "preferences.json")) {}

Platform& Platform::Current() {
    if (!current) throw base::Error("no platform is installed");
    return *current;
}

bool Platform::Exists() {
    return current != nullptr;
}

void Platform::Install(Platform* platform) {
    current = platform;
}

}  // namespace engine
