/*
 * Replaces a file as a whole and reads files into strings. Write fills a temporary file, flushes
 * it, closes it and renames it over the target, so readers find the old or the new content, not a
 * mix. The flush must come before the rename, or a crash could leave the target's name on
 * incomplete data.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>
#include <utility>

namespace dova {

namespace {

std::system_error Error(int code, const std::string& what, const std::filesystem::path& path) {
    return std::system_error(code, std::generic_category(), what + " " + path.string());
}

// Closes its descriptor on scope exit, also when an exception passes; Release leaves -1, so
// nothing is closed twice.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fd_; }
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

void SyncFolder(const std::filesystem::path& folder) {
    // The folder holds the renamed entry, so it needs its own sync; a bare file name has an empty
    // parent, hence ".".
    Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0) ::fsync(dir.Get());  // best effort: the rename itself already happened
}

}  // namespace

void AtomicFile::Write(const std::filesystem::path& path, std::string_view data, unsigned mode) {
    static std::atomic<unsigned> counter{0};
    auto temp = path;
    // Stays in the target's folder because rename cannot cross file systems. Process id and
    // counter keep concurrent writers apart.
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (fd.Get() < 0) throw Error(errno, "cannot create", temp);
    auto fail = [&](const char* what) {
        // Saved first, since close and unlink may overwrite errno.
        int code = errno;
        ::close(fd.Release());
        ::unlink(temp.c_str());
        return Error(code, what, path);
    };
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd.Get(), p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw fail("cannot write");
        }
        p += n;
        // write may accept less than asked: 60 of 100 bytes leaves 40 for the next pass.
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd.Get()) != 0) throw fail("cannot flush");
    if (::close(fd.Release()) != 0) {
        int code = errno;
        ::unlink(temp.c_str());
        throw Error(code, "cannot write", path);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int code = errno;
        ::unlink(temp.c_str());
        throw Error(code, "cannot replace", path);
    }
    SyncFolder(path.parent_path());
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        throw Error(errno, "cannot read", path);
    }
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) throw Error(errno, "cannot read", path);
    // Opening a folder read-only succeeds, so it is rejected here.
    if (S_ISDIR(st.st_mode)) throw Error(EISDIR, "cannot read", path);
    std::string out;
    // The size is only a hint; the loop reads until the end.
    if (st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    while (true) {
        ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw Error(errno, "cannot read", path);
        }
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

}  // namespace dova
