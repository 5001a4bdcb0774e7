#pragma once

#include "base/bytes.h"

#include <optional>
#include <string>
#include <vector>

namespace host {

/// Small platform-facing helpers: path text, recursive listings, and file operations that catch
/// and log every failure and answer with a neutral value. The UI, touch and texture helpers live
/// beside the UI.
class GameUtility {
public:
    static constexpr std::string_view AssetsFolderName = "Assets";

    static std::string FormatToVelloPath(const std::string& path);
    static std::string FormatToSysFilePath(const std::string& path);
    /// "Assets" + the rest, for a path inside the app's data folder; nothing otherwise.
    static std::optional<std::string> FullPathToAssetPath(const std::string& fullPath);
    /// The extension with its dot, lower case; empty when there is none.
    static std::string GetFileExtension(const std::string& path);

    static std::optional<std::vector<std::string>> GetSpecifyFilesInFolder(
        const std::string& path, const std::optional<std::vector<std::string>>& extensions, bool exclude);
    /// Files whose names match a pattern with "*" and "?".
    static std::optional<std::vector<std::string>> GetSpecifyFilesInFolder(const std::string& path,
                                                                           const std::string& pattern);
    static std::optional<std::vector<std::string>> GetAllFilesInFolder(const std::string& path);
    static std::vector<std::string> GetAllDirsInFolder(const std::string& path);
    static void CheckFileAndCreateDirWhenNeeded(const std::string& filePath);
    static void CheckDirAndCreateWhenNeeded(const std::string& folderPath);

    static bool SafeWriteAllBytes(const std::string& outFile, base::ByteView outBytes);
    static bool SafeWriteAllLines(const std::string& outFile, const std::vector<std::string>& outLines);
    static bool SafeWriteAllText(const std::string& outFile, std::string_view text);
    static std::optional<base::Bytes> SafeReadAllBytes(const std::string& inFile);
    static std::optional<std::vector<std::string>> SafeReadAllLines(const std::string& inFile);
    static std::optional<std::string> SafeReadAllText(const std::string& inFile);
    static bool SafeClearDir(const std::string& folderPath);
    static bool SafeDeleteDir(const std::string& folderPath);
    static bool SafeDeleteFile(const std::string& filePath);
    /// Moves the file over the destination in one step: when the move fails, or both names are the
    /// same file, nothing is lost.
    static bool SafeRenameFile(const std::string& sourceFileName, const std::string& destFileName);
    /// Copies beside the destination and then moves the copy over it, so a failed copy leaves the
    /// old destination, and copying a file onto itself keeps it.
    static bool SafeCopyFile(const std::string& fromFile, const std::string& toFile);
    /// Deletes a folder and everything in it; a failure reaches the caller.
    static void DeleteDirectory(const std::string& dirPath);

    static bool IsInEditor() { return false; }
};

}  // namespace host
