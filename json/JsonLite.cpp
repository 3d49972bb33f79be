#include "json/JsonLite.h"

#include <algorithm>
#include <charconv>
#include <emmintrin.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <tuple>
#include <utility>
#include <vector>
#include <stdexcept>

namespace dova {

namespace {

constexpr const char* kInvalid = "Invalid JSON string";

struct SpaceTable {
    bool map[256] = {};
    constexpr SpaceTable() {
        for (char c : {' ', '\t', '\n', '\r', '\b', '\f'}) map[static_cast<unsigned char>(c)] = true;
    }
};
constexpr SpaceTable kSpaces;

inline bool IsSpace(char c) noexcept { return kSpaces.map[static_cast<unsigned char>(c)]; }

inline bool IsNumberChar(char c) noexcept {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

inline int HexDigit(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Every value the parser fills starts out null, which holds nothing to let go: the new value is
// moved into its place without the checks of an assignment. Made first, so that a failure to
// make it leaves out null.
template <class... Args>
inline void Make(Value& out, Args&&... args) {
    Value made(std::forward<Args>(args)...);
    new (&out) Value(std::move(made));
}

// Long member names repeat (one per record in a list of records): within one parse, a name over
// the inline limit is stored once, in a text block shared by every member it names. A small table
// keyed by the name's bytes remembers the last block made for each slot.
class NameCache {
public:
    NameCache() = default;
    NameCache(const NameCache&) = delete;
    NameCache& operator=(const NameCache&) = delete;
    ~NameCache() {
        for (detail::TextBlock* block : slots_)
            if (block) Drop(block);
    }

    // A key for a name longer than the inline limit.
    JsonKey Make(std::string_view name) {
        detail::TextBlock*& slot = slots_[Slot(name)];
        if (slot && slot->size == name.size() &&
            std::memcmp(slot->Data(), name.data(), name.size()) == 0) {
            // The blocks of a parse are seen by no other thread until it returns: no atomic
            // update is needed.
            slot->refs.store(slot->refs.load(std::memory_order_relaxed) + 1,
                             std::memory_order_relaxed);
            return JsonKey::Adopt(slot);
        }
        detail::TextBlock* made = detail::TextBlock::Make(name);
        made->refs.store(2, std::memory_order_relaxed);  // the key's share and the table's
        if (slot) Drop(slot);
        slot = made;
        return JsonKey::Adopt(made);
    }

private:
    static constexpr std::size_t kSlots = 64;
    static_assert(JsonKey::kInlineText >= 8, "a long name has eight bytes to read at each end");

    // Names here are longer than the inline limit: their first and last eight bytes and their
    // size sign them.
    static std::size_t Slot(std::string_view name) noexcept {
        std::uint64_t head, tail;
        std::memcpy(&head, name.data(), 8);
        std::memcpy(&tail, name.data() + name.size() - 8, 8);
        std::uint64_t h =
            (head ^ (tail * 0x9E3779B97F4A7C15ull) ^ name.size()) * 0xC2B2AE3D27D4EB4Full;
        return static_cast<std::size_t>(h >> 58);
    }
    static void Drop(detail::TextBlock* block) noexcept {
        const std::size_t refs = block->refs.load(std::memory_order_relaxed);
        if (refs == 1)
            detail::TextBlock::Free(block);
        else
            block->refs.store(refs - 1, std::memory_order_relaxed);
    }

    detail::TextBlock* slots_[kSlots] = {};
};

class Parser {
public:
    Parser(const char* begin, const char* end) : p_(begin), end_(end) {}

    bool ParseDocument(Value& out) {
        SkipSpace();
        if (p_ == end_) return false;
        return ParseValue([&out]() -> Value& { return out; }, 0);
    }

private:
    void SkipSpace() noexcept {
        if (p_ < end_ && !IsSpace(*p_)) return;
        // Most gaps are one space (after ':' or ','); indented text puts a line break and a run
        // of spaces between tokens: find the first byte that is not white space sixteen at a
        // time, with no branch per kind of space.
        if (end_ - p_ >= 2 && !IsSpace(p_[1])) {
            ++p_;
            return;
        }
        while (end_ - p_ >= 16) {
            const unsigned spaces = SpaceMask(p_);
            if (spaces != 0xFFFF) {
                p_ += __builtin_ctz(~spaces);
                return;
            }
            p_ += 16;
        }
        while (p_ < end_ && IsSpace(*p_)) ++p_;
    }

    // One bit per byte of the 16 at p that IsSpace accepts: ' ', or 0x08 to 0x0D but 0x0B.
    static unsigned SpaceMask(const char* p) noexcept {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i low = _mm_sub_epi8(chunk, _mm_set1_epi8('\b'));
        const __m128i controls = _mm_andnot_si128(
            _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\v')),
            _mm_cmpeq_epi8(_mm_min_epu8(low, _mm_set1_epi8('\r' - '\b')), low));
        const __m128i any = _mm_or_si128(controls, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(' ')));
        return static_cast<unsigned>(_mm_movemask_epi8(any));
    }

    bool Literal(const char* word, std::size_t n) noexcept {
        if (static_cast<std::size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
        p_ += n;
        return true;
    }

    // The value at p_ goes into slot(), a null value that holds nothing yet; slot is asked for it
    // only once nothing else is parsed before the value is stored, since a nested container moves
    // the scratch stacks the slots live in. Values are made in their slot, not moved into it: a
    // value just written and read back at once in wider loads stalls the processor.
    template <class Slot>
    bool ParseValue(Slot slot, int depth) {
        switch (*p_) {
            case '{': {
                JsonObjectPtr object;
                if (!ParseObject(object, depth + 1)) return false;
                new (&slot()) Value(std::move(object));
                return true;
            }
            case '[': {
                JsonArrayPtr array;
                if (!ParseArray(array, depth + 1)) return false;
                new (&slot()) Value(std::move(array));
                return true;
            }
            case '"': {
                std::string_view text;
                if (!ParseString(text)) return false;
                if (text.size() <= Value::kInlineText)
                    new (&slot()) Value(text);  // nothing to allocate: cannot fail
                else
                    Make(slot(), text);
                return true;
            }
            case 't':
                if (!Literal("true", 4)) return false;
                new (&slot()) Value(true);
                return true;
            case 'f':
                if (!Literal("false", 5)) return false;
                new (&slot()) Value(false);
                return true;
            case 'n':
                if (!Literal("null", 4)) return false;
                return true;
            default:
                if (*p_ == '-' || (*p_ >= '0' && *p_ <= '9')) return ParseNumber(slot());
                return false;
        }
    }

    // Children are gathered on scratch stacks shared by the whole parse, so that each container
    // is allocated once at its exact size.
    bool ParseObject(JsonObjectPtr& out, int depth) {
        if (depth > JsonLite::kMaxDepth) return false;
        ++p_;  // '{'
        SkipSpace();
        if (p_ < end_ && *p_ == '}') {
            ++p_;
            out = JsonObject::Create();
            return true;
        }
        const std::size_t base = members_.size();
        while (true) {
            if (p_ == end_ || *p_ != '"') return false;
            std::string_view name;
            if (!ParseString(name)) return false;
            const std::size_t at = members_.size();
            if (name.size() <= JsonKey::kInlineText)
                members_.emplace_back(std::piecewise_construct, std::forward_as_tuple(name),
                                      std::forward_as_tuple());
            else
                members_.emplace_back(names_.Make(name), Value());
            SkipSpace();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            SkipSpace();
            if (p_ == end_) return false;
            if (!ParseValue([this, at]() -> Value& { return members_[at].second; }, depth))
                return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == ',') {
                ++p_;
                SkipSpace();
                continue;
            }
            if (*p_ == '}') {
                ++p_;
                out = JsonObject::Create(members_.size() - base);
                out->AdoptMembers(members_.data() + base, members_.data() + members_.size());
                members_.resize(base);
                return true;
            }
            return false;
        }
    }

    bool ParseArray(JsonArrayPtr& out, int depth) {
        if (depth > JsonLite::kMaxDepth) return false;
        ++p_;  // '['
        SkipSpace();
        if (p_ < end_ && *p_ == ']') {
            ++p_;
            out = JsonArray::Create();
            return true;
        }
        const std::size_t base = items_.size();
        while (true) {
            if (p_ == end_) return false;
            const std::size_t at = items_.size();
            items_.emplace_back();
            if (!ParseValue([this, at]() -> Value& { return items_[at]; }, depth)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == ',') {
                ++p_;
                SkipSpace();
                continue;
            }
            if (*p_ == ']') {
                ++p_;
                out = JsonArray::Create(std::make_move_iterator(items_.begin() + base),
                                        std::make_move_iterator(items_.end()));
                items_.resize(base);
                return true;
            }
            return false;
        }
    }

    bool ReadHex4(std::uint32_t& unit) noexcept {
        if (end_ - p_ < 4) return false;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            int d = HexDigit(p_[i]);
            if (d < 0) return false;
            v = (v << 4) | static_cast<std::uint32_t>(d);
        }
        p_ += 4;
        unit = v;
        return true;
    }

    // p_ is on the opening quote. The decoded text is a view of the input when the string has no
    // escape, else of a scratch buffer that the next string reuses.
    bool ParseString(std::string_view& text) {
        ++p_;
        const char* run = p_;
        SkipToQuoteOrBackslash();
        if (p_ == end_) return false;
        if (*p_ == '"') {
            text = std::string_view(run, static_cast<std::size_t>(p_ - run));
            ++p_;
            return true;
        }
        // Escaped: the runs between escapes are copied whole.
        std::string& out = unescaped_;
        out.assign(run, p_);
        while (true) {
            if (p_ == end_) return false;
            if (*p_ == '"') {
                ++p_;
                text = out;
                return true;
            }
            ++p_;  // the backslash
            if (p_ == end_) return false;
            char e = *p_++;
            switch (e) {
                case '"': out.push_back('"'); break;
                case '\\': out.push_back('\\'); break;
                case '/': out.push_back('/'); break;
                case 'b': out.push_back('\b'); break;
                case 'f': out.push_back('\f'); break;
                case 'n': out.push_back('\n'); break;
                case 'r': out.push_back('\r'); break;
                case 't': out.push_back('\t'); break;
                case 'u': {
                    std::uint32_t unit;
                    if (!ReadHex4(unit)) break;  // not a \u escape: dropped with its backslash
                    if (unit >= 0xD800 && unit <= 0xDBFF) {
                        std::uint32_t low;
                        if (end_ - p_ < 6 || p_[0] != '\\' || p_[1] != 'u') return false;
                        p_ += 2;
                        if (!ReadHex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                    }
                    // A lone low surrogate keeps its three-byte form, so nothing is lost.
                    AppendUtf8(out, unit);
                    break;
                }
                default: break;  // unknown escape: dropped with its backslash
            }
            const char* plain = p_;
            SkipToQuoteOrBackslash();
            out.append(plain, p_);
        }
    }

    // Moves p_ to the next quote or backslash, or to the end, sixteen bytes at a time.
    void SkipToQuoteOrBackslash() noexcept {
        const __m128i quote = _mm_set1_epi8('"');
        const __m128i backslash = _mm_set1_epi8('\\');
        while (end_ - p_ >= 16) {
            __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p_));
            unsigned stops = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
                _mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, backslash))));
            if (stops) {
                p_ += __builtin_ctz(stops);
                return;
            }
            p_ += 16;
        }
        while (p_ < end_ && *p_ != '"' && *p_ != '\\') ++p_;
    }

    bool ParseNumber(Value& out) {
        const char* start = p_;
        // Most numbers are short integers: read the digits as they are scanned. Anything else
        // (a fraction, an exponent, a stray sign, 19 digits or more) takes the general way below.
        {
            const char* q = p_;
            const bool negative = q < end_ && *q == '-';
            q += negative;
            const char* digits = q;
            std::uint64_t v = 0;
            while (q < end_ && q - digits < 19 && *q >= '0' && *q <= '9')
                v = v * 10 + static_cast<std::uint64_t>(*q++ - '0');
            if (q != digits && q - digits < 19 && (q == end_ || !IsNumberChar(*q))) {
                p_ = q;
                const auto magnitude = static_cast<std::int64_t>(v);
                new (&out) Value(negative ? -magnitude : magnitude);
                return true;
            }
        }
        bool integral = true;
        while (p_ < end_ && IsNumberChar(*p_)) {
            char c = *p_;
            if (c == '.' || c == 'e' || c == 'E') integral = false;
            ++p_;
        }
        if (integral) {
            std::int64_t v;
            const char* digits = start;
            // from_chars takes a leading '-' but no '+'; a '+' anywhere here is unreadable.
            auto [ptr, ec] = std::from_chars(digits, p_, v);
            if (ec != std::errc() || ptr != p_) return false;
            new (&out) Value(v);
            return true;
        }
        double d;
        auto [ptr, ec] = std::from_chars(start, p_, d);
        if (ptr != p_) return false;
        if (ec == std::errc::result_out_of_range) {
            // Too small underflows to zero as strtod does; too large does not parse.
            std::string token(start, p_);
            d = std::strtod(token.c_str(), nullptr);
            if (std::isinf(d)) return false;
        } else if (ec != std::errc()) {
            return false;
        }
        new (&out) Value(d);
        return true;
    }

    const char* p_;
    const char* end_;
    std::vector<JsonObject::PendingMember> members_;
    NameCache names_;
    std::vector<Value> items_;
    std::string unescaped_;
};

