// dova-pack: builds the asset bundles, the manifest and the version list from a source folder.
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "tools/packer/Packer.h"

namespace {

// Exit code 2 marks a bad command line, so a calling script can tell it from 1, a pack that
// failed.
int Usage() {
    std::cerr << "usage: dova-pack --source DIR --out DIR --version N [--platform NAME] [--bundles "
                 "DIR]...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    dova::PackOptions options;
    bool haveVersion = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Every option takes a value, so an option left alone at the end goes to the usage text
        // before its name is even looked at.
        if (i + 1 >= argc) return Usage();
        std::string value = argv[++i];
        if (arg == "--source") {
            options.source = value;
        } else if (arg == "--out") {
            options.output = value;
        } else if (arg == "--bundles") {
            options.extraBundles.emplace_back(value);
        } else if (arg == "--platform") {
            options.platform = value;
        } else if (arg == "--version") {
            char* end = nullptr;
            options.version = std::strtoll(value.c_str(), &end, 10);
            // Both text tests are needed: "12x" stops with end at the "x", while an empty value
            // parses as 0 with end at the terminator.
            if (value.empty() || *end != '\0' || options.version < 0) return Usage();
            // 0 is a valid version and also the default, so a flag records that the option was
            // given.
            haveVersion = true;
        } else {
            return Usage();
        }
    }
    if (options.source.empty() || options.output.empty() || !haveVersion) return Usage();
    auto result = dova::Pack(options);
    if (!result.Ok()) {
        std::cerr << "dova-pack: " << result.error << "\n";
        return 1;
    }
    std::cout << "dova-pack: " << (options.output / options.platform).string() << " version "
              << options.version << ", " << result.versionList->Get("fileCount").NumberAsDouble()
              << " files\n";
    return 0;
}
