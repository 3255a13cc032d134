/*
 * Each step of the replacement runs only if the one before it succeeded, and a failure after the
 * temporary file is created removes it and reports through Fail. The target path is not touched
 * until the rename.
 */
#include "engine/store/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// Always returns false, so a caller can report and return in one statement; a null whyNot skips
// the message.
bool Fail(std::string* whyNot, const std::string& what, int error) {
    if (whyNot) *whyNot = what + ": " + std::strerror(error);
    return false;
}

// write may accept fewer bytes than asked: if it takes 4 of 10, the loop goes on at offset 4 with
// 6 left.
bool WriteAll(int fd, std::string_view contents) {
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents, std::string* whyNot) {
    // A bare file name has no parent, so "." stands in.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // A name of our own per process, so two writers never share a temporary file.
    const std::filesystem::path temporary =
        folder / ("." + path.filename().string() + ".tmp-" + std::to_string(::getpid()));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(whyNot, "cannot create " + temporary.filename().string(), errno);
    // Flushing must precede the rename, or a power cut could leave the new name on incomplete
    // contents.
    if (!WriteAll(fd, contents) || ::fsync(fd) != 0) {
        // Saved first because close and unlink may overwrite errno.
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return Fail(whyNot, "cannot write " + temporary.filename().string(), error);
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Fail(whyNot, "cannot close " + temporary.filename().string(), error);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Fail(whyNot, "cannot replace " + path.filename().string(), error);
    }
    // The rename itself lives in the folder: flush it too so the new name survives a power cut.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

} // namespace engine
