/*
 * Works in two steps: InferSchema derives a field table from sample JSON objects, and Encode turns
 * a message into bytes by walking it against such a table. Inference pools the values seen for a
 * member, settles on one kind and recurses into nested objects, whose tables sit under
 * "__messages". The Writer looks members up by key, writes a head made of tag and wire type, then
 * the value. Schema and bytes belong together, because tags are numbered anew for each inferred
 * schema. No state is kept between calls.
 */
#include "devserver/DevProtobuf.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>

namespace dova {
namespace {

// Skip stands for a null, for no values or for a mix of kinds; InferMessage gives a member of that
// kind no field.
enum class Kind { Skip, Int, Bool, Double, Text, Object, Array };

Kind KindOf(const Value& v) {
    if (v.IsBool()) return Kind::Bool;
    if (v.IsString()) return Kind::Text;
    if (v.IsObject()) return Kind::Object;
    if (v.IsArray()) return Kind::Array;
    if (v.IsNumber()) {
        const double d = v.NumberAsDouble();
        // The bound lies just under 2^53, up to which a double holds whole numbers exactly. So 7.0
        // is Int, while 7.5, 1e16 and infinity are Double.
        return std::floor(d) == d && std::abs(d) < 9.0e15 ? Kind::Int : Kind::Double;
    }
    return Kind::Skip;
}

/// The common kind of the values: integers with a fraction among them read as doubles; nulls are
/// ignored; anything else mixed (or nothing) is Skip.
Kind CommonKind(const std::vector<Value>& values) {
    Kind common = Kind::Skip;
    for (const Value& v : values) {
        // Must come before KindOf, which gives Skip for a null and would drop the whole member.
        // With it, 1, null, 2.5 yields Double.
        if (v.IsNull()) continue;
        Kind k = KindOf(v);
        if (k == Kind::Skip) return Kind::Skip;
        if (common == Kind::Skip) common = k;
        else if ((common == Kind::Int && k == Kind::Double) || (common == Kind::Double && k == Kind::Int))
            common = Kind::Double;
        else if (common != k) return Kind::Skip;
    }
    return common;
}

JsonObjectPtr Field(const char* option, const std::string& type, int tag) {
    auto field = JsonObject::Create();
    field->Set("option", option);
    field->Set("type", type);
    field->Set("tag", tag);
    return field;
}

// Null tells InferMessage that the kind has no scalar form, so an array of arrays ends in its skip
// branch. Bools share "uInt32", and Writer::Prop writes them as 1 or 0.
const char* ScalarType(Kind kind) {
    switch (kind) {
        case Kind::Int: return "sInt32";
        case Kind::Bool: return "uInt32";
        case Kind::Double: return "double";
        case Kind::Text: return "string";
        default: return nullptr;
    }
}

// Merges the items into one table: a member found in only some of them still gets a field, since
// fields are optional or repeated. For {a:1} and {b:"x", a:2}, a is "sInt32" with tag 1 and b is
// "string" with tag 2.
JsonObjectPtr InferMessage(const std::vector<JsonObjectPtr>& items, int depth) {
    auto proto = JsonObject::Create();
    auto tags = JsonObject::Create();
    auto messages = JsonObject::Create();
    // Keeps the order in which keys are first met, which the sorted map loses; tags are given out
    // in this order.
    std::vector<std::string> order;
    std::map<std::string, std::vector<Value>> values;
    for (const auto& item : items) {
        if (!item) continue;
        for (const auto& [key, value] : *item) {
            if (!values.count(key)) order.push_back(key);
            values[key].push_back(value);
        }
    }
    int tag = 0;
    for (const std::string& key : order) {
        const auto& seen = values[key];
        const Kind kind = CommonKind(seen);
        std::string type;
        const char* option = "optional";
        if (kind == Kind::Object) {
            // Bounds the recursion: objects nested below this depth get no field, and the Writer
            // then passes over them.
            if (depth >= 16) continue;
            std::vector<JsonObjectPtr> inner;
            for (const Value& v : seen) if (v.IsObject()) inner.push_back(v.AsObject());
            // The prefix keeps a member called "string" or "double" from being taken for the
            // scalar type of that name when the Writer compares types.
            type = "m_" + key;
            messages->Set(type, InferMessage(inner, depth + 1));
        } else if (kind == Kind::Array) {
            std::vector<Value> elements;
            for (const Value& v : seen)
                if (v.IsArray()) for (const Value& e : *v.AsArray()) elements.push_back(e);
            // The elements of all arrays seen for the key are judged together, so an empty array
            // in one item does no harm if another item has elements.
            const Kind inner = CommonKind(elements);
            option = "repeated";
            if (inner == Kind::Object) {
                if (depth >= 16) continue;
                std::vector<JsonObjectPtr> objects;
                for (const Value& e : elements) if (e.IsObject()) objects.push_back(e.AsObject());
                type = "m_" + key;
                messages->Set(type, InferMessage(objects, depth + 1));
            } else if (const char* scalar = ScalarType(inner)) {
                type = scalar;
            } else {
                continue;
            }
        } else if (const char* scalar = ScalarType(kind)) {
            type = scalar;
        } else {
            continue;
        }
        // Reached only by members that get a field, so skipped ones leave no gap in the tag
        // numbers.
        ++tag;
        proto->Set(key, Field(option, type, tag));
        tags->Set(std::to_string(tag), key);
    }
    proto->Set("__messages", messages);
    proto->Set("__tags", tags);
    return proto;
}

// Writes seven bits at a time, lowest first, with the high bit set while more follow: 300 becomes
// AC 02. The do-while makes zero one byte instead of none.
void Varint(Bytes& out, std::uint64_t v) {
    do {
        std::uint8_t b = v & 0x7F;
        v >>= 7;
        if (v) b |= 0x80;
        out.push_back(b);
    } while (v);
}

// Writes the raw bytes lowest first on either kind of machine, so the double 1.0 is always 00 00
// 00 00 00 00 F0 3F.
template <class T>
void Fixed(Bytes& out, T value) {
    std::uint8_t raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    for (std::size_t i = 0; i < sizeof(T); ++i)
        out.push_back(raw[std::endian::native == std::endian::little ? i : sizeof(T) - 1 - i]);
}

// Repeated fields of these types go out under a single head; strings and messages get a head for
// each element.
bool IsSimple(const std::string& type) {
    return type == "uInt32" || type == "sInt32" || type == "int32" || type == "float" ||
           type == "double";
}

std::uint32_t WireType(const std::string& type) {
    if (type == "uInt32" || type == "sInt32" || type == "int32") return 0;
    if (type == "double") return 1;
    if (type == "float") return 5;
    return 2;
}

class Writer {
public:
    explicit Writer(const JsonObject& schema) : schema_(schema) {}

