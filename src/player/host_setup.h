#pragma once

#include "player/app_layout.h"

#include <filesystem>
#include <memory>

namespace engine {
class Runtime;
}
namespace sdk {
class ServiceContext;
struct Services;
}  // namespace sdk

namespace player {

/// What the app build would compile in: hands a run's deployment to the host (servers, keys,
/// modes, trust root) and registers the host's types. Throws base::Error whose message names the
/// deployment file and the setting.
void ApplyDeployment(const AppLayout& layout, engine::Runtime& runtime);

/// The outside services' stand-ins for the whole process, installed; uninstalled when dropped.
class InstalledServices {
public:
    /// Records into the data folder's services.jsonl; `behaviours` is the device file's "services".
    /// Throws base::FormatError for a bad behaviour or setting.
    InstalledServices(const AppLayout& layout, const base::Json& behaviours);
    ~InstalledServices();
    InstalledServices(const InstalledServices&) = delete;
    InstalledServices& operator=(const InstalledServices&) = delete;

    sdk::ServiceContext& Context() { return *context; }

private:
    std::unique_ptr<sdk::ServiceContext> context;
    std::unique_ptr<sdk::Services> services;
};

}  // namespace player
