#pragma once

#include "host/foundation/singleton.h"

#include <cstdint>
#include <string>

namespace host {

enum class RuntimeMode { Debug = 0, Release = 1 };

/// Where assets come from: the editor's asset folders (no bundles), a local bundle build, or the
/// app package and the persistent folder refreshed from the content server.
enum class ResMode { Editor = 0, Local = 1, Download = 2 };

/// The switches that tell one build from another. They are static fields that readers read
/// directly, and they take this build's values only when the singleton is constructed (the
/// main-thread dispatcher does that at start-up); until then they hold zero values. The scripts
/// cannot reach them: a downloaded script must not decide, for one, whether an update is forced.
class BuildManager : public Singleton<BuildManager> {
public:
    /// The deployment's values, handed over by the player before start-up.
    struct BuildSettings {
        std::string releaseServerUrl;
        ::host::RuntimeMode runtimeMode = ::host::RuntimeMode::Release;
        ::host::ResMode resMode = ::host::ResMode::Download;
        bool designMode = false;
        int forceVersion = 83;
    };

    /// Takes the deployment's values; `ReleaseNetServerURL` changes at once, the rest at the next
    /// construction. Throws ArgumentError for a server address that is not https or does not end
    /// in "ovslot/"; plain http is accepted on a loopback address only.
    static void SetBuildSettings(BuildSettings settings);

    /// Sets every switch to this build's value; `NetHotServerAddr` becomes `ReleaseNetServerURL`.
    BuildManager();

    static inline ::host::RuntimeMode RuntimeMode{};
    static inline ::host::ResMode ResMode{};
    static inline bool DesignMode = false;
    /// Never set by this build; not read by the host itself.
    static inline std::string NetServerIP;
    /// Not read by the host itself.
    static inline std::int32_t NetServerPort = 0;
    /// The content server's root; the loading screen's debug panel may change it.
    static inline std::string NetHotServerAddr;
    /// Milliseconds; not read by the host itself.
    static inline std::int32_t NetTimeOut = 0;
    static inline std::int32_t NetWeakNet = 0;
    /// Part of the version file's name and the bound of the forced-update test.
    static inline std::int32_t ForceVersion = 0;
    static inline std::string ReleaseNetServerURL;
};

}  // namespace host
