/*
 * Decides which texts may serve as bundle and asset names, by allowed characters for the first and
 * by forbidden ones for the second.
 */
#include "engine/bundle/BundleName.h"

namespace dova {

namespace {

bool IsSegmentChar(char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

}  // namespace

bool IsValidBundleName(std::string_view name) noexcept {
    if (name.empty() || name.size() > kMaxBundleNameLength) return false;
    std::size_t start = 0;
    while (true) {
        std::size_t end = name.find('/', start);
        std::string_view segment = name.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // The empty test also catches a leading, trailing or doubled slash: "a//b" has an empty
        // middle segment.
        if (segment.empty() || segment == "." || segment == "..") return false;
        for (char c : segment) {
            if (!IsSegmentChar(c)) return false;
        }
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

bool IsValidAssetName(std::string_view name) noexcept {
    if (name.empty() || name.size() > kMaxBundleNameLength) return false;
    for (char c : name) {
        // Where char is signed, bytes from 0x80 up, as in UTF-8 text, would be negative and
        // wrongly count as control characters.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == '/' || c == '\\') return false;
    }
    return true;
}

}  // namespace dova
