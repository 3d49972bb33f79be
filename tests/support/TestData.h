#pragma once

#include <filesystem>
#include <string>

namespace dova::test {

/// Path of a file under the shared test data folder (`shared/testdata/...`).
std::filesystem::path TestDataPath(const std::string& relative);

/// Whole contents of a file; throws when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

/// A fresh empty folder under the test run's temporary root.
std::filesystem::path MakeTempDir(const std::string& hint);

}  // namespace dova::test
