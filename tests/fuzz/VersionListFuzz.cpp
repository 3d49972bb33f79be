// Properties of the version list (fetched from an untrusted host): reading it never throws, and
// every entry it hands out stays inside its folder, names no bookkeeping file, has a digest
// and a size that is not negative.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "json/JsonLite.h"
#include "net/VersionList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dova;
    const std::string_view text = VersionList::WithoutByteOrderMark(
        std::string_view(reinterpret_cast<const char*>(data), size));
    Value parsed;
    if (!JsonLite::TryDeserializeObject(text, parsed) || !parsed.IsObject()) return 0;
    std::string reason;
    auto entries = VersionList::Entries(parsed.AsObject(), &reason);
    if (!entries) {
        if (reason.empty()) std::abort();
        return 0;
    }
    for (const auto& entry : *entries) {
        if (!VersionList::IsSafePath(entry.Path) || VersionList::IsReservedPath(entry.Path) ||
            !VersionList::IsDigest(entry.Md5) || entry.Size < 0)
            std::abort();
    }
    return 0;
}
