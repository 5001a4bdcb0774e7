#include "bindings/host/host_bindings.h"
#include "host/foundation/game_utility.h"
#include "lua/object_convert.h"

namespace bindings {
namespace {

using host::GameUtility;
using Files = std::optional<std::vector<std::string>>;

Files ByExtensions(std::string path, std::optional<std::vector<std::string>> extensions, bool exclude) {
    return GameUtility::GetSpecifyFilesInFolder(path, extensions, exclude);
}
Files ByPattern(std::string path, std::string pattern) {
    return GameUtility::GetSpecifyFilesInFolder(path, pattern);
}
bool WriteBytes(std::string path, std::string bytes) {
    return GameUtility::SafeWriteAllBytes(path, base::AsBytes(bytes));
}
std::optional<std::string> ReadBytes(std::string path) {
    auto bytes = GameUtility::SafeReadAllBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(base::AsText(*bytes));
}
bool WriteText(std::string path, std::string text) {
    return GameUtility::SafeWriteAllText(path, text);
}

}  // namespace

void BindFileHelpers(lua::Namespace& host) {
    host.Class<GameUtility>("GameUtility")
        .Constant("AssetsFolderName", std::string(GameUtility::AssetsFolderName))
        .Static<&GameUtility::FormatToVelloPath>("FormatToVelloPath")
        .Static<&GameUtility::FormatToSysFilePath>("FormatToSysFilePath")
        .Static<&GameUtility::FullPathToAssetPath>("FullPathToAssetPath")
        .Static<&GameUtility::GetFileExtension>("GetFileExtension")
        .Static<&ByExtensions, &ByPattern>("GetSpecifyFilesInFolder")
        .Static<&GameUtility::GetAllFilesInFolder>("GetAllFilesInFolder")
        .Static<&GameUtility::GetAllDirsInFolder>("GetAllDirsInFolder")
        .Static<&GameUtility::CheckFileAndCreateDirWhenNeeded>("CheckFileAndCreateDirWhenNeeded")
        .Static<&GameUtility::CheckDirAndCreateWhenNeeded>("CheckDirAndCreateWhenNeeded")
        .Static<&WriteBytes>("SafeWriteAllBytes")
        .Static<&GameUtility::SafeWriteAllLines>("SafeWriteAllLines")
        .Static<&WriteText>("SafeWriteAllText")
        .Static<&ReadBytes>("SafeReadAllBytes")
        .Static<&GameUtility::SafeReadAllLines>("SafeReadAllLines")
        .Static<&GameUtility::SafeReadAllText>("SafeReadAllText")
        .Static<&GameUtility::SafeClearDir>("SafeClearDir")
        .Static<&GameUtility::SafeDeleteDir>("SafeDeleteDir")
        .Static<&GameUtility::SafeDeleteFile>("SafeDeleteFile")
        .Static<&GameUtility::SafeRenameFile>("SafeRenameFile")
        .Static<&GameUtility::SafeCopyFile>("SafeCopyFile")
        .Static<&GameUtility::DeleteDirectory>("DeleteDirectory")
        .Static<&GameUtility::IsInEditor>("IsInEditor");
}

}  // namespace bindings
