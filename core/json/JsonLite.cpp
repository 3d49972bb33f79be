/*
 * Reads JSON text into a Value tree and writes a Value tree back as compact JSON. Reading makes
 * one forward pass: a parser moves a cursor over the caller's text, a dispatcher looks at the next
 * character, and objects and arrays call that dispatcher again for their contents. Writing walks
 * the tree recursively and appends to one output string. Both directions stop at the same nesting
 * limit, which bounds the recursion. A failed read travels up as false and becomes an exception
 * only at the throwing entry point, while the writer throws when the tree is too deep.
 */
#include "core/json/JsonLite.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace dova {

namespace {

constexpr const char* kInvalid = "Invalid JSON string";

// Backspace and form feed count as blanks here, beyond the four that the JSON standard allows.
inline bool IsSpace(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\b' || c == '\f';
}

// Only gathers the characters a number may contain; whether they form one is left to from_chars in
// ParseNumber, so "1-2" is collected whole and then refused.
inline bool IsNumberChar(char c) noexcept {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Returns -1 for a character that is not a hex digit, which ReadHex4 tests before it shifts the
// digit in.
inline int HexDigit(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Picks the length by range and spreads the bits, six to each continuation byte. For U+00E9 the
// top bits give 0xC0 | 3 = C3 and the low six give 0x80 | 0x29 = A9. ParseString passes at most
// 0x10FFFF, the largest result of a surrogate pair, so four bytes are enough.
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

// Holds two pointers into text it does not own, so that text must outlive the parser. Methods
// return false on bad input and may leave the cursor part way, so the callers give up instead of
// trying another reading. The output value is assigned only once a whole value has been read.
class Parser {
public:
    Parser(const char* begin, const char* end) : p_(begin), end_(end) {}

    // Empty or blank text fails here, which also gives ParseValue the character it needs. Success
    // means that one value was read; the text after it is not examined.
    bool ParseDocument(Value& out) {
        SkipSpace();
        if (p_ == end_) return false;
        return ParseValue(out, 0);
    }

private:
    void SkipSpace() noexcept {
        while (p_ < end_ && IsSpace(*p_)) ++p_;
    }

    // Compares the remaining length first, so memcmp stays inside the text when it ends in the
    // middle of a word.
    bool Literal(const char* word, std::size_t n) noexcept {
        if (static_cast<std::size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
        p_ += n;
        return true;
    }

    // Requires p_ < end_, since it reads *p_ at once; the callers check that after skipping
    // blanks. The depth passed in is the number of containers already open, so an outermost object
    // or array is parsed at depth 1.
    bool ParseValue(Value& out, int depth) {
        switch (*p_) {
            case '{': return ParseObject(out, depth + 1);
            case '[': return ParseArray(out, depth + 1);
            case '"': {
                std::string s;
                if (!ParseString(s)) return false;
                out = Value(std::move(s));
                return true;
            }
            case 't':
                if (!Literal("true", 4)) return false;
                out = Value(true);
                return true;
            case 'f':
                if (!Literal("false", 5)) return false;
                out = Value(false);
                return true;
            case 'n':
                if (!Literal("null", 4)) return false;
                out = Value();
                return true;
            default:
                if (*p_ == '-' || (*p_ >= '0' && *p_ <= '9')) return ParseNumber(out);
                return false;
        }
    }

    bool ParseObject(Value& out, int depth) {
        if (depth > JsonLite::kMaxDepth) return false;
        ++p_;  // '{'
        auto object = JsonObject::Create();
        SkipSpace();
        if (p_ < end_ && *p_ == '}') {
            ++p_;
            out = Value(std::move(object));
            return true;
        }
        std::string key;
        while (true) {
            if (p_ == end_ || *p_ != '"') return false;
            // The key was moved from in the previous round and ParseString appends, so it has to
            // be emptied first.
            key.clear();
            if (!ParseString(key)) return false;
            SkipSpace();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            SkipSpace();
            if (p_ == end_) return false;
            Value value;
            if (!ParseValue(value, depth)) return false;
            // A repeated key replaces the earlier value but keeps the first one's place:
            // {"a":1,"b":2,"a":3} gives a = 3, then b = 2.
            object->Set(std::move(key), std::move(value));
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == ',') {
                ++p_;
                // The loop then insists on a quote, so a comma right before the closing brace
                // fails.
                SkipSpace();
                continue;
            }
            if (*p_ == '}') {
                ++p_;
                out = Value(std::move(object));
                return true;
            }
            return false;
        }
    }

    bool ParseArray(Value& out, int depth) {
        if (depth > JsonLite::kMaxDepth) return false;
        ++p_;  // '['
        auto array = JsonArray::Create();
        SkipSpace();
        if (p_ < end_ && *p_ == ']') {
            ++p_;
            out = Value(std::move(array));
            return true;
        }
        while (true) {
            if (p_ == end_) return false;
            // Parses straight into the new last slot, with no temporary to move. The reference
            // stays valid because nothing else is added to this array until the call returns;
            // nested arrays have their own storage. On failure the half-filled array is dropped.
            if (!ParseValue(array->Add(Value()), depth)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == ',') {
                ++p_;
                SkipSpace();
                continue;
            }
            if (*p_ == ']') {
                ++p_;
                out = Value(std::move(array));
                return true;
            }
            return false;
        }
    }

    // Moves the cursor only when all four digits are good. After a failure the characters are
    // still there to be read as ordinary text.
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

    // p_ is on the opening quote; appends the decoded text to out.
    bool ParseString(std::string& out) {
        ++p_;
        // Text without escapes, the common case, is copied in one append. The first backslash
        // leads to the slower loop below, which handles one character at a time.
        const char* run = p_;
        while (p_ < end_ && *p_ != '"' && *p_ != '\\') ++p_;
        if (p_ == end_) return false;
        if (*p_ == '"') {
            out.append(run, p_);
            ++p_;
            return true;
        }
        out.append(run, p_);
        while (p_ < end_) {
            char c = *p_++;
            if (c == '"') return true;
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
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
                        // A high surrogate needs a complete second escape of six characters.
                        // Testing the length first keeps p_[0] and p_[1] inside the text.
                        if (end_ - p_ < 6 || p_[0] != '\\' || p_[1] != 'u') return false;
                        p_ += 2;
                        if (!ReadHex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                        // Each half carries ten bits. For D83D DE00 this is 0x10000 + (0x3D << 10)
                        // + 0x200 = 0x1F600, which is written as F0 9F 98 80.
                        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                    }
                    // A lone low surrogate keeps its three-byte form, so nothing is lost.
                    AppendUtf8(out, unit);
                    break;
                }
                default: break;  // unknown escape: dropped with its backslash
            }
        }
        return false;
    }

    // The spelling decides the kind: 100000 becomes an Int64, while 1e5 and 100000.0 become a
    // Double.
    bool ParseNumber(Value& out) {
        const char* start = p_;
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
            // An integer beyond the 64-bit signed range fails the parse and is not turned into a
            // double. The pointer test catches leftovers such as the "-2" of "1-2".
            if (ec != std::errc() || ptr != p_) return false;
            out = Value(v);
            return true;
        }
        double d;
        auto [ptr, ec] = std::from_chars(start, p_, d);
        if (ptr != p_) return false;
        if (ec == std::errc::result_out_of_range) {
            // Too small underflows to zero as strtod does; too large does not parse.
            std::string token(start, p_);
            // from_chars leaves d unset when out of range, so the token is read again, from a copy
            // because strtod needs a terminated string. 1e-999 becomes 0, whereas 1e999 becomes
            // infinite and is refused.
            d = std::strtod(token.c_str(), nullptr);
            if (std::isinf(d)) return false;
        } else if (ec != std::errc()) {
            return false;
        }
        out = Value(d);
        return true;
    }

