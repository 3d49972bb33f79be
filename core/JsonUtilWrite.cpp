// Path writes, removals, flattening, merging, renaming and copying.
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "core/DataUtil.h"
#include "core/JsonPathParser.h"
#include "core/JsonUtil.h"

namespace dova {

namespace {

using json_path::Step;

constexpr const char* kArrayOnObject = "JsonArray accessor can not be used by JsonObject.";
constexpr const char* kObjectOnArray = "JsonObject accessor can not be used by JsonArray.";

std::string_view ParentOf(std::string_view path, const Step& step) {
    return path.substr(0, path.size() - step.fragmentLength);
}

// Server-supplied paths reach the writer, so padding is capped; an existing longer array may
// still be written below its count.
void CheckGrowth(const Step& step, std::size_t count) {
    if (step.index > JsonUtil::MAX_ARRAY_INDEX && static_cast<std::size_t>(step.index) >= count)
        json_path::ThrowIndexError(step.index);
}

// Raises what a write of `path` would raise, changing nothing; lets a rename refuse a new path
// before it removes the old value.
void CheckWritable(const Value& origin, std::string_view path) {
    Step step = json_path::ParseBack(path);
    std::string_view parentPath = ParentOf(path, step);
    const Value* container = &origin;
    if (parentPath.empty()) {
        if (step.isArray && origin.IsObject()) throw std::runtime_error(kArrayOnObject);
        if (!step.isArray && origin.IsArray()) throw std::runtime_error(kObjectOnArray);
    } else {
        container = json_path::Locate(origin, parentPath);
        bool usable = container && (step.isArray ? container->IsArray() : container->IsObject());
        if (!usable) {
            CheckWritable(origin, parentPath);
            container = nullptr;
        }
    }
    if (step.isArray) {
        if (step.index < 0) json_path::ThrowIndexError(step.index);
        CheckGrowth(step, container ? container->ArrayPtr()->Count() : 0);
    }
}

void Flatten(const Value& origin, std::string& path, JsonObject& result) {
    const std::size_t mark = path.size();
    if (const JsonObject* object = origin.ObjectPtr()) {
        for (const auto& [name, value] : *object) {
            if (mark != 0) path.push_back(JsonUtil::OBJECT_ACCESS_OPERATOR);
            path.append(name);
            Flatten(value, path, result);
            path.resize(mark);
        }
        return;
    }
    if (const JsonArray* array = origin.ArrayPtr()) {
        for (std::size_t i = 0; i < array->Count(); ++i) {
            path.push_back(JsonUtil::ARRAY_ACCESS_OPERATOR);
            path.append(std::to_string(i));
            path.push_back(JsonUtil::ARRAY_END_OPERATOR);
            Flatten((*array)[i], path, result);
            path.resize(mark);
        }
        return;
    }
    result.Set(std::string_view(path), origin);
}

template <class Wide>
Wide WrappingAdd(Wide a, Wide b) {
    using U = std::make_unsigned_t<Wide>;
    return static_cast<Wide>(static_cast<U>(a) + static_cast<U>(b));
}

}  // namespace

std::optional<std::string> JsonUtil::OriginSet(const Value& origin, std::string_view path,
                                               Value value, bool isDelta) {
    if (!origin.IsContainer()) json_path::ThrowOriginError();
    Step step = json_path::ParseBack(path);
    std::string_view parentPath = ParentOf(path, step);
    std::optional<std::string> created;

    if (step.isArray) {
        JsonArrayPtr container;
        if (parentPath.empty()) {
            if (origin.IsObject()) throw std::runtime_error(kArrayOnObject);
            container = origin.AsArray();
        } else {
            const Value* found = json_path::Locate(origin, parentPath);
            if (found) container = found->AsArray();
            if (!container) {
                CheckGrowth(step, 0);
                container = JsonArray::Create();
                created = OriginSet(origin, parentPath, container, false);
                if (!created) created = std::string(parentPath);
            }
        }
        CheckGrowth(step, container->Count());
        if (step.index >= 0) {
            const auto index = static_cast<std::size_t>(step.index);
            if (container->Count() <= index) {
                container->Reserve(index + 1);
                while (container->Count() <= index) container->Add(nullptr);
            }
        }
        if (step.index < 0) json_path::ThrowIndexError(step.index);
        Value& item = (*container)[static_cast<std::size_t>(step.index)];
        if (isDelta && DataUtil::IsNumeric(item) && DataUtil::IsNumeric(value))
            value = CalculateIncrement(item, value);
        item = std::move(value);
        return created;
    }

    JsonObjectPtr container;
    if (parentPath.empty()) {
        if (origin.IsArray()) throw std::runtime_error(kObjectOnArray);
        container = origin.AsObject();
    } else {
        const Value* found = json_path::Locate(origin, parentPath);
        if (found) container = found->AsObject();
        if (!container) {
            container = JsonObject::Create();
            created = OriginSet(origin, parentPath, container, false);
            if (!created) created = std::string(parentPath);
        }
    }
    if (isDelta && DataUtil::IsNumeric(value)) {
        if (const Value* stored = container->Find(step.key); stored && DataUtil::IsNumeric(*stored))
            value = CalculateIncrement(*stored, value);
    }
    container->Set(step.key, std::move(value));
    return created;
}

Value JsonUtil::CalculateIncrement(const Value& value, const Value& increment) {
    auto either = [&](ValueKind kind) { return value.Kind() == kind || increment.Kind() == kind; };
    // Only numbers add up: text is never parsed into a number here.
    if (DataUtil::IsNumeric(value) && DataUtil::IsNumeric(increment)) {
        if (either(ValueKind::Double))
            return ConvertTo<double>(value) + ConvertTo<double>(increment);
        if (either(ValueKind::Float)) return ConvertTo<float>(value) + ConvertTo<float>(increment);
        if (either(ValueKind::Int64))
            return WrappingAdd(ConvertTo<std::int64_t>(value), ConvertTo<std::int64_t>(increment));
        if (either(ValueKind::Int32))
            return WrappingAdd(ConvertTo<std::int32_t>(value), ConvertTo<std::int32_t>(increment));
    }
    throw std::runtime_error(std::string("Do not support \"") + KindName(value.Kind()) + "\" + \"" +
                             KindName(increment.Kind()) + "\".");
}

bool JsonUtil::OriginUnset(const Value& origin, std::string_view path) {
    if (!origin.IsContainer()) json_path::ThrowOriginError();
    Step step = json_path::ParseBack(path);
    std::string_view parentPath = ParentOf(path, step);
    const Value* container = &origin;
    if (!parentPath.empty()) {
        container = json_path::Locate(origin, parentPath);
        if (!container) return false;
    }
    if (step.isArray) {
        JsonArray* array = container->ArrayPtr();
        if (!array) return false;
        if (step.index >= 0 && static_cast<std::size_t>(step.index) >= array->Count()) return false;
        if (step.index < 0) json_path::ThrowIndexError(step.index);
        array->RemoveAt(static_cast<std::size_t>(step.index));
        return true;
    }
    JsonObject* object = container->ObjectPtr();
    return object && object->Remove(step.key);
}

void JsonUtil::OriginFlatten(const Value& origin, std::string_view path, JsonObject& result) {
    std::string buffer(path);
    Flatten(origin, buffer, result);
}

std::vector<std::string> JsonUtil::OriginMerge(const Value& origin, const Value& other) {
    if (!origin.IsContainer()) json_path::ThrowOriginError();
    std::vector<std::string> updated;
    if (other.IsNull()) return updated;
    JsonObject leaves;
    OriginFlatten(other, {}, leaves);
    std::unordered_set<std::string> seen;
    for (const auto& [leafPath, leafValue] : leaves) {
        std::optional<std::string> created = OriginSet(origin, leafPath, leafValue, false);
        std::string changed = created ? std::move(*created) : leafPath;
        if (seen.insert(changed).second) updated.push_back(std::move(changed));
    }
    return updated;
}

JsonObjectPtr JsonUtil::Append(const JsonObjectPtr& origin, std::string_view path, Value value) {
    Set(origin, path, std::move(value));
    return origin;
}

JsonArrayPtr JsonUtil::Append(const JsonArrayPtr& origin, std::string_view path, Value value) {
    Set(origin, path, std::move(value));
    return origin;
}

void JsonUtil::Rename(const Value& origin, std::string_view path, std::string_view newPath) {
    if (path == newPath) return;
    Value moved = Get<Value>(origin, path, nullptr);
    if (!OriginExists(origin, path)) return;
    // Refuse a new path that cannot be written before the value leaves its old place, so a
    // failing rename loses nothing; the move itself keeps the remove-then-write order, which is
    // what makes renames within one array or into a descendant path well defined.
    CheckWritable(origin, newPath);
    if (Unset(origin, path)) Set(origin, newPath, std::move(moved));
}

JsonObjectPtr JsonUtil::Copy(const JsonObjectPtr& origin) {
    if (!origin) return nullptr;
    auto copy = JsonObject::Create();
    copy->Reserve(origin->Count());
    for (const auto& [name, value] : *origin) copy->Set(std::string_view(name), Copy(value));
    return copy;
}

JsonArrayPtr JsonUtil::Copy(const JsonArrayPtr& origin) {
    if (!origin) return nullptr;
    auto copy = JsonArray::Create();
    copy->Reserve(origin->Count());
    for (const Value& item : *origin) copy->Add(Copy(item));
    return copy;
}

Value JsonUtil::Copy(const Value& origin) {
    if (origin.IsObject()) return Copy(origin.AsObject());
    if (origin.IsArray()) return Copy(origin.AsArray());
    return origin;
}

}  // namespace dova
