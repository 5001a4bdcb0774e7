/*
 * File and folder helpers in two layers. The private helpers, the folder searches and
 * DeleteDirectory let filesystem errors through, while the methods named Safe catch standard
 * exceptions, log them with the path and return false or nothing. Writes share one route that
 * creates the parent folder, lifts a read-only mark and replaces the file atomically. Reads and
 * deletions also lift the mark first. The tests for empty paths differ in meaning: writing,
 * copying or renaming from an empty path fails, while clearing or deleting one succeeds without
 * doing anything.
 */
#include "host/foundation/game_utility.h"

#include "base/files.h"
#include "base/log.h"
#include "base/text.h"
#include "engine/device/platform.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace host {

namespace fs = std::filesystem;

namespace {

// The read-only attribute of other platforms: here, the owner's write permission.
void MakeNormal(const fs::path& path) {
    // Failure is ignored because this only prepares for the real operation, which reports its own
    // error if the permission was needed.
    std::error_code ignored;
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ignored);
}

bool Matches(std::string_view pattern, std::string_view name) {
    if (pattern.empty()) return name.empty();
    // A star tries every possible length, from nothing to the whole rest of the name. For *.txt
    // against a.txt, skipping 0 characters fails at the dot and skipping 1 matches. The comparison
    // is case-sensitive and must use up the entire name, so an empty pattern matches only an empty
    // name.
    if (pattern.front() == '*') {
        for (std::size_t skip = 0; skip <= name.size(); ++skip)
            if (Matches(pattern.substr(1), name.substr(skip))) return true;
        return false;
    }
    if (name.empty()) return false;
    if (pattern.front() != '?' && pattern.front() != name.front()) return false;
    return Matches(pattern.substr(1), name.substr(1));
}

template <class Keep>
std::vector<std::string> Walk(const std::string& path, Keep&& keep) {
    std::vector<std::string> files;
    // Goes through all subfolders. A folder that is missing or cannot be opened throws a
    // filesystem error to the caller.
    for (const auto& entry : fs::recursive_directory_iterator(path))
        if (entry.is_regular_file() && keep(entry.path())) files.push_back(entry.path().string());
    return files;
}

void WriteBytes(const std::string& outFile, base::ByteView bytes) {
    // The folder must exist before the file can be written, and an existing target is made
    // writable before it is replaced.
    GameUtility::CheckFileAndCreateDirWhenNeeded(outFile);
    if (fs::exists(outFile)) MakeNormal(outFile);
    base::WriteFileAtomically(outFile, bytes);
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    // The last line gets its line end too, so SafeReadAllLines returns the same list; an empty
    // list gives an empty file.
    for (const auto& line : lines) text.append(line).append("\n");
    return text;
}

}  // namespace

std::string GameUtility::FormatToVelloPath(const std::string& path) {
    return base::ReplaceAll(path, "\\", "/");
}

std::string GameUtility::FormatToSysFilePath(const std::string& path) {
    return base::ReplaceAll(path, "/", "\\");
}

std::optional<std::string> GameUtility::FullPathToAssetPath(const std::string& fullPath) {
    // Both paths are brought to forward slashes first, or the prefix test would fail on a mere
    // difference of separators. The remainder keeps its leading slash, so it can follow the folder
    // name directly.
    const auto path = FormatToVelloPath(fullPath);
    const auto data = FormatToVelloPath(engine::Platform::Current().Paths().data.string());
    if (!path.starts_with(data)) return std::nullopt;
    return std::string(AssetsFolderName) + path.substr(data.size());
}

std::string GameUtility::GetFileExtension(const std::string& path) {
    // The dot is kept and only the last extension counts: Pack.TAR.GZ gives .gz, and a name
    // without an extension gives the empty text.
    return base::ToLowerAscii(fs::path(path).extension().string());
}

