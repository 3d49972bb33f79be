// Typed dictionaries: named arguments filed in one list per value kind.
#include <stdexcept>

#include "core/DataUtil.h"
#include "core/JsonPathParser.h"
#include "core/JsonUtil.h"

namespace dova {

namespace {

constexpr std::string_view kKey = "key";
constexpr std::string_view kHash = "hash";
constexpr std::string_view kValues = "values";

// The first entry that names `key`: by its "key" text when it has one, else by "hash".
JsonObject* FindEntry(const JsonArray& list, std::string_view key) {
    bool hashKnown = false;
    std::uint32_t hash = 0;
    for (const Value& item : list) {
        JsonObject* entry = item.ObjectPtr();
        if (!entry) throw std::runtime_error("Typed dictionary entry must be a JsonObject.");
        if (const Value* name = entry->Find(kKey)) {
            const auto text = name->TryGetString();
            if (text && *text == key) return entry;
            continue;
        }
        if (const Value* entryHash = entry->Find(kHash)) {
            if (!hashKnown) {
                hash = DataUtil::GetStringHash(key);
                hashKnown = true;
            }
            if (JsonUtil::ConvertTo<std::uint32_t>(*entryHash, 0) == hash) return entry;
        }
    }
    return nullptr;
}

JsonArrayPtr ArrayMember(JsonObject& object, std::string_view name) {
    if (const Value* found = object.Find(name))
        if (auto array = found->AsArray()) return array;
    auto array = JsonArray::Create();
    object.Set(name, array);
    return array;
}

}  // namespace

std::string_view JsonUtil::DicListName(DicKind kind) {
    switch (kind) {
        case DicKind::String:
            return DIC_STRING_KEY;
        case DicKind::Int:
            return DIC_INT_KEY;
        case DicKind::Double:
            return DIC_DOUBLE_KEY;
        case DicKind::Dic:
            return DIC_DIC_KEY;
        case DicKind::None:
            break;
    }
    return {};
}

JsonObjectPtr JsonUtil::CreateDic(std::string_view type) {
    auto result = JsonObject::Create();
    Set(result, DIC_TYPE_KEY, type);
    return result;
}

std::optional<std::string> JsonUtil::GetDicType(const JsonObjectPtr& dic) {
    return Get<std::optional<std::string>>(dic, DIC_TYPE_KEY);
}

JsonObjectPtr JsonUtil::AddDicValue(const JsonObjectPtr& dic, std::string_view key,
                                    const Value& value) {
    DicKind kind = DicKind::None;
    switch (value.Kind()) {
        case ValueKind::String:
            kind = DicKind::String;
            break;
        case ValueKind::Int32:
            kind = DicKind::Int;
            break;
        case ValueKind::Double:
            kind = DicKind::Double;
            break;
        case ValueKind::Object:
            kind = DicKind::Dic;
            break;
        default:
            throw std::runtime_error("Type of value must be string, int, double, JsonObject.");
    }
    if (!dic) json_path::ThrowOriginError();
    // A nested object is converted before anything is written, so a member of a wrong kind
    // leaves the dictionary as it was.
    Value stored = value;
    if (kind == DicKind::Dic) {
        auto nested = JsonObject::Create();
        for (const auto& [name, memberValue] : *value.ObjectPtr())
            AddDicValue(nested, name, memberValue);
        stored = nested;
    }
    JsonArrayPtr list = ArrayMember(*dic, DicListName(kind));
    JsonObject* entry = FindEntry(*list, key);
    if (!entry) {
        auto created = JsonObject::Create();
        created->Set(kKey, key);
        entry = created.get();
        list->Add(std::move(created));
    }
    ArrayMember(*entry, kValues)->Add(std::move(stored));
    return dic;
}

const JsonArray* JsonUtil::FindDicValues(const JsonObjectPtr& dic, std::string_view key,
                                         DicKind kind) {
    if (!dic) return nullptr;
    const Value* listValue = dic->Find(DicListName(kind));
    const JsonArray* list = listValue ? listValue->ArrayPtr() : nullptr;
    if (!list) return nullptr;
    const JsonObject* entry = FindEntry(*list, key);
    if (!entry) return nullptr;
    const Value* values = entry->Find(kValues);
    if (!values || !values->IsArray())
        throw std::runtime_error("Typed dictionary entry has no values.");
    return values->ArrayPtr();
}

std::vector<Value> JsonUtil::GetDicValues(const JsonObjectPtr& dic, std::string_view key,
                                          std::string_view strType) {
    std::vector<Value> result;
    auto copy = [&](auto values) {
        if (!values) return;
        for (auto& item : *values) result.push_back(ToJsonValue(item));
    };
    if (strType == "string")
        copy(GetDicValues<std::string>(dic, key));
    else if (strType == "int")
        copy(GetDicValues<std::int32_t>(dic, key));
    else if (strType == "double")
        copy(GetDicValues<double>(dic, key));
    else if (strType == "JsonObject")
        copy(GetDicValues<JsonObjectPtr>(dic, key));
    return result;
}

Value JsonUtil::GetDicValue(const JsonObjectPtr& dic, std::string_view key,
                            std::string_view strType) {
    if (strType == "string") return ToJsonValue(GetDicValue<std::string>(dic, key));
    if (strType == "int") return GetDicValue<std::int32_t>(dic, key);
    if (strType == "double") return GetDicValue<double>(dic, key);
    if (strType == "JsonObject") return GetDicValue<JsonObjectPtr>(dic, key);
    return nullptr;
}

bool JsonUtil::DicContainKey(const JsonObjectPtr& dic, std::string_view key,
                             std::string_view strType) {
    if (strType == "string") return DicContainKey<std::string>(dic, key);
    if (strType == "int") return DicContainKey<std::int32_t>(dic, key);
    if (strType == "double") return DicContainKey<double>(dic, key);
    if (strType == "JsonObject") return DicContainKey<JsonObjectPtr>(dic, key);
    return false;
}

}  // namespace dova
