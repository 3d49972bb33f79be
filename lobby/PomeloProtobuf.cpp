/*
 * Decodes a binary message into a JSON object by walking the bytes once with a schema at hand.
 * Decode checks the size, finds the message's schema and starts a Reader, whose Message loop reads
 * a tag, looks up the field and calls Read for its value; Read calls Message again for nested
 * messages. The whole recursion shares one cursor and one value counter, while each level gets its
 * own end offset. That end never lies beyond the parent's, and the cursor never passes it, which
 * is what makes the unsigned "bytes left" subtractions valid. Errors leave by exception, so a
 * half-built object is dropped.
 */
#include "lobby/PomeloProtobuf.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace dova {
namespace {

// None means "not a scalar": the type name must then be that of a nested message.
enum class Scalar { None, UInt, SInt, Float, Double, Text };

// Both widths map to one kind, since the varint reader handles up to 64 bits either way.
Scalar ScalarOf(const std::string& type) {
    if (type == "uInt32" || type == "uInt64") return Scalar::UInt;
    if (type == "sInt32" || type == "int32" || type == "sInt64") return Scalar::SInt;
    if (type == "float") return Scalar::Float;
    if (type == "double") return Scalar::Double;
    if (type == "string") return Scalar::Text;
    return Scalar::None;
}

/// The wire type the encoder writes in a tag for a value of the kind.
std::uint32_t WireTypeOf(Scalar kind) {
    // The default covers Text and None, which both start with a byte length.
    switch (kind) {
        case Scalar::UInt:
        case Scalar::SInt:
            return 0;
        case Scalar::Double:
            return 1;
        case Scalar::Float:
            return 5;
        default:
            return 2;
    }
}

// The fewest bytes one value can take; a varint needs at least one.
std::size_t MinimumSize(Scalar kind) {
    return kind == Scalar::Double ? 8 : kind == Scalar::Float ? 4 : 1;
}

bool ValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start a
        // character, such as a stray continuation byte.
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > text.size()) return false;
        std::uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (std::size_t k = 1; k < n; ++k) {
            const auto t = static_cast<unsigned char>(text[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (t & 0x3F);
        }
        // Indexed by sequence length, the smallest code point that needs it. The bytes C0 80
        // decode to 0, below 0x80, and are refused as overlong; surrogates and values past
        // 0x10FFFF are refused too.
        static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n;
    }
    return true;
}

// Serves a single Decode call: it only refers to the schema and the bytes, so both must outlive
// it.
class Reader {
public:
    Reader(const JsonObject& schema, std::span<const std::uint8_t> bytes)
        : _schema(schema), _bytes(bytes) {}

    // Reads fields from the cursor up to the offset `end`; an empty range gives an empty object.
    // The top level has depth 0, and the depth test comes first so that hostile nesting cannot
    // exhaust the call stack.
    JsonObjectPtr Message(const JsonObject& proto, std::size_t end, int depth) {
        if (depth > PomeloProtobufDecoder::MAX_DEPTH) Fail("messages nested too deep");
        auto out = JsonObject::Create();
        const JsonObject* tags = Object(proto.Get("__tags"));
        while (_at < end) {
            const std::size_t fieldAt = _at;
            // The low three bits are the wire type and the rest the tag: 18 is tag 2 with wire
            // type 2.
            const std::uint64_t head = Varint(end);
            const std::uint64_t tag = head >> 3;
            const Value* name = tags ? tags->Find(std::to_string(tag)) : nullptr;
            if (!name || !name->IsString()) Fail("unknown tag " + std::to_string(tag), fieldAt);
            const JsonObject* field = Object(proto.Get(name->AsString()));
            if (!field) Fail("no field " + name->AsString(), fieldAt);
            const Value option = field->Get("option");
            const Value type = field->Get("type");
            if (!option.IsString() || !type.IsString())
                Fail("field " + name->AsString() + " has no option or type", fieldAt);
            const Scalar kind = ScalarOf(type.AsString());
            const JsonObject* nested = kind == Scalar::None ? Nested(proto, type.AsString()) : nullptr;
            if (kind == Scalar::None && !nested)
                Fail("unknown type " + type.AsString() + " of " + name->AsString(), fieldAt);
            // Checked before the value is read, because a schema that disagrees with the bytes
            // would make every later offset wrong.
            if ((head & 7) != WireTypeOf(kind))
                Fail("wrong wire type for " + name->AsString(), fieldAt);
            const std::string& o = option.AsString();
            if (o == "required" || o == "optional") {
                out->Set(name->AsString(), Read(kind, nested, end, depth));
            } else if (o == "repeated") {
                // Texts and nested messages come with one tag per item, so a later tag must find
                // and extend the list begun by an earlier one.
                Value* list = out->Find(name->AsString());
                if (!list || !list->IsArray()) list = &out->Set(name->AsString(), JsonArray::Create());
                JsonArray& items = *list->AsArray();
                if (kind == Scalar::None || kind == Scalar::Text) {
                    items.Add(Read(kind, nested, end, depth));
                } else {
                    const std::uint64_t count = Varint(end);
                    // Refuses an impossible count before any item is added: with 20 bytes left, at
                    // most 20 / 8 = 2 doubles fit. Dividing, rather than multiplying the count,
                    // avoids overflow.
                    if (count > (end - _at) / MinimumSize(kind))
                        Fail("count " + std::to_string(count) + " beyond the bytes left", fieldAt);
                    for (std::uint64_t i = 0; i < count; ++i) items.Add(Read(kind, nullptr, end, depth));
                }
            } else {
                Fail("unknown option " + o + " of " + name->AsString(), fieldAt);
            }
        }
        if (_at != end) Fail("a field runs past its message");
        return out;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const { Fail(what, _at); }
    [[noreturn]] void Fail(const std::string& what, std::size_t at) const {
        throw PomeloProtobufError("protobuf: " + what + " at byte " + std::to_string(at));
    }

    static const JsonObject* Object(const Value& v) { return v.IsObject() ? v.ObjectPtr() : nullptr; }

    // Searches the scope of the directly enclosing message, not those further out, before the top
    // level.
    const JsonObject* Nested(const JsonObject& proto, const std::string& type) const {
        if (const JsonObject* messages = Object(proto.Get("__messages")))
            if (const JsonObject* found = Object(messages->Get(type))) return found;
        return Object(_schema.Get("message " + type));
    }

    // Counts across the whole tree, since one Reader serves all nesting levels.
    void Count() {
        if (++_values > PomeloProtobufDecoder::MAX_VALUES) Fail("too many values");
    }

    // Seven bits per byte, lowest group first, with the high bit set while more follow: AC 02
    // gives 44 + (2 << 7) = 300.
    std::uint64_t Varint(std::size_t end) {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (_at >= end) Fail("a number runs past its message");
            const std::uint8_t b = _bytes[_at++];
            // The tenth byte has room for bit 63 alone; higher bits would be lost in the shift.
            if (shift == 63 && (b & 0x7E)) Fail("a number beyond 64 bits");
            value |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return value;
        }
        Fail("a number beyond 64 bits");
    }

