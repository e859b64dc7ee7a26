#include "platform/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace pelloria {

DataFolderLock::Result DataFolderLock::Acquire(const std::string& dataDir, std::unique_ptr<DataFolderLock>& lock,
                                               std::string* error) {
    const std::string path = (std::filesystem::path(dataDir) / "prefs.lock").string();
    auto fail = [&](Result result, const std::string& cause) {
        if (error) *error = path + ": " + cause;
        return result;
    };
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return fail(Result::Failed, std::strerror(errno));
    // flock, not fcntl: SQLite's own fcntl locks on the store are dropped whenever any descriptor
    // of a file closes, and flock's are not shared with them.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return fail(Result::HeldElsewhere, "another copy of the game uses this data folder");
        return fail(Result::Failed, std::strerror(err));
    }
    lock.reset(new DataFolderLock(path, fd));
    return Result::Acquired;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace pelloria
