#include "base/files.h"

#include "base/error.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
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

static void Fail(const fs::path& path, std::string_view what) {
    throw IoError(fmt::format("cannot write {}: {} ({})", path.string(), what, std::strerror(errno)));
}

void WriteFileAtomically(const fs::path& path, ByteView bytes) {
    static std::atomic<unsigned> counter{0};
    auto temporary = path;
    temporary += fmt::format("{}{}-{}", LeftoverMark, getpid(), counter++);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) Fail(path, "open");
    std::size_t written = 0;
    while (written < bytes.size()) {
        const auto n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            ::unlink(temporary.c_str());
            Fail(path, "write");
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        ::close(fd);
        ::unlink(temporary.c_str());
        Fail(path, "flush");
    }
    ::close(fd);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        Fail(path, "rename");
    }
    // The rename itself must reach the disk before the caller counts on the new content.
    const auto folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void WriteFileAtomically(const fs::path& path, std::string_view text) {
    WriteFileAtomically(path, AsBytes(text));
}

bool IsAtomicWriteLeftover(const fs::path& path) {
    return path.filename().string().find(LeftoverMark) != std::string::npos;
}

}  // namespace base
