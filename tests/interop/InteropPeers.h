#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace dova::test {

/// Where the interop tests find Node and the npm packages they talk to.
struct InteropPeers {
    /// The node program found at configure time; empty when there is none.
    static std::filesystem::path Node() { return DOVA_NODE; }

    /// The folder holding node_modules: $DOVA_NPM_DIR, else the one chosen at configure time.
    static std::filesystem::path NpmDir() {
        if (const char* dir = std::getenv("DOVA_NPM_DIR"); dir && *dir) return dir;
        return DOVA_NPM_DIR;
    }

    static std::filesystem::path SourceDir() { return DOVA_INTEROP_DIR; }

    /// Why the tests cannot run here (a message for GTEST_SKIP), or empty when they can.
    static std::string MissingReason(const std::string& module) {
        if (Node().empty() || !std::filesystem::exists(Node())) {
            return "node is not installed; interop tests against npm peers skipped";
        }
        const auto path = NpmDir() / "node_modules" / module / "package.json";
        if (!std::filesystem::exists(path)) {
            return "npm package " + module + " is not installed in " + NpmDir().string() +
                   " (run tests/interop/install-npm.sh); interop test skipped";
        }
        return {};
    }
};

}  // namespace dova::test