// ---- writing ------------------------------------------------------------------------------------

struct EscapeTable {
    char map[256] = {};
    constexpr EscapeTable() {
        map[static_cast<unsigned char>('"')] = '"';
        map[static_cast<unsigned char>('\\')] = '\\';
        map[static_cast<unsigned char>('\b')] = 'b';
        map[static_cast<unsigned char>('\f')] = 'f';
        map[static_cast<unsigned char>('\n')] = 'n';
        map[static_cast<unsigned char>('\r')] = 'r';
        map[static_cast<unsigned char>('\t')] = 't';
    }
};
constexpr EscapeTable kEscapes;

// Output buffer over a std::string: capacity is checked once per piece, bytes are stored through
// a raw pointer, and the string is trimmed to what was written at the end.
class Out {
public:
    explicit Out(std::string& s) : s_(s), used_(s.size()) {
        s_.resize(std::max<std::size_t>(used_ + 256, s_.capacity()));
        data_ = s_.data();
        capacity_ = s_.size();
    }
    ~Out() { s_.resize(used_); }
    [[gnu::always_inline]] char* Room(std::size_t n) {
        if (capacity_ - used_ < n) Grow(n);
        return data_ + used_;
    }
    [[gnu::always_inline]] void Commit(std::size_t n) { used_ += n; }
    [[gnu::always_inline]] void Put(char c) {
        *Room(1) = c;
        ++used_;
    }
    [[gnu::always_inline]] void Put(const char* p, std::size_t n) {
        std::memcpy(Room(n), p, n);
        used_ += n;
    }
    void Put(std::string_view s) { Put(s.data(), s.size()); }

private:
    [[gnu::noinline]] void Grow(std::size_t n) {
        s_.resize(std::max(s_.size() * 2, used_ + n));
        data_ = s_.data();
        capacity_ = s_.size();
    }

