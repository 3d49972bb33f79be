#pragma once

#include <cstdio>
#include <string>

namespace dova::test {

/// The texts of the QR codes zbarimg (Debian's zbar-tools) finds in a picture file, one a line;
/// empty when it finds none.
inline std::string DecodeQrFile(const std::string& path) {
    // The path is the test's own file: quoted for the shell, never from outside input.
    const std::string command = "zbarimg -q --raw '" + path + "' 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

}  // namespace dova::test
