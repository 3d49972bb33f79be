#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace dova {

/// One client per home: an exclusive lock on the ".lock" file of a data folder, held while the
/// object lives. The system drops it when the process dies, so a killed client never leaves
/// the folder locked.
class HomeLock {
public:
    /// The lock's file name inside the folder.
    static constexpr const char* kFileName = ".lock";

    /// Takes the lock of `folder` (made when missing, 0700), or returns null with the reason when
    /// another process holds it or the file cannot be opened.
    [[nodiscard]] static std::unique_ptr<HomeLock> Acquire(const std::filesystem::path& folder,
                                                           std::string* error = nullptr);
    ~HomeLock();
    HomeLock(const HomeLock&) = delete;
    HomeLock& operator=(const HomeLock&) = delete;

private:
    explicit HomeLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace dova