std::optional<std::vector<std::string>> GameUtility::GetSpecifyFilesInFolder(
    const std::string& path, const std::optional<std::vector<std::string>>& extensions, bool exclude) {
    if (path.empty()) return std::nullopt;
    return Walk(path, [&](const fs::path& file) {
        // Without a list every file is kept, whatever the exclude flag says; GetAllFilesInFolder
        // relies on this.
        if (!extensions) return true;
        const auto extension = GetFileExtension(file.string());
        // Only the file's extension is lowered, so listed extensions must be in lower case and
        // start with a dot, such as .png, to match.
        const bool listed = std::find(extensions->begin(), extensions->end(), extension) != extensions->end();
        return exclude ? !listed : listed;
    });
}

std::optional<std::vector<std::string>> GameUtility::GetSpecifyFilesInFolder(const std::string& path,
                                                                             const std::string& pattern) {
    if (path.empty()) return std::nullopt;
    return Walk(path, [&](const fs::path& file) { return Matches(pattern, file.filename().string()); });
}

std::optional<std::vector<std::string>> GameUtility::GetAllFilesInFolder(const std::string& path) {
    return GetSpecifyFilesInFolder(path, std::nullopt, false);
}

std::vector<std::string> GameUtility::GetAllDirsInFolder(const std::string& path) {
    std::vector<std::string> folders;
    // A folder is listed before the folders inside it. The starting folder itself is not part of
    // the result.
    for (const auto& entry : fs::recursive_directory_iterator(path))
        if (entry.is_directory()) folders.push_back(entry.path().string());
    return folders;
}

void GameUtility::CheckFileAndCreateDirWhenNeeded(const std::string& filePath) {
    if (filePath.empty()) return;
    const auto folder = fs::path(filePath).parent_path();
    // A bare file name has no parent part, so nothing is created for it.
    if (!folder.empty() && !fs::exists(folder)) fs::create_directories(folder);
}

void GameUtility::CheckDirAndCreateWhenNeeded(const std::string& folderPath) {
    if (!folderPath.empty() && !fs::exists(folderPath)) fs::create_directories(folderPath);
}

bool GameUtility::SafeWriteAllBytes(const std::string& outFile, base::ByteView outBytes) {
    if (outFile.empty()) return false;
    try {
        WriteBytes(outFile, outBytes);
        return true;
    } catch (const std::exception& e) {
        base::log::Error("SafeWriteAllBytes failed! path = {} with err = {}", outFile, e.what());
        return false;
    }
}

bool GameUtility::SafeWriteAllLines(const std::string& outFile, const std::vector<std::string>& outLines) {
    if (outFile.empty()) return false;
    try {
        // The joined text is a temporary that lives until the end of this full statement, so the
        // view of its bytes stays valid during the write.
        WriteBytes(outFile, base::AsBytes(Joined(outLines)));
        return true;
    } catch (const std::exception& e) {
        base::log::Error("SafeWriteAllLines failed! path = {} with err = {}", outFile, e.what());
        return false;
    }
}

bool GameUtility::SafeWriteAllText(const std::string& outFile, std::string_view text) {
    if (outFile.empty()) return false;
    try {
        WriteBytes(outFile, base::AsBytes(text));
        return true;
    } catch (const std::exception& e) {
        base::log::Error("SafeWriteAllText failed! path = {} with err = {}", outFile, e.what());
        return false;
    }
}

std::optional<base::Bytes> GameUtility::SafeReadAllBytes(const std::string& inFile) {
    std::error_code error;
    // A missing file gives nothing without a log entry, while a failed read is logged below; the
    // caller gets the same empty result for both.
    if (inFile.empty() || !fs::exists(inFile, error)) return std::nullopt;
    try {
        MakeNormal(inFile);
        return base::ReadFileBytes(inFile);
    } catch (const std::exception& e) {
        base::log::Error("SafeReadAllBytes failed! path = {} with err = {}", inFile, e.what());
        return std::nullopt;
    }
}

std::optional<std::vector<std::string>> GameUtility::SafeReadAllLines(const std::string& inFile) {
    std::error_code error;
    if (inFile.empty() || !fs::exists(inFile, error)) return std::nullopt;
    try {
        MakeNormal(inFile);
        std::istringstream in(base::ReadFileText(inFile));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            // getline removes only the line feed, so the carriage return of a Windows line end is
            // dropped here. An empty file gives an empty list, which differs from the empty
            // optional of a missing file.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    } catch (const std::exception& e) {
        base::log::Error("SafeReadAllLines failed! path = {} with err = {}", inFile, e.what());
        return std::nullopt;
    }
}