    std::string& s_;
    std::size_t used_;
    char* data_;
    std::size_t capacity_;
};

// A std::string keeps its text in a buffer of at least 16 bytes (the short-string buffer, or a
// heap block of at least the capacity plus the terminator), and so does a value's text, so
// sixteen bytes can always be loaded from either's start. Short texts without a character to
// escape, most keys and many values, are written with one load and one store.
void WriteString(std::string_view s, Out& out);

void WriteStoredText(std::string_view s, Out& out) {
    const std::size_t n = s.size();
    if (n < 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data()));
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(chunk, _mm_set1_epi8(0x1F)), chunk);
        const __m128i special = _mm_or_si128(
            control, _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('"')),
                                  _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\\'))));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(special)) & ((1u << n) - 1);
        if (mask == 0) {
            char* w = out.Room(18);
            w[0] = '"';
            _mm_storeu_si128(reinterpret_cast<__m128i*>(w + 1), chunk);
            w[n + 1] = '"';
            out.Commit(n + 2);
            return;
        }
    }
    WriteString(s, out);
}

void WriteString(std::string_view s, Out& out) {
    const char* p = s.data();
    const char* end = p + s.size();
    // Worst case every byte is escaped.
    char* w = out.Room(s.size() * 2 + 18);
    char* const start = w;
    *w++ = '"';
    // Copy sixteen bytes at a time while none is a quote, a backslash or a control character.
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i lastControl = _mm_set1_epi8(0x1F);
    while (end - p >= 16) {
        __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(chunk, lastControl), chunk);
        __m128i special = _mm_or_si128(
            control, _mm_or_si128(_mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, backslash)));
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(special));
        // The room taken above has space for the whole chunk even when only part of it counts.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(w), chunk);
        if (mask) {
            int n = __builtin_ctz(mask);
            w += n;
            p += n;
            break;
        }
        w += 16;
        p += 16;
    }
    for (; p < end; ++p) {
        char e = kEscapes.map[static_cast<unsigned char>(*p)];
        if (e) {
            *w++ = '\\';
            *w++ = e;
        } else {
            *w++ = *p;
        }
    }
    *w++ = '"';
    out.Commit(static_cast<std::size_t>(w - start));
}

