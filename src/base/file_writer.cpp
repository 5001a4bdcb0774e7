/*
 * Writes a file through a raw POSIX descriptor and turns failures into IoError. A caller that
 * needs the content to last goes Write, Flush, Close, then RenameDurably. Before a write, flush or
 * rename, a process-wide hook may refuse the step, and the refusal takes the same error path as a
 * real one.
 */
#include "base/file_writer.h"

#include "base/error.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

namespace base {

namespace fs = std::filesystem;

namespace {

std::atomic<FileFaultHook> faultHook{nullptr};

[[noreturn]] void Fail(const fs::path& path, std::string_view what, int code) {
    throw IoError(fmt::format("cannot write {}: {} ({})", path.string(), what, std::strerror(code)));
}

// Whether the hook refuses this step; errno then reads as a full disk.
bool Refused(FileStep step, const fs::path& path) {
    const FileFaultHook hook = faultHook.load(std::memory_order_acquire);
    if (!hook || !hook(step, path)) return false;
    errno = ENOSPC;
    return true;
}

}  // namespace

void SetFileFaultHook(FileFaultHook hook) {
    faultHook.store(hook, std::memory_order_release);
}

// The member path is initialised before shownAs, so it can stand in when no other name is given.
FileWriter::FileWriter(fs::path filePath, fs::path shownAsPath)
    : path(std::move(filePath)), shownAs(shownAsPath.empty() ? path : std::move(shownAsPath)) {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) Fail(shownAs, "open", errno);
}

FileWriter::~FileWriter() {
    if (fd >= 0) ::close(fd);
}

void FileWriter::Write(ByteView bytes) {
    if (fd < 0) Fail(shownAs, "write", EBADF);
    if (Refused(FileStep::Write, path)) Fail(shownAs, "write", errno);
    std::size_t written = 0;
    while (written < bytes.size()) {
        // The system may take fewer bytes than offered, so the loop goes on from where it stopped;
        // an interrupted call is simply repeated.
        const auto n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) Fail(shownAs, "write", n < 0 ? errno : EIO);
        written += static_cast<std::size_t>(n);
    }
}

void FileWriter::Flush() {
    if (fd < 0) Fail(shownAs, "flush", EBADF);
    if (Refused(FileStep::Flush, path) || ::fsync(fd) != 0) Fail(shownAs, "flush", errno);
}

void FileWriter::Close() {
    if (fd < 0) return;
    // The descriptor is given up before closing, so the destructor cannot close the same number
    // again after a failure, when it may already belong to another file.
    const int closing = std::exchange(fd, -1);
    if (::close(closing) != 0) Fail(shownAs, "close", errno);
}

void RenameDurably(const fs::path& from, const fs::path& to) {
    if (Refused(FileStep::Rename, to) || ::rename(from.c_str(), to.c_str()) != 0) Fail(to, "rename", errno);
    // The rename itself must reach the disk before the caller counts on the new content.
    const auto folder = to.has_parent_path() ? to.parent_path() : fs::path(".");
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace base
