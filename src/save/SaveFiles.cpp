/*
 * Stores whole byte blocks as files and reads them back through POSIX calls. Failures of those
 * calls come back as a false or empty result, with a cause text for callers that pass `error`. A
 * write that fails before its rename deletes its temporary file and leaves the target as it was.
 * No state is kept between calls.
 */
#include "save/SaveFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace pelloria::SaveFiles {
namespace {

// Reads errno, so it has to run before close or unlink, which may overwrite it.
std::string Cause(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// Makes the rename itself durable.
void SyncDirectory(const std::string& path) {
    const std::string dir = std::filesystem::path(path).parent_path().string();
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool WriteAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error) {
    // The temporary file sits beside the target because rename cannot cross file systems. Its name
    // is fixed, so O_TRUNC clears what an interrupted write left there.
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = Cause("cannot create", temp);
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than offered; `done` marks where the next round continues.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (error) *error = Cause("cannot write", temp);
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // Without this sync before the rename, a crash could leave the final name on incomplete data.
    if (::fsync(fd) != 0) {
        if (error) *error = Cause("cannot sync", temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    ::close(fd);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        if (error) *error = Cause("cannot rename into place", path);
        ::unlink(temp.c_str());
        return false;
    }
    SyncDirectory(path);
    return true;
}

std::optional<std::vector<std::uint8_t>> Read(const std::string& path, std::string* error) {
    if (error) error->clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error && errno != ENOENT) *error = Cause("cannot open", path);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    struct stat st {};
    // The size only saves reallocations; the loop below reads until the end of the file, whatever
    // fstat said.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            if (error) *error = Cause("cannot read", path);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

bool Remove(const std::string& path) { return ::unlink(path.c_str()) == 0 || errno == ENOENT; }

}  // namespace pelloria::SaveFiles