template <class Int>
void WriteInteger(Int v, Out& out) {
    char* w = out.Room(24);
    auto r = std::to_chars(w, w + 24, v);
    out.Commit(static_cast<std::size_t>(r.ptr - w));
}

void AppendExponent(int exponent, Out& out) {
    out.Put('E');
    out.Put(exponent < 0 ? '-' : '+');
    unsigned e = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
    char buf[8];
    auto r = std::to_chars(buf, buf + sizeof buf, e);
    if (r.ptr - buf < 2) out.Put('0');
    out.Put(buf, static_cast<std::size_t>(r.ptr - buf));
}

void WriteDouble(double d, Out& out) {
    if (!std::isfinite(d)) {
        out.Put("null", 4);
        return;
    }
    if (d == 0) {  // both zeros: "-0" would read back as the integer 0 anyway
        out.Put('0');
        return;
    }
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    // buf holds [-]d[.ddd]e(+|-)xx
    const char* p = buf;
    if (*p == '-') {
        out.Put('-');
        ++p;
    }
    char digits[24];
    int n = 0;
    while (*p != 'e') {
        if (*p != '.') digits[n++] = *p;
        ++p;
    }
    int exponent = 0;
    ++p;
    bool negative = *p == '-';
    ++p;
    for (; p < r.ptr; ++p) exponent = exponent * 10 + (*p - '0');
    if (negative) exponent = -exponent;

    if (exponent > -5 && exponent < 15) {
        if (exponent >= 0) {
            if (n <= exponent + 1) {
                out.Put(digits, static_cast<std::size_t>(n));
                for (int i = n; i < exponent + 1; ++i) out.Put('0');
            } else {
                out.Put(digits, static_cast<std::size_t>(exponent + 1));
                out.Put('.');
                out.Put(digits + exponent + 1, static_cast<std::size_t>(n - exponent - 1));
            }
        } else {
            out.Put("0.", 2);
            for (int i = 0; i < -exponent - 1; ++i) out.Put('0');
            out.Put(digits, static_cast<std::size_t>(n));
        }
        return;
    }
    out.Put(digits[0]);
    if (n > 1) {
        out.Put('.');
        out.Put(digits + 1, static_cast<std::size_t>(n - 1));
    }
    AppendExponent(exponent, out);
}

