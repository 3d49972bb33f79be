/*
 * Makes the application's folders private at start-up and sweeps out temporary files whose writers
 * have died. Prepare takes each folder through MakePrivate first and sweeps it only when that
 * worked. The sweep reads the writer's process id out of the file name and asks the system whether
 * that process still exists.
 */
#include "engine/platform/DataFolders.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/platform/Paths.h"
#include "engine/runtime/Log.h"

namespace dova {

namespace fs = std::filesystem;

namespace {

// Empty text is refused, so a name with nothing before or after its dash does not pass as a
// temporary.
bool AllDigits(std::string_view text) noexcept {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

bool DataFolders::MakePrivate(const fs::path& folder, std::string* error) {
    std::error_code ec;
    // A folder that already exists is no error here; the chmod below then sets its mode. Missing
    // parents are made too but are not narrowed.
    fs::create_directories(folder, ec);
    if (ec) {
        if (error) *error = "cannot create " + folder.string() + ": " + ec.message();
        return false;
    }
    // The umask can only narrow a new folder's mode: set it outright.
    if (::chmod(folder.c_str(), 0700) != 0) {
        if (error) *error = "cannot protect " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool DataFolders::IsTemporaryName(std::string_view name, long& pid) noexcept {
    // In "preferences.json.tmp-1234-7" the part after the last ".tmp-" is "1234-7": the dash is at
    // 4 and pid becomes 1234. A name that begins with its last ".tmp-" is refused.
    const auto at = name.rfind(".tmp-");
    if (at == std::string_view::npos || at == 0) return false;
    const std::string_view rest = name.substr(at + 5);
    const auto dash = rest.find('-');
    // At most nine digits are taken for the pid, so the number fits a 32-bit long and std::stol
    // cannot throw out of this noexcept method.
    if (dash == std::string_view::npos || !AllDigits(rest.substr(0, dash)) ||
        !AllDigits(rest.substr(dash + 1)) || dash > 9)
        return false;
    pid = std::stol(std::string(rest.substr(0, dash)));
    return true;
}

std::size_t DataFolders::RemoveStaleTemporaries(const fs::path& folder) {
    std::size_t removed = 0;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // is_regular_file follows links, so the second test is what leaves a link to a file alone.
        if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
        long pid = 0;
        if (!IsTemporaryName(it->path().filename().string(), pid)) continue;
        // A writer that still runs is mid-write: its temporary stays.
        if (pid == ::getpid()) continue;
        // Signal 0 delivers nothing and only tests for the process; EPERM means that it exists
        // under another user. Zero must not reach kill, where it would mean the caller's own
        // process group.
        if (pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

void DataFolders::Prepare() {
    for (const auto& folder :
         {Paths::DataDirectory(), Paths::CacheDirectory(), Paths::ConfigDirectory()}) {
        std::string error;
        if (!MakePrivate(folder, &error)) {
            Log::Error(error);
            continue;
        }
        if (const auto removed = RemoveStaleTemporaries(folder); removed > 0)
            Log::Warning("removed " + std::to_string(removed) + " stale temporary files in " +
                         folder.string());
    }
}

}  // namespace dova