    void Message(Bytes& out, const JsonObject& proto, const JsonObject& message) {
        for (const auto& [key, value] : message) {
            const Value field = proto.Get(key);
            // Members without a field are passed over. The "__" test is needed because "__tags"
            // and "__messages" are objects in the table too and would otherwise pass for fields.
            if (!field.IsObject() || key.rfind("__", 0) == 0 || value.IsNull()) continue;
            const std::string option = field.ObjectPtr()->Get("option").AsString();
            const std::string type = field.ObjectPtr()->Get("type").AsString();
            const auto tag = static_cast<std::uint64_t>(field.ObjectPtr()->Get("tag").NumberAsDouble());
            // The low three bits hold the wire type and the rest the tag: a string with tag 3
            // gives 3 * 8 + 2 = 26.
            const std::uint64_t head = (tag << 3) | WireType(type);
            if (option == "repeated") {
                const JsonArray* items = value.ArrayPtr();
                if (!items) throw std::invalid_argument("protobuf: " + key + " is not an array");
                if (items->Count() == 0) continue;
                if (IsSimple(type)) {
                    Varint(out, head);
                    // This is the number of elements, not of bytes: three doubles write 3, not 24.
                    // A reader has to know the element type to find the end.
                    Varint(out, items->Count());
                    for (const Value& item : *items) Prop(out, proto, type, item, key);
                } else {
                    for (const Value& item : *items) {
                        Varint(out, head);
                        Prop(out, proto, type, item, key);
                    }
                }
            } else {
                Varint(out, head);
                Prop(out, proto, type, value, key);
            }
        }
    }

private:
    void Prop(Bytes& out, const JsonObject& proto, const std::string& type, const Value& value,
              const std::string& key) {
        // Bools count as numbers here because inference types them "uInt32". Any other value that
        // is not a number throws, which ends the whole Encode call.
        auto number = [&]() -> double {
            if (value.IsBool()) return value.TryGet<bool>() && *value.TryGet<bool>() ? 1 : 0;
            if (!value.IsNumber()) throw std::invalid_argument("protobuf: " + key + " is not a number");
            return value.NumberAsDouble();
        };
        if (type == "uInt32") {
            const double d = number();
            // Checked before the cast, since turning a negative double such as -5 into an unsigned
            // integer is undefined.
            if (d < 0) throw std::invalid_argument("protobuf: " + key + " is negative");
            Varint(out, static_cast<std::uint64_t>(d));
        } else if (type == "sInt32" || type == "int32") {
            const auto n = static_cast<std::int64_t>(number());
            // Zigzag folds the sign into the lowest bit so that small negative numbers stay short:
            // 5 becomes 10 and -3 becomes 5. "int32" is written the same way.
            Varint(out, (static_cast<std::uint64_t>(n) << 1) ^ static_cast<std::uint64_t>(n >> 63));
        } else if (type == "float") {
            Fixed(out, static_cast<float>(number()));
        } else if (type == "double") {
            Fixed(out, number());
        } else if (type == "string") {
            if (!value.IsString()) throw std::invalid_argument("protobuf: " + key + " is not a text");
            const std::string& text = value.AsString();
            Varint(out, text.size());
            out.insert(out.end(), text.begin(), text.end());
        } else {
            const JsonObject* nested = nullptr;
            // The message's own "__messages" wins over a top-level "message " entry, so equal type
            // names at different levels can have different fields. InferSchema produces only the
            // first form.
            if (const JsonObject* messages = proto.Get("__messages").ObjectPtr())
                nested = messages->Get(type).ObjectPtr();
            if (!nested) nested = schema_.Get("message " + type).ObjectPtr();
            if (!nested) throw std::invalid_argument("protobuf: unknown type " + type);
            if (!value.IsObject()) throw std::invalid_argument("protobuf: " + key + " is not an object");
            // The length stands before the content, so the nested message is built apart first.
            // {score:5} with tag 1 gives 08 0A, written after a length of 2.
            Bytes inner;
            Message(inner, *nested, *value.ObjectPtr());
            Varint(out, inner.size());
            out.insert(out.end(), inner.begin(), inner.end());
        }
    }

    const JsonObject& schema_;
};

}  // namespace

JsonObjectPtr DevProtobuf::InferSchema(const std::string& name, const std::string& member,
                                       const std::vector<JsonObjectPtr>& items) {
    // Wraps the items as {member: [items]} and infers that, which makes the member itself the
    // repeated field with tag 1. Without items the member gets no field, and Encode then writes no
    // bytes for it.
    auto holder = JsonObject::Create();
    holder->Set(member, JsonArray::Create());
    for (const auto& item : items) holder->Get(member).AsArray()->Add(Value(item));
    auto schema = JsonObject::Create();
    schema->Set(name, InferMessage({holder}, 0));
    return schema;
}

Bytes DevProtobuf::Encode(const JsonObjectPtr& schema, const std::string& name,
                          const JsonObjectPtr& message) {
    if (!schema || !message) throw std::invalid_argument("protobuf: no schema or message");
    const JsonObject* proto = schema->Get(name).ObjectPtr();
    if (!proto) throw std::invalid_argument("protobuf: no message " + name);
    Bytes out;
    Writer(*schema).Message(out, *proto, *message);
    return out;
}

}  // namespace dova