    // The comparison is made in 64 bits before the cast, so a huge length cannot be cut down to
    // one that seems to fit.
    std::size_t Length(std::size_t end) {
        const std::size_t at = _at;
        const std::uint64_t length = Varint(end);
        if (length > end - _at) Fail("length " + std::to_string(length) + " beyond the bytes left", at);
        return static_cast<std::size_t>(length);
    }

    template <class T>
    T Fixed(std::size_t end) {
        if (end - _at < sizeof(T)) Fail("a number runs past its message");
        std::uint8_t raw[sizeof(T)];
        for (std::size_t i = 0; i < sizeof(T); ++i)  // little-endian on the wire
            raw[i] = _bytes[_at + (std::endian::native == std::endian::little ? i : sizeof(T) - 1 - i)];
        _at += sizeof(T);
        T value;
        std::memcpy(&value, raw, sizeof(T));
        // JSON has no NaN or infinity. The cursor has already moved, so the size is subtracted to
        // report where the number starts.
        if (!std::isfinite(value)) Fail("a number that is not finite", _at - sizeof(T));
        return value;
    }

    Value Read(Scalar kind, const JsonObject* nested, std::size_t end, int depth) {
        Count();
        switch (kind) {
            case Scalar::UInt: {
                const std::uint64_t v = Varint(end);
                // Values that fit stay signed 64-bit integers; only larger ones use the unsigned
                // form.
                if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                    return Value(static_cast<std::int64_t>(v));
                return Value(static_cast<unsigned long long>(v));
            }
            case Scalar::SInt: {
                const std::uint64_t v = Varint(end);
                // Undoes zigzag: the lowest bit selects an all-ones mask, so 3 becomes 1 ^ -1 =
                // -2, and 4 becomes 2.
                return Value(static_cast<std::int64_t>((v >> 1) ^ (~(v & 1) + 1)));
            }
            case Scalar::Float:
                return Value(static_cast<double>(Fixed<float>(end)));
            case Scalar::Double:
                return Value(Fixed<double>(end));
            case Scalar::Text: {
                const std::size_t length = Length(end);
                std::string text(reinterpret_cast<const char*>(_bytes.data() + _at), length);
                // Tested before the cursor moves, so the error names the start of the text.
                if (!ValidUtf8(text)) Fail("text that is not UTF-8");
                _at += length;
                return Value(std::move(text));
            }
            case Scalar::None:
                break;
        }
        // A statement of its own because Length moves the cursor, and the nested end counts from
        // behind the length prefix.
        const std::size_t length = Length(end);
        return Value(Message(*nested, _at + length, depth + 1));
    }

    const JsonObject& _schema;
    std::span<const std::uint8_t> _bytes;
    std::size_t _at = 0;
    std::size_t _values = 0;
};

}  // namespace

PomeloProtobufDecoder::PomeloProtobufDecoder(JsonObjectPtr schema) : _schema(std::move(schema)) {
    if (!_schema) throw std::invalid_argument("PomeloProtobufDecoder: null schema");
}

JsonObjectPtr PomeloProtobufDecoder::Decode(std::string_view name,
                                            std::span<const std::uint8_t> bytes) const {
    if (bytes.size() > MAX_BYTES)
        throw PomeloProtobufError("protobuf: " + std::to_string(bytes.size()) + " bytes exceed the limit");
    const Value proto = _schema->Get(name);
    if (!proto.IsObject()) throw PomeloProtobufError("protobuf: no message " + std::string(name));
    // A fresh Reader for each call keeps the cursor and the counter out of the decoder itself.
    Reader reader(*_schema, bytes);
    return reader.Message(*proto.ObjectPtr(), bytes.size(), 0);
}

}  // namespace dova
