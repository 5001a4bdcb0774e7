#include "bindings/host/host_bindings.h"
#include "bindings/maybe_object.h"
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
using host::GameUtilityGraphics;
using Files = std::optional<std::vector<std::string>>;
// The helpers answer a missing path as they answer an empty one: false, nil or nothing done.
using Path = std::optional<std::string>;

std::string Text(const Path& path) {
    return path.value_or(std::string());
}
Files ByExtensions(const Path& path, const std::optional<std::vector<std::string>>& extensions,
                   bool exclude) {
    return GameUtility::GetSpecifyFilesInFolder(Text(path), extensions, exclude);
}
Files ByPattern(const Path& path, const std::string& pattern) {
    return GameUtility::GetSpecifyFilesInFolder(Text(path), pattern);
}
Files AllFiles(const Path& path) {
    return GameUtility::GetAllFilesInFolder(Text(path));
}
void CheckFile(const Path& path) {
    GameUtility::CheckFileAndCreateDirWhenNeeded(Text(path));
}
void CheckDir(const Path& path) {
    GameUtility::CheckDirAndCreateWhenNeeded(Text(path));
}
bool WriteBytes(const Path& path, const std::string& bytes) {
    return GameUtility::SafeWriteAllBytes(Text(path), base::AsBytes(bytes));
}
bool WriteLines(const Path& path, const std::vector<std::string>& lines) {
    return GameUtility::SafeWriteAllLines(Text(path), lines);
}
bool WriteText(const Path& path, const std::optional<std::string>& text) {
    return GameUtility::SafeWriteAllText(Text(path), text.value_or(std::string()));
}
std::optional<std::string> AsText(const std::optional<base::Bytes>& bytes) {
    if (!bytes) return std::nullopt;
    return std::string(base::AsText(*bytes));
}
std::optional<std::string> ReadBytes(const Path& path) {
    return AsText(GameUtility::SafeReadAllBytes(Text(path)));
}
Files ReadLines(const Path& path) {
    return GameUtility::SafeReadAllLines(Text(path));
}
std::optional<std::string> ReadText(const Path& path) {
    return GameUtility::SafeReadAllText(Text(path));
}
bool ClearDir(const Path& path) {
    return GameUtility::SafeClearDir(Text(path));
}
bool DeleteDir(const Path& path) {
    return GameUtility::SafeDeleteDir(Text(path));
}
bool DeleteFile(const Path& path) {
    return GameUtility::SafeDeleteFile(Text(path));
}
bool RenameFile(const Path& source, const Path& destination) {
    return GameUtility::SafeRenameFile(Text(source), Text(destination));
}
bool CopyFile(const Path& from, const Path& to) {
    return GameUtility::SafeCopyFile(Text(from), Text(to));
}

// A missing texture and a destroyed one both give the neutral answer.
std::optional<std::string> EncodePng(Maybe<engine::Texture2D> texture) {
    return AsText(GameUtilityGraphics::Texture2DEncodeToPNG(texture));
}
std::optional<std::string> EncodeJpg(Maybe<engine::Texture2D> texture) {
    return AsText(GameUtilityGraphics::Texture2DEncodeToJPG(texture));
}
bool LoadImage(Maybe<engine::Texture2D> texture, const std::optional<std::string>& buffer,
               bool markNoReadable) {
    std::optional<base::Bytes> bytes;
    if (buffer) bytes = base::ToBytes(*buffer);
    return GameUtilityGraphics::LoadTexture2DImage(texture, bytes, markNoReadable);
}
engine::Sprite* SpriteOf(Maybe<engine::Texture2D> texture, engine::Rect rect, base::Vector2 pivot) {
    return GameUtilityGraphics::GetSpriteByTexture2D(texture, rect, pivot);
}
std::int32_t TouchState(Out<base::Vector3>& pos) {
    return GameUtilityGraphics::GetTouchState(pos.value);
}

// Every texture here holds RGBA8 pixels, so the format a script asks for changes nothing.
engine::Sprite* LoadImageByPath(const std::string& path, std::int32_t width, std::int32_t height,
                                std::optional<std::int32_t>) {
    return GameUtilityGraphics::LoadImageByPath(path, width, height);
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
        .Static<&AllFiles>("GetAllFilesInFolder")
        .Static<&GameUtility::GetAllDirsInFolder>("GetAllDirsInFolder")
        .Static<&CheckFile>("CheckFileAndCreateDirWhenNeeded")
        .Static<&CheckDir>("CheckDirAndCreateWhenNeeded")
        .Static<&WriteBytes>("SafeWriteAllBytes")
        .Static<&WriteLines>("SafeWriteAllLines")
        .Static<&WriteText>("SafeWriteAllText")
        .Static<&ReadBytes>("SafeReadAllBytes")
        .Static<&ReadLines>("SafeReadAllLines")
        .Static<&ReadText>("SafeReadAllText")
        .Static<&ClearDir>("SafeClearDir")
        .Static<&DeleteDir>("SafeDeleteDir")
        .Static<&DeleteFile>("SafeDeleteFile")
        .Static<&RenameFile>("SafeRenameFile")
        .Static<&CopyFile>("SafeCopyFile")
        .Static<&GameUtility::DeleteDirectory>("DeleteDirectory")
        .Static<&GameUtility::IsInEditor>("IsInEditor")
        .Static<&EncodePng>("Texture2DEncodeToPNG")
        .Static<&EncodeJpg>("Texture2DEncodeToJPG")
        .Static<&LoadImage>("LoadTexture2DImage")
        .Static<&SpriteOf>("GetSpriteByTexture2D")
        .Static<&LoadImageByPath>("LoadImageByPath")
        .Static<&GameUtilityGraphics::RayCastAllUI>("RayCastAllUI")
        .Static<&GameUtilityGraphics::IsScreenPositionOverUI>("IsScreenPositionOverUI")
        .Static<&TouchState>("GetTouchState")
        .Static<&GameUtilityGraphics::RigBodyAddForce>("RigBodyAddForce")
        .Static<&GameUtilityGraphics::AutoMatchDeviceResolution>("AutoMatchDeviceResolution");
}

}  // namespace bindings
