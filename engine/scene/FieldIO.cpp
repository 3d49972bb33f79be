/*
 * Turns component fields into JSON and back, with both visitors driven by the same VisitFields
 * call. One stack holds the object being filled or read and another the open lists, so records can
 * nest. Node references travel as live handles inside the JSON, while references given as text are
 * collected as paths for the caller. A field of the wrong kind adds a message and keeps its value,
 * and reading goes on with the next one.
 */
#include "engine/scene/FieldIO.h"

#include <charconv>

#include "engine/scene/Node.h"

namespace dova {

namespace {

/// A node reference carried inside a JSON document while a tree is copied.
class NodeRefRecord : public Record {
public:
    explicit NodeRefRecord(NodeHandle target) : target(std::move(target)) {}
    std::string TypeName() const override { return "NodeRef"; }
    NodeHandle target;
};

JsonArrayPtr Floats(std::initializer_list<float> values) {
    auto array = JsonArray::Create();
    for (float v : values) array->Add(static_cast<double>(v));
    return array;
}

// A shorter array leaves the remaining elements of `out` as the caller preset them, which gives
// optional parts their defaults. A non-number can leave `out` half written, so callers pass a
// scratch array and use it only on true.
bool ReadFloats(const Value& value, float* out, std::size_t count, std::size_t minCount) {
    auto* array = value.ArrayPtr();
    if (!array || array->Count() < minCount || array->Count() > count) return false;
    for (std::size_t i = 0; i < array->Count(); ++i) {
        if (!(*array)[i].IsNumber()) return false;
        out[i] = static_cast<float>((*array)[i].NumberAsDouble());
    }
    return true;
}

}  // namespace

bool ParseHtmlColor(std::string_view text, Color& out) {
    if (!text.empty() && text[0] == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" becomes 255, 128, 0,
    // 255.
    unsigned bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        auto part = text.substr(i * 2, 2);
        auto [p, ec] = std::from_chars(part.data(), part.data() + 2, bytes[i], 16);
        // from_chars reports success after one valid digit, so "1G" would pass as 1 without the
        // check of the end pointer.
        if (ec != std::errc{} || p != part.data() + 2) return false;
    }
    out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

void JsonFieldWriter::Field(std::string_view name, bool& value) { Top().Set(name, value); }
void JsonFieldWriter::Field(std::string_view name, int& value) { Top().Set(name, value); }
void JsonFieldWriter::Field(std::string_view name, float& value) {
    Top().Set(name, static_cast<double>(value));
}
void JsonFieldWriter::Field(std::string_view name, std::string& value) { Top().Set(name, value); }
void JsonFieldWriter::Field(std::string_view name, Vec2& v) {
    Top().Set(name, Floats({v.x, v.y}));
}
void JsonFieldWriter::Field(std::string_view name, Vec3& v) {
    Top().Set(name, Floats({v.x, v.y, v.z}));
}
void JsonFieldWriter::Field(std::string_view name, Color& c) {
    Top().Set(name, Floats({c.r, c.g, c.b, c.a}));
}
void JsonFieldWriter::Field(std::string_view name, NodeHandle& value) {
    // An empty or dead handle writes no field at all, so a reader leaves its own handle unchanged.
    if (value) Top().Set(name, std::make_shared<NodeRefRecord>(value));
}
void JsonFieldWriter::Field(std::string_view name, std::vector<std::string>& value) {
    auto array = JsonArray::Create();
    for (auto& s : value) array->Add(s);
    Top().Set(name, array);
}
void JsonFieldWriter::Field(std::string_view name, Value& value) { Top().Set(name, value); }

std::size_t JsonFieldWriter::BeginList(std::string_view name, std::size_t count) {
    auto array = JsonArray::Create();
    Top().Set(name, array);
    // The open list is the same array that was just stored in the object, so items added later
    // show up there.
    lists_.push_back(array);
    return count;
}
void JsonFieldWriter::BeginItem(std::size_t) {
    auto item = JsonObject::Create();
    lists_.back()->Add(item);
    // The stack holds a plain pointer; the array added to above keeps the item alive.
    stack_.push_back(item.get());
}
void JsonFieldWriter::EndItem() { stack_.pop_back(); }
void JsonFieldWriter::EndList() { lists_.pop_back(); }

// An explicit null counts as absent, so it neither changes the value nor reports an error. The top
// of the stack is null for a list item that is not an object, and then its fields all read as
// absent.
const Value* JsonFieldReader::Get(std::string_view name) {
    const JsonObject* top = stack_.back();
    if (!top) return nullptr;
    const Value* v = top->Find(name);
    return v && !v->IsNull() ? v : nullptr;
}

void JsonFieldReader::Fail(std::string_view name, std::string_view expected) {
    errors_.push_back(where_ + ": field \"" + std::string(name) + "\" should be " +
                      std::string(expected));
}

void JsonFieldReader::Field(std::string_view name, bool& value) {
    if (auto* v = Get(name)) {
        if (auto* b = v->TryGet<bool>())
            value = *b;
        else if (v->IsNumber())
            value = v->NumberAsDouble() != 0;
        else
            Fail(name, "true or false");
    }
}
void JsonFieldReader::Field(std::string_view name, int& value) {
    if (auto* v = Get(name)) {
        if (v->IsNumber())
            value = static_cast<int>(v->NumberAsDouble());
        else
            Fail(name, "a number");
    }
}
void JsonFieldReader::Field(std::string_view name, float& value) {
    if (auto* v = Get(name)) {
        if (v->IsNumber())
            value = static_cast<float>(v->NumberAsDouble());
        else
            Fail(name, "a number");
    }
}
void JsonFieldReader::Field(std::string_view name, std::string& value) {
    if (auto* v = Get(name)) {
        if (v->IsString())
            value = v->AsString();
        else
            Fail(name, "text");
    }
}
void JsonFieldReader::Field(std::string_view name, Vec2& value) {
    if (auto* v = Get(name)) {
        float f[2] = {value.x, value.y};
        if (ReadFloats(*v, f, 2, 2))
            value = {f[0], f[1]};
        else
            Fail(name, "[x, y]");
    }
}
void JsonFieldReader::Field(std::string_view name, Vec3& value) {
    if (auto* v = Get(name)) {
        // z is optional and falls back to 0, not to the old value: [1, 2] reads as (1, 2, 0).
        float f[3] = {value.x, value.y, 0};
        if (ReadFloats(*v, f, 3, 2))
            value = {f[0], f[1], f[2]};
        else
            Fail(name, "[x, y, z]");
    }
}
void JsonFieldReader::Field(std::string_view name, Color& value) {
    if (auto* v = Get(name)) {
        // Three numbers are enough for a colour; alpha then stays at this preset 1.
        float f[4] = {1, 1, 1, 1};
        if (v->IsString()) {
            if (!ParseHtmlColor(v->AsString(), value)) Fail(name, "a colour");
        } else if (ReadFloats(*v, f, 4, 3)) {
            value = {f[0], f[1], f[2], f[3]};
        } else {
            Fail(name, "a colour");
        }
    }
}
// A record from JsonFieldWriter already carries the handle, while text is only queued in `paths_`.
// Both kinds keep the address of the field, so the component and its lists must stay in place
// until the caller has finished with the references.
void JsonFieldReader::Field(std::string_view name, NodeHandle& value) {
    auto* v = Get(name);
    if (!v) return;
    if (auto ref = v->AsRecord<NodeRefRecord>()) {
        value = ref->target;
        references_.push_back(&value);
    } else if (v->IsString()) {
        paths_.push_back({&value, v->AsString()});
        references_.push_back(&value);
    } else {
        Fail(name, "a node path");
    }
}
void JsonFieldReader::Field(std::string_view name, std::vector<std::string>& value) {
    auto* v = Get(name);
    if (!v) return;
    auto* array = v->ArrayPtr();
    if (!array) return Fail(name, "a list of texts");
    // Collected aside, so one bad item leaves the old list whole.
    std::vector<std::string> out;
    for (auto& item : *array) {
        if (!item.IsString()) return Fail(name, "a list of texts");
        out.push_back(item.AsString());
    }
    value = std::move(out);
}
void JsonFieldReader::Field(std::string_view name, Value& value) {
    if (auto* v = Get(name)) value = *v;
}

// Without an array the current count is returned, so List keeps its items and visits them with
// nothing to read. The null is pushed all the same, because EndList pops in either case.
std::size_t JsonFieldReader::BeginList(std::string_view name, std::size_t count) {
    const Value* v = Get(name);
    const JsonArray* array = v ? v->ArrayPtr() : nullptr;
    if (v && !array) Fail(name, "a list");
    lists_.push_back(array);
    return array ? array->Count() : count;
}
void JsonFieldReader::BeginItem(std::size_t index) {
    const JsonArray* array = lists_.back();
    stack_.push_back(array ? (*array)[index].ObjectPtr() : nullptr);
}
void JsonFieldReader::EndItem() { stack_.pop_back(); }
void JsonFieldReader::EndList() { lists_.pop_back(); }

}  // namespace dova
