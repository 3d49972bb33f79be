#include "core/DataUtil.h"

#include <atomic>
#include <cctype>
#include <vector>

namespace dova {

namespace {
std::atomic<std::int32_t> g_identity{0};

// Decodes UTF-8 into UTF-16 code units; an invalid byte counts as one unit of its own value, so
// the hash is defined for any text.
void ToUtf16(std::string_view s, std::vector<std::uint16_t>& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        unsigned c = *p;
        std::uint32_t cp;
        int extra;
        if (c < 0x80) {
            cp = c;
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(static_cast<std::uint16_t>(c));
            ++p;
            continue;
        }
        if (end - p <= extra) {
            out.push_back(static_cast<std::uint16_t>(c));
            ++p;
            continue;
        }
        bool valid = true;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) valid = false;
        }
        if (!valid) {
            out.push_back(static_cast<std::uint16_t>(c));
            ++p;
            continue;
        }
        for (int i = 1; i <= extra; ++i) cp = (cp << 6) | (p[i] & 0x3F);
        p += extra + 1;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<std::uint16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<std::uint16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<std::uint16_t>(cp));
        }
    }
}
}  // namespace

std::int32_t DataUtil::GenerateIdentity() noexcept {
    std::int32_t current = g_identity.load(std::memory_order_relaxed);
    while (true) {
        std::int32_t value = current == 0 ? 1 : current;
        std::int32_t next = value == INT32_MAX ? INT32_MIN : value + 1;
        if (next == 0) next = 1;
        if (g_identity.compare_exchange_weak(current, next, std::memory_order_relaxed))
            return value;
    }
}

std::uint32_t DataUtil::GetStringHash(std::string_view utf8) noexcept {
    std::uint32_t hash = 5381;
    bool ascii = true;
    for (char c : utf8) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) {
        for (auto it = utf8.rbegin(); it != utf8.rend(); ++it)
            hash = (hash * 33u) ^ static_cast<unsigned char>(*it);
        return hash;
    }
    std::vector<std::uint16_t> units;
    units.reserve(utf8.size());
    ToUtf16(utf8, units);
    for (auto it = units.rbegin(); it != units.rend(); ++it) hash = (hash * 33u) ^ *it;
    return hash;
}

bool DataUtil::IsUrl(std::string_view value) noexcept {
    auto starts = [&](std::string_view prefix) {
        if (value.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(value[i])) != prefix[i]) return false;
        return true;
    };
    std::size_t hostStart;
    if (starts("http://"))
        hostStart = 7;
    else if (starts("https://"))
        hostStart = 8;
    else
        return false;
    // An absolute address needs a host, and no white space or control characters.
    if (hostStart >= value.size() || value[hostStart] == '/' || value[hostStart] == '?' ||
        value[hostStart] == '#')
        return false;
    for (char c : value)
        if (static_cast<unsigned char>(c) <= 0x20) return false;
    return true;
}

}  // namespace dova
