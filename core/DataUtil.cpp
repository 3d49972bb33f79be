/*
 * Hands out process-wide identities and a launch id, hashes text and tests web addresses. The
 * identity counter and the launch id each draw their own random value on first use and then live
 * as function-level statics until the process ends. Identities advance by an atomic exchange,
 * while the launch id is a constant string after its creation. The hash has a direct path for
 * ASCII text and decodes other text to UTF-16 first. The address test keeps no state and works on
 * views of its argument.
 */
#include "core/DataUtil.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <random>
#include <vector>

#include <unistd.h>

namespace dova {

namespace {

std::uint64_t LaunchRandom() {
    std::random_device device;
    // The clocks and the process id are mixed in beside the device's numbers, so two runs still
    // get different seeds on a platform where random_device repeats its sequence.
    std::seed_seq seed{device(), device(),
                       static_cast<unsigned>(
                           std::chrono::steady_clock::now().time_since_epoch().count()),
                       static_cast<unsigned>(
                           std::chrono::system_clock::now().time_since_epoch().count()),
                       static_cast<unsigned>(::getpid())};
    std::mt19937_64 engine(seed);
    return engine();
}

// Seeded once per launch, so a server that keeps answers by identity never takes a request of
// this run for one of an earlier run. The seed leaves room for 2^30 identities before a wrap.
std::atomic<std::int32_t>& IdentityCounter() {
    // A function-level static is initialised once even when several threads arrive first together.
    // Adding 1 after the remainder keeps the start value off 0.
    static std::atomic<std::int32_t> counter{
        static_cast<std::int32_t>(1 + LaunchRandom() % (std::uint64_t{1} << 30))};
    return counter;
}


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
        // A sequence cut off by the end of the text falls back to single bytes. Text ending in E5
        // B9 needs two bytes after E5 and has one, so E5 becomes the unit 0x00E5 and B9 is then
        // taken alone as 0x00B9.
        if (end - p <= extra) {
            out.push_back(static_cast<std::uint16_t>(c));
            ++p;
            continue;
        }
        bool valid = true;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) valid = false;
        }
        // Only the lead byte is consumed here, so the bytes after it are looked at again and a
        // valid character among them is still decoded.
        if (!valid) {
            out.push_back(static_cast<std::uint16_t>(c));
            ++p;
            continue;
        }
        for (int i = 1; i <= extra; ++i) cp = (cp << 6) | (p[i] & 0x3F);
        p += extra + 1;
        // Code points above 0xFFFF become a surrogate pair: U+1F600 leaves 0xF600 after the
        // subtraction, which gives 0xD83D and 0xDE00.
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
    auto& counter = IdentityCounter();
    std::int32_t current = counter.load(std::memory_order_relaxed);
    while (true) {
        IdentityStep step = StepIdentity(current);
        // A failed exchange stores the counter's present value in `current`, so the next round
        // computes a fresh step and two threads never leave with the same step. Relaxed order is
        // enough because no other data is published through the counter.
        if (counter.compare_exchange_weak(current, step.next, std::memory_order_relaxed))
            return step.identity;
    }
}

const std::string& DataUtil::LaunchId() {
    static const std::string id = [] {
        static constexpr char kDigits[] = "0123456789abcdef";
        std::uint64_t value = LaunchRandom();
        std::string text;
        // Digits are taken from the lowest four bits upward, so the text reads in reverse of the
        // usual notation. The fixed 16 rounds keep the length constant when high bits are zero.
        for (int i = 0; i < 16; ++i, value >>= 4) text.push_back(kDigits[value & 15]);
        return text;
    }();
    return id;
}

std::uint32_t DataUtil::GetStringHash(std::string_view utf8) noexcept {
    // Unsigned arithmetic wraps at 2^32 by definition. Empty text returns 5381; "ab" takes 'b'
    // first, 5381 * 33 ^ 98 = 177607, then 'a', 177607 * 33 ^ 97 = 5861062.
    std::uint32_t hash = 5381;
    bool ascii = true;
    for (char c : utf8) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    // ASCII bytes equal their UTF-16 units, so this path gives the same hash as the one below
    // without a buffer.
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
        // Only the text is lowered, so the prefixes passed in must be lower case themselves.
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
    // No white space or control characters anywhere.
    for (char c : value)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    // The authority runs to the path, query or fragment; it needs a host, and a port, when
    // given, is a decimal number up to 65535.
    std::string_view authority = value.substr(hostStart);
    // Without a delimiter find_first_of returns npos and substr keeps the whole rest.
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // User information ends at the last '@' and is dropped first, since its own colon would
    // otherwise be taken for the start of the port: "a:b@host:8080" becomes "host:8080".
    if (std::size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    std::string_view port;
    // A bracketed host contains colons of its own, so the port is looked for only after the
    // closing bracket. "[]" is refused as an empty host; what stands between the brackets is not
    // examined.
    if (!authority.empty() && authority.front() == '[') {
        std::size_t close = authority.find(']');
        if (close == std::string_view::npos || close == 1) return false;
        std::string_view rest = authority.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return false;
            port = rest.substr(1);
        }
    } else {
        std::size_t colon = authority.find(':');
        if (colon == 0 || authority.empty()) return false;
        if (colon != std::string_view::npos) port = authority.substr(colon + 1);
    }
    if (port.size() > 5) return false;
    std::uint32_t number = 0;
    for (char c : port) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return number <= 65535;
}

}  // namespace dova