    const char* p_;
    const char* end_;
};

// ---- writing ------------------------------------------------------------------------------------

struct EscapeTable {
    // Indexed by byte: the letter to write after the backslash, or 0 when the byte is copied as it
    // stands. The unsigned casts keep bytes from 0x80 up from becoming negative indexes where char
    // is signed.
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

// Copies unescaped stretches whole. run marks the first byte not yet written and moves past each
// escaped one, so the append after the loop supplies the tail.
void WriteString(std::string_view s, std::string& out) {
    out.push_back('"');
    const char* p = s.data();
    const char* end = p + s.size();
    const char* run = p;
    for (; p < end; ++p) {
        char e = kEscapes.map[static_cast<unsigned char>(*p)];
        if (e) {
            out.append(run, p);
            out.push_back('\\');
            out.push_back(e);
            run = p + 1;
        }
    }
    out.append(run, end);
    out.push_back('"');
}

template <class Int>
void WriteInteger(Int v, std::string& out) {
    // The longest 64-bit integers take 20 characters, sign included. to_chars adds no terminator,
    // so the length comes from r.ptr.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// Writes the sign and at least two digits: 7 gives E+07, -5 gives E-05 and 100 gives E+100.
void AppendExponent(int exponent, std::string& out) {
    out.push_back('E');
    out.push_back(exponent < 0 ? '-' : '+');
    unsigned e = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
    char buf[8];
    auto r = std::to_chars(buf, buf + sizeof buf, e);
    if (r.ptr - buf < 2) out.push_back('0');
    out.append(buf, r.ptr);
}

// Takes the shortest digits that read back as the same double, then places the decimal point
// itself. A whole value loses its fraction, so 5.0 is written as 5 and reads back as an Int64.
void WriteDouble(double d, std::string& out) {
    if (!std::isfinite(d)) {
        out.append("null");
        return;
    }
    if (d == 0) {  // both zeros: "-0" would read back as the integer 0 anyway
        out.push_back('0');
        return;
    }
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    // buf holds [-]d[.ddd]e(+|-)xx
    const char* p = buf;
    if (*p == '-') {
        out.push_back('-');
        ++p;
    }
    // The shortest form of a double has at most 17 significant digits, so the array cannot
    // overflow.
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

    // Values from 0.0001 up to, but not including, 1E+15 are written without an exponent.
    if (exponent > -5 && exponent < 15) {
        if (exponent >= 0) {
            // All digits lie before the point, so zeros fill the gap: 1500 has digits 15 and
            // exponent 3, and gets 3 + 1 - 2 = 2 zeros.
            if (n <= exponent + 1) {
                out.append(digits, n);
                out.append(static_cast<std::size_t>(exponent + 1 - n), '0');
            } else {
                // The point falls inside the digits: 12.5 has digits 125 and exponent 1, so two go
                // before it and one after.
                out.append(digits, exponent + 1);
                out.push_back('.');
                out.append(digits + exponent + 1, n - exponent - 1);
            }
        } else {
            out.append("0.");
            // 0.0025 has digits 25 and exponent -3, so two zeros follow the point.
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out.append(digits, n);
        }
        return;
    }
    out.push_back(digits[0]);
    if (n > 1) {
        out.push_back('.');
        out.append(digits + 1, n - 1);
    }
    AppendExponent(exponent, out);
}

void WriteFloat(float f, std::string& out) {
    if (!std::isfinite(f)) {
        out.append("null");
        return;
    }
    if (f == 0) {
        out.push_back('0');
        return;
    }
    char buf[40];
    // Seven significant digits keep 0.1f as 0.1 but do not preserve every float: 16777216 becomes
    // 1.677722E+07.
    auto r = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::general, 7);
    for (char* p = buf; p < r.ptr; ++p) {
        if (*p == 'e') *p = 'E';
    }
    out.append(buf, r.ptr);
}

// Switching on the kind first is what makes the unchecked TryGet dereferences valid. Containers
// are shared and can end up holding themselves; the depth test turns such a cycle into an
// exception instead of endless recursion.
void WriteValue(const Value& v, std::string& out, int depth) {
    switch (v.Kind()) {
        case ValueKind::Null: out.append("null"); return;
        case ValueKind::Bool: out.append(*v.TryGet<bool>() ? "true" : "false"); return;
        case ValueKind::Int32: WriteInteger(*v.TryGet<std::int32_t>(), out); return;
        case ValueKind::UInt32: WriteInteger(*v.TryGet<std::uint32_t>(), out); return;
        case ValueKind::Int64: WriteInteger(*v.TryGet<std::int64_t>(), out); return;
        case ValueKind::UInt64: WriteInteger(*v.TryGet<std::uint64_t>(), out); return;
        case ValueKind::Float: WriteFloat(*v.TryGet<float>(), out); return;
        case ValueKind::Double: WriteDouble(*v.TryGet<double>(), out); return;
        case ValueKind::String: WriteString(v.AsString(), out); return;
        case ValueKind::Object: {
            if (depth >= JsonLite::kMaxDepth) throw std::runtime_error("JSON value nests too deeply");
            out.push_back('{');
            bool first = true;
            for (const auto& [key, value] : *v.ObjectPtr()) {
                if (!first) out.push_back(',');
                first = false;
                WriteString(key, out);
                out.push_back(':');
                WriteValue(value, out, depth + 1);
            }
            out.push_back('}');
            return;
        }
        case ValueKind::Array: {
            if (depth >= JsonLite::kMaxDepth) throw std::runtime_error("JSON value nests too deeply");
            out.push_back('[');
            bool first = true;
            for (const auto& item : *v.ArrayPtr()) {
                if (!first) out.push_back(',');
                first = false;
                WriteValue(item, out, depth + 1);
            }
            out.push_back(']');
            return;
        }
        case ValueKind::Record: {
            if (depth >= JsonLite::kMaxDepth) throw std::runtime_error("JSON value nests too deeply");
            // The record supplies a replacement value, which is then written one level deeper. A
            // replacement that is itself a record becomes null, so records cannot keep handing
            // over to one another.
            Value json = v.AsRecord<Record>()->ToJson();
            if (json.IsRecord())
                out.append("null");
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

// On failure the result is reset to null, so a value from an earlier call does not linger.
bool JsonLite::TryDeserializeObject(std::string_view text, Value& result) {
    Parser parser(text.data(), text.data() + text.size());
    // Parsing into a local leaves result untouched until the text has been read, so text may even
    // view a string held by result.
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

// Appends to out without clearing it. If the depth limit throws, the part already written stays
// there.
void JsonLite::SerializeTo(const Value& value, std::string& out) { WriteValue(value, out, 0); }

}  // namespace dova
