/*
 * Makes the folder private, opens the lock file in it and takes an exclusive flock without
 * waiting; the object then owns the descriptor.
 */
#include "engine/platform/HomeLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/DataFolders.h"

namespace dova {

std::unique_ptr<HomeLock> HomeLock::Acquire(const std::filesystem::path& folder,
                                            std::string* error) {
    auto fail = [&](std::string reason) -> std::unique_ptr<HomeLock> {
        if (error) *error = std::move(reason);
        return nullptr;
    };
    std::string reason;
    if (!DataFolders::MakePrivate(folder, &reason)) return fail(reason);
    const auto path = folder / kFileName;
    // O_CLOEXEC keeps a program started from this process from inheriting the descriptor and with
    // it the lock.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return fail("cannot open " + path.string() + ": " + std::strerror(errno));
    // The lock belongs to this opening of the file, so a second Acquire in the same process is
    // refused too.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // The close below may change errno, so the code is kept first.
        const int code = errno;
        ::close(fd);
        if (code == EWOULDBLOCK)
            return fail("another client runs on this home (" + folder.string() + ")");
        return fail("cannot lock " + path.string() + ": " + std::strerror(code));
    }
    return std::unique_ptr<HomeLock>(new HomeLock(fd));
}

// Closing gives up the lock; the file itself stays, since its presence alone locks nothing.
HomeLock::~HomeLock() {
    ::close(fd_);
}

}  // namespace dova
