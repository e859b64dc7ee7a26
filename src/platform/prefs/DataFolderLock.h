#pragma once
// One copy of the game at a time on a data folder: the first holds an advisory lock on a file in
// it for as long as it runs. A second copy finds the lock taken and must not write the store,
// which the first one is changing under it.
#include <memory>
#include <string>

namespace pelloria {

class DataFolderLock {
public:
    enum class Result { Acquired, HeldElsewhere, Failed };

    // Takes the lock of `dataDir` without waiting. `lock` receives it when acquired; `error` the
    // file and the cause otherwise.
    static Result Acquire(const std::string& dataDir, std::unique_ptr<DataFolderLock>& lock, std::string* error = nullptr);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    const std::string& Path() const { return path_; }

private:
    DataFolderLock(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
    std::string path_;
    int fd_ = -1;
};

}  // namespace pelloria
