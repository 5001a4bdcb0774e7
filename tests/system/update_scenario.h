#pragma once

#include "base/bytes.h"
#include "host/assets/asset_info.h"
#include "host/assets/test_content_server.h"
#include "support/temp_folder.h"
#include "support/test_certificate.h"
#include "system/player_process.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

/// The sample packaged as shipped, a newer version of it published on a content server in this
/// process, and a data folder for the real player. The newer version changes the scripts and
/// both default bundles and adds one, so an update fetches four files.
class UpdateScenario {
public:
    /// Printed by the published versions' scripts only.
    static constexpr const char* NewScriptsLine = "content: published by the test";
    /// The scripts log one of these once they have started and saved the preferences.
    static constexpr const char* FirstStartLine = "first run: the run count is now saved";
    static constexpr const char* LaterStartLine = "the previous run left";

    /// Over https with a fresh certificate authority when `secure`.
    explicit UpdateScenario(bool secure = false);

    TestContentServer& Server() { return *server; }
    const TempFolder& Folder() const { return folder; }
    std::filesystem::path Persistent() const { return folder / "data/files"; }
    /// Publishes a yet newer version in place of the current one, in which only game_extra
    /// changes.
    void PublishNewer();
    /// The published version's folder below /ovslot/, such as "Android/1.0.83.27/".
    std::string ContentFolder() const;

    /// The ordinary (not on-demand) entries of the published manifest, in its order.
    const std::vector<host::AssetInfo>& Ordinary() const { return ordinary; }
    /// Those that differ from the package's, in the same order: what an update fetches.
    const std::vector<host::AssetInfo>& Changed() const { return changed; }
    /// The published file of that name, as the server has it.
    base::Bytes Published(const std::string& name) const;
    const CertificateFiles& Certificates() const { return *certificates; }

    /// Sets the package's deployment.json caFile (nothing: removes it).
    void SetCaFile(const std::optional<std::string>& caFile);
    /// Starts the real player on the package and data folder.
    std::unique_ptr<PlayerProcess> StartPlayer() const;

    /// Every regular file below the persistent folder, by relative path.
    std::map<std::string, base::Bytes> PersistentFiles() const;
    /// Names whose entry in the device's manifest carries the published MD5: recorded as current.
    std::vector<std::string> RecordedNames() const;

private:
    void Publish();

    int hotCode = 27;
    TempFolder folder;
    std::optional<CertificateFiles> certificates;
    std::unique_ptr<TestContentServer> server;
    std::vector<host::AssetInfo> ordinary;
    std::vector<host::AssetInfo> changed;
};

/// Expects exactly the changed published files and the published manifest's ordinary entries in
/// the persistent folder, and nothing else: no leftover of an unfinished write either.
void ExpectPublishedContent(const UpdateScenario& scenario);

}  // namespace testing_support