void WriteFloat(float f, Out& out) {
    if (!std::isfinite(f)) {
        out.Put("null", 4);
        return;
    }
    if (f == 0) {
        out.Put('0');
        return;
    }
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::general, 7);
    for (char* p = buf; p < r.ptr; ++p) {
        if (*p == 'e') *p = 'E';
    }
    out.Put(buf, static_cast<std::size_t>(r.ptr - buf));
}

void CheckDepth(int depth) {
    if (depth >= JsonLite::kMaxDepth) throw std::runtime_error("JSON value nests too deeply");
}

void WriteValue(const Value& v, Out& out, int depth) {
    switch (v.Kind()) {
        case ValueKind::Null: out.Put("null", 4); return;
        case ValueKind::Bool:
            if (*v.TryGet<bool>())
                out.Put("true", 4);
            else
                out.Put("false", 5);
            return;
        case ValueKind::Int32: WriteInteger(*v.TryGet<std::int32_t>(), out); return;
        case ValueKind::UInt32: WriteInteger(*v.TryGet<std::uint32_t>(), out); return;
        case ValueKind::Int64: WriteInteger(*v.TryGet<std::int64_t>(), out); return;
        case ValueKind::UInt64: WriteInteger(*v.TryGet<std::uint64_t>(), out); return;
        case ValueKind::Float: WriteFloat(*v.TryGet<float>(), out); return;
        case ValueKind::Double: WriteDouble(*v.TryGet<double>(), out); return;
        case ValueKind::String: WriteStoredText(v.AsString(), out); return;
        case ValueKind::Object: {
            CheckDepth(depth);
            out.Put('{');
            bool first = true;
            for (const auto& [key, value] : *v.ObjectPtr()) {
                if (!first) out.Put(',');
                first = false;
                WriteStoredText(key, out);
                out.Put(':');
                WriteValue(value, out, depth + 1);
            }
            out.Put('}');
            return;
        }
        case ValueKind::Array: {
            CheckDepth(depth);
            out.Put('[');
            bool first = true;
            for (const auto& item : *v.ArrayPtr()) {
                if (!first) out.Put(',');
                first = false;
                WriteValue(item, out, depth + 1);
            }
            out.Put(']');
            return;
        }
        case ValueKind::Record: {
            CheckDepth(depth);
            Value json = v.AsRecord<Record>()->ToJson();
            if (json.IsRecord())
                out.Put("null", 4);
            else
                WriteValue(json, out, depth + 1);
            return;
        }
    }
}

}  // namespace

Value JsonLite::DeserializeObject(std::string_view text) {
    Value result;
    if (!TryDeserializeObject(text, result)) throw std::runtime_error(kInvalid);
    return result;
}

bool JsonLite::TryDeserializeObject(std::string_view text, Value& result) {
    Parser parser(text.data(), text.data() + text.size());
    Value parsed;
    if (!parser.ParseDocument(parsed)) {
        result = Value();
        return false;
    }
    result = std::move(parsed);
    return true;
}

std::string JsonLite::SerializeObject(const Value& value) {
    std::string out;
    SerializeTo(value, out);
    return out;
}

void JsonLite::SerializeTo(const Value& value, std::string& out) {
    Out writer(out);
    WriteValue(value, writer, 0);
}

}  // namespace dova
