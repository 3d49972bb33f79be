/*
 * Keeps each document as a file of its own in one private folder. Every operation that takes a
 * name passes it through PathOf, which refuses names that could lead out of the folder. Nothing is
 * cached and no lock is held: each call goes to the file system.
 */
#include "engine/platform/ProtectedStorage.h"

#include <sys/stat.h>

#include <stdexcept>
#include <system_error>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"

namespace dova {

namespace fs = std::filesystem;

ProtectedStorage::ProtectedStorage(fs::path folder) : folder_(std::move(folder)) {}

ProtectedStorage& ProtectedStorage::Default() {
    static ProtectedStorage instance(Paths::ConfigDirectory() / "protected");
    return instance;
}

// With '/' not allowed and "." and ".." refused, the result lies directly in folder_: "login.json"
// passes, "a/b" and the empty name throw.
fs::path ProtectedStorage::PathOf(std::string_view name) const {
    bool valid = !name.empty() && name != "." && name != "..";
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '.' || c == '-' || c == '_';
        if (!ok) valid = false;
    }
    if (!valid) throw std::invalid_argument("bad protected document name");
    return folder_ / std::string(name);
}

void ProtectedStorage::Write(std::string_view name, std::string_view data) {
    // The name is checked before anything is created, so a bad one leaves the disk as it was.
    auto path = PathOf(name);
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) throw std::system_error(ec, "cannot create " + folder_.string());
    // Tighten the folder even when it was made by someone else's umask.
    if (::chmod(folder_.c_str(), 0700) != 0)
        throw std::system_error(errno, std::generic_category(),
                                "cannot protect " + folder_.string());
    // The folder is already closed to others when the data arrives, so the temporary file is
    // covered as well.
    AtomicFile::Write(path, data, 0600);
    // The umask can only narrow the mode; make sure it is not wider than the owner's.
    ::chmod(path.c_str(), 0600);
}

std::optional<std::string> ProtectedStorage::Read(std::string_view name) const {
    return AtomicFile::Read(PathOf(name));
}

// File-system errors and anything that is not a regular file give false; a bad name still throws.
bool ProtectedStorage::Contains(std::string_view name) const {
    std::error_code ec;
    return fs::is_regular_file(PathOf(name), ec);
}

void ProtectedStorage::Remove(std::string_view name) {
    std::error_code ec;
    // A missing document is not an error: remove returns false and leaves ec clear.
    fs::remove(PathOf(name), ec);
    if (ec) throw std::system_error(ec, "cannot remove protected document");
}

// Empties the folder, including subfolders and files that Write did not make, but keeps the folder
// itself. A missing folder ends the loop before it starts; the first entry that cannot be removed
// throws and leaves the rest in place.
void ProtectedStorage::RemoveAll() {
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code removeError;
        fs::remove_all(it->path(), removeError);
        if (removeError) throw std::system_error(removeError, "cannot remove protected document");
    }
}

}  // namespace dova