std::optional<std::string> GameUtility::SafeReadAllText(const std::string& inFile) {
    std::error_code error;
    if (inFile.empty() || !fs::exists(inFile, error)) return std::nullopt;
    try {
        MakeNormal(inFile);
        return base::ReadFileText(inFile);
    } catch (const std::exception& e) {
        base::log::Error("SafeReadAllText failed! path = {} with err = {}", inFile, e.what());
        return std::nullopt;
    }
}

bool GameUtility::SafeClearDir(const std::string& folderPath) {
    if (folderPath.empty()) return true;
    try {
        // Deleting the whole folder and creating it again is what empties it, so on success a
        // folder exists even if there was none before. If deletion fails midway, part of the
        // contents may already be gone.
        if (fs::exists(folderPath)) DeleteDirectory(folderPath);
        fs::create_directories(folderPath);
        return true;
    } catch (const std::exception& e) {
        base::log::Error("SafeClearDir failed! path = {} with err = {}", folderPath, e.what());
        return false;
    }
}

bool GameUtility::SafeDeleteDir(const std::string& folderPath) {
    try {
        if (!folderPath.empty() && fs::exists(folderPath)) DeleteDirectory(folderPath);
        return true;
    } catch (const std::exception& e) {
        base::log::Error("SafeDeleteDir failed! path = {} with err: {}", folderPath, e.what());
        return false;
    }
}

bool GameUtility::SafeDeleteFile(const std::string& filePath) {
    try {
        // A missing path or a folder is left alone and still counts as success.
        if (!filePath.empty() && fs::is_regular_file(filePath)) {
            MakeNormal(filePath);
            fs::remove(filePath);
        }
        return true;
    } catch (const std::exception& e) {
        base::log::Error("SafeDeleteFile failed! path = {} with err: {}", filePath, e.what());
        return false;
    }
}

bool GameUtility::SafeRenameFile(const std::string& sourceFileName, const std::string& destFileName) {
    if (sourceFileName.empty()) return false;
    try {
        // A source that does not exist counts as done, so true does not prove that the destination
        // is there. The destination's folder is not created here and must already exist.
        if (!fs::exists(sourceFileName)) return true;
        MakeNormal(sourceFileName);
        // One rename replaces the destination: it never exists half-moved, and a failure leaves
        // both files where they were. Renaming a file onto itself changes nothing.
        fs::rename(sourceFileName, destFileName);
        return true;
    } catch (const std::exception& e) {
        base::log::Error("SafeRenameFile failed! path = {} with err: {}", sourceFileName, e.what());
        return false;
    }
}

bool GameUtility::SafeCopyFile(const std::string& fromFile, const std::string& toFile) {
    std::error_code error;
    if (fromFile.empty() || !fs::is_regular_file(fromFile, error)) return false;
    try {
        CheckFileAndCreateDirWhenNeeded(toFile);
        // Two different paths can name the same file, for instance through a link; there is then
        // nothing to copy.
        if (fs::exists(toFile) && fs::equivalent(fromFile, toFile)) return true;
        // The whole file is held in memory between the read and the write.
        base::WriteFileAtomically(toFile, base::ReadFileBytes(fromFile));
        return true;
    } catch (const std::exception& e) {
        base::log::Error("SafeCopyFile failed! formFile = {}, toFile = {}, with err = {}", fromFile, toFile,
                         e.what());
        return false;
    }
}

void GameUtility::DeleteDirectory(const std::string& dirPath) {
    // Files go first, then each subfolder by recursion, and the folder itself last, because
    // fs::remove refuses a folder that is not empty. An error stops the work where it stands and
    // goes to the caller.
    for (const auto& entry : fs::directory_iterator(dirPath)) {
        if (entry.is_directory()) continue;
        MakeNormal(entry.path());
        fs::remove(entry.path());
    }
    for (const auto& entry : fs::directory_iterator(dirPath))
        if (entry.is_directory()) DeleteDirectory(entry.path().string());
    fs::remove(dirPath);
}

}  // namespace host
