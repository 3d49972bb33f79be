/*
 * Finds and reads shared test data and makes scratch folders for tests.
 */
#include "tests/support/TestData.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace dova::test {

std::filesystem::path TestDataPath(const std::string& relative) {
    return std::filesystem::path(DOVA_SHARED_DIR) / "testdata" / relative;
}

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps line endings and byte counts exactly as stored.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The process id and a counter keep names apart, as in "hint-4242-0" then "hint-4242-1". Process
// ids get reused, so a leftover folder of the same name is emptied first.
std::filesystem::path MakeTempDir(const std::string& hint) {
    static std::atomic<int> counter{0};
    const char* root = std::getenv("DOVA_TEST_TMP");
    std::filesystem::path base = root ? root : std::filesystem::temp_directory_path();
    auto dir = base / (hint + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace dova::test
