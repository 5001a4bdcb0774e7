#include "base/files.h"

#include "base/error.h"
#include "base/file_writer.h"

#include <fmt/core.h>
#include <unistd.h>

#include <atomic>
#include <fstream>

namespace base {

namespace fs = std::filesystem;

static constexpr std::string_view LeftoverMark = ".partial-";

Bytes ReadFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw IoError(fmt::format("cannot open {}", path.string()));
    // Read in blocks: a character at a time takes most of a second for a font file in a debug build.
    // The file's size is reserved first, so a large file does not leave up to twice its size taken.
    Bytes bytes;
    std::error_code sizeError;
    const auto size = fs::file_size(path, sizeError);
    if (!sizeError) bytes.reserve(static_cast<std::size_t>(size));
    char block[1 << 16];
    while (in) {
        in.read(block, sizeof block);
        bytes.insert(bytes.end(), block, block + in.gcount());
    }
    if (in.bad()) throw IoError(fmt::format("cannot read {}", path.string()));
    return bytes;
}

std::string ReadFileText(const fs::path& path) {
    const auto bytes = ReadFileBytes(path);
    return std::string(AsText(bytes));
}

void WriteFileAtomically(const fs::path& path, ByteView bytes) {
    // Process id and counter keep two writers of one path (threads or processes) off each
    // other's temporary file.
    static std::atomic<unsigned> counter{0};
    auto temporary = path;
    temporary += fmt::format("{}{}-{}", LeftoverMark, getpid(), counter++);
    try {
        FileWriter writer(temporary, path);
        writer.Write(bytes);
        writer.Flush();
        writer.Close();
        RenameDurably(temporary, path);
    } catch (const IoError&) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw;
    }
}

void WriteFileAtomically(const fs::path& path, std::string_view text) {
    WriteFileAtomically(path, AsBytes(text));
}

bool IsAtomicWriteLeftover(const fs::path& path) {
    return path.filename().string().find(LeftoverMark) != std::string::npos;
}

}  // namespace base
