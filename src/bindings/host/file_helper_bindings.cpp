#include "bindings/host/host_bindings.h"
#include "bindings/out_value.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "host/foundation/game_utility.h"
#include "host/foundation/game_utility_graphics.h"
#include "host/foundation/script_handles.h"
#include "lua/object_convert.h"

namespace bindings {
namespace {

using host::GameUtility;
using Files = std::optional<std::vector<std::string>>;

Files ByExtensions(const std::string& path, const std::optional<std::vector<std::string>>& extensions,
                   bool exclude) {
    return GameUtility::GetSpecifyFilesInFolder(path, extensions, exclude);
}
Files ByPattern(const std::string& path, const std::string& pattern) {
    return GameUtility::GetSpecifyFilesInFolder(path, pattern);
}
bool WriteBytes(const std::string& path, const std::string& bytes) {
    return GameUtility::SafeWriteAllBytes(path, base::AsBytes(bytes));
}
std::optional<std::string> ReadBytes(const std::string& path) {
    auto bytes = GameUtility::SafeReadAllBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(base::AsText(*bytes));
}
bool WriteText(const std::string& path, const std::string& text) {
    return GameUtility::SafeWriteAllText(path, text);
}

using host::GameUtilityGraphics;
std::optional<std::string> AsText(const std::optional<base::Bytes>& bytes) {
    if (!bytes) return std::nullopt;
    return std::string(base::AsText(*bytes));
}
std::optional<std::string> EncodePng(engine::Texture2D* texture) {
    return AsText(GameUtilityGraphics::Texture2DEncodeToPNG(texture));
}
std::optional<std::string> EncodeJpg(engine::Texture2D* texture) {
    return AsText(GameUtilityGraphics::Texture2DEncodeToJPG(texture));
}
bool LoadImage(engine::Texture2D* texture, std::optional<std::string> buffer, bool markNoReadable) {
    std::optional<base::Bytes> bytes;
    if (buffer) bytes = base::ToBytes(*buffer);
    return GameUtilityGraphics::LoadTexture2DImage(texture, bytes, markNoReadable);
}
std::int32_t TouchState(Out<base::Vector3>& pos) {
    return GameUtilityGraphics::GetTouchState(pos.value);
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
        .Static<&GameUtility::IsInEditor>("IsInEditor")
        .Static<&EncodePng>("Texture2DEncodeToPNG")
        .Static<&EncodeJpg>("Texture2DEncodeToJPG")
        .Static<&LoadImage>("LoadTexture2DImage")
        .Static<&GameUtilityGraphics::GetSpriteByTexture2D>("GetSpriteByTexture2D")
        .Static<&GameUtilityGraphics::LoadImageByPath>("LoadImageByPath")
        .Static<&GameUtilityGraphics::RayCastAllUI>("RayCastAllUI")
        .Static<&GameUtilityGraphics::IsScreenPositionOverUI>("IsScreenPositionOverUI")
        .Static<&TouchState>("GetTouchState")
        .Static<&GameUtilityGraphics::RigBodyAddForce>("RigBodyAddForce")
        .Static<&GameUtilityGraphics::AutoMatchDeviceResolution>("AutoMatchDeviceResolution");
}

}  // namespace bindings
