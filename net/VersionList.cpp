/*
 * Checks a version list and the place it came from, holding no state. Entries turns the "files"
 * object, keyed by digest, into plain records and passes each one through IsDigest, IsSafePath and
 * IsReservedPath; a single bad entry rejects the whole list. IsTrustedSource judges the URL text
 * alone, and ResourceController drops bundled hot-patch code when it returns false.
 */
#include "net/VersionList.h"

#include <cctype>
#include <exception>

#include "core/JsonUtil.h"

namespace dova {

bool VersionList::IsSafePath(std::string_view path) noexcept {
    if (path.empty() || path.front() == '/') return false;
    std::size_t start = 0;
    // The comparison includes size() so that a trailing slash is noticed: for "a/" the second
    // round starts at 2, finds an empty step and refuses the path.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view step = path.substr(start, end - start);
        if (step.empty() || step == "." || step == "..") return false;
        start = end + 1;
    }
    for (char c : path) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\' || u < 0x20 || u == 0x7f || c == ':') return false;
    }
    return true;
}

bool VersionList::IsReservedPath(std::string_view path) noexcept {
    const std::string_view first = path.substr(0, path.find('/'));
    // A prefix match on the first step only: names that merely begin with JournalName are reserved
    // too, the same name in a deeper folder is not.
    return first.starts_with(JournalName);
}

bool VersionList::IsDigest(std::string_view text) noexcept {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::optional<std::vector<VersionEntry>> VersionList::Entries(const JsonObjectPtr& list,
                                                              std::string* error) {
    std::vector<VersionEntry> entries;
    auto fail = [&](std::string reason) -> std::optional<std::vector<VersionEntry>> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    if (!list) return fail("no version list");
    auto files = JsonUtil::GetJsonObject(list, "files");
    // A list without "files" is valid and empty, which callers can tell from the nullopt of a
    // failure.
    if (!files) return entries;
    for (const auto& [digest, info] : *files) {
        auto file = info.AsObject();
        if (!file) return fail("entry is not an object: " + digest);
        if (!IsDigest(digest)) return fail("not a digest: " + digest);
        const std::string path = JsonUtil::GetString(file, "path").value_or("");
        if (!IsSafePath(path)) return fail("unsafe path in version list");
        if (IsReservedPath(path)) return fail("reserved path in version list");
        std::int64_t size = 0;
        try {
            size = JsonUtil::GetLong(file, "size");
        } catch (const std::exception&) {
            return fail("bad size in version list: " + digest);
        }
        if (size < 0) return fail("bad size in version list: " + digest);
        entries.push_back({digest, path, size});
    }
    return entries;
}

std::string_view VersionList::WithoutByteOrderMark(std::string_view text) noexcept {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return text;
}

bool VersionList::IsTrustedSource(std::string_view url) noexcept {
    auto lower = [](std::string_view s) {
        std::string out(s);
        for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    const std::string text = lower(url);
    if (text.starts_with("file:") || text.starts_with("https://")) return true;
    if (!text.starts_with("http://")) return false;
    std::string_view rest = std::string_view(text).substr(7);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
    std::string_view host = rest;
    if (host.starts_with("[")) {
        // For "[::1]:80" the bracket closes at 4, so 3 characters from 1 give "::1"; without a
        // closing bracket the host becomes empty and is refused.
        host = host.substr(1, host.find(']') == std::string_view::npos ? 0 : host.find(']') - 1);
    } else if (auto colon = host.find(':'); colon != std::string_view::npos) {
        host = host.substr(0, colon);
    }
    if (host == "localhost" || host == "::1") return true;
    // 127.0.0.0/8 written as a dotted address.
    if (!host.starts_with("127.")) return false;
    // Digits and exactly three dots are required, so a host name such as "127.example.com" does
    // not pass as loopback.
    int dots = 0;
    for (char c : host) {
        if (c == '.')
            ++dots;
        else if (c < '0' || c > '9')
            return false;
    }
    return dots == 3;
}

}  // namespace dova
