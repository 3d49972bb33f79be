// Key lists and '/'-separated key paths.
#include <string>
#include <unordered_set>

#include "core/JsonPathParser.h"
#include "core/JsonUtil.h"

namespace dova {

namespace {

class KeyLister {
public:
    KeyLister(std::vector<std::string>& keyList, JsonKeyType keyType)
        : keyList_(keyList), keyType_(keyType), seen_(keyList.begin(), keyList.end()) {}

    void List(const Value& data, const std::string& parentKey) {
        if (const JsonObject* object = data.ObjectPtr()) {
            for (const auto& [name, value] : *object) {
                std::string path = parentKey + name;
                if (keyType_ == JsonKeyType::ALL) Add(path);
                if (value.IsObject()) {
                    if (keyType_ == JsonKeyType::JsonObjecOnly) Add(path);
                    List(value, path + "/");
                } else if (const JsonArray* array = value.ArrayPtr()) {
                    if (keyType_ == JsonKeyType::JsonArrayOnly) Add(path);
                    if (!array->Empty()) ListItems(*array, path + "/[i]");
                } else if (keyType_ == JsonKeyType::ObjectOnly) {
                    Add(path);
                }
            }
        } else if (const JsonArray* array = data.ArrayPtr()) {
            if (!array->Empty()) ListItems(*array, parentKey + "[i]");
        }
    }

private:
    // An array is outlined by its first item.
    void ListItems(const JsonArray& array, const std::string& itemPath) {
        const Value& first = array[0];
        bool add = false;
        switch (keyType_) {
            case JsonKeyType::ALL:
            case JsonKeyType::JsonArrayItemOnly:
                add = true;
                break;
            case JsonKeyType::JsonArrayOnly:
                add = first.IsArray();
                break;
            case JsonKeyType::JsonObjecOnly:
                add = first.IsObject();
                break;
            case JsonKeyType::ObjectOnly:
                add = !first.IsContainer();
                break;
        }
        if (add) Add(itemPath);
        List(first, itemPath + "/");
    }

    void Add(const std::string& path) {
        if (seen_.insert(path).second) keyList_.push_back(path);
    }

    std::vector<std::string>& keyList_;
    JsonKeyType keyType_;
    std::unordered_set<std::string> seen_;
};

template <class Visit>
void ForEachSegment(std::string_view key, Visit&& visit) {
    while (true) {
        std::size_t slash = key.find('/');
        bool last = slash == std::string_view::npos;
        if (!visit(key.substr(0, slash), last) || last) return;
        key.remove_prefix(slash + 1);
    }
}

bool ItemIndex(const JsonArray& array, std::string_view segment, std::size_t& index) {
    std::int32_t parsed = 0;
    if (!json_path::ParseInt32(segment, parsed) || parsed < 0) return false;
    index = static_cast<std::size_t>(parsed);
    return index < array.Count();
}

}  // namespace

void JsonUtil::GetKeyList(const Value& data, std::vector<std::string>& keyList, JsonKeyType keyType,
                          std::string_view parentKey) {
    KeyLister(keyList, keyType).List(data, std::string(parentKey));
}

Value JsonUtil::GetKeyPathStep(const Value& data, std::string_view curKey) {
    if (const JsonObject* object = data.ObjectPtr()) return object->Get(curKey);
    if (const JsonArray* array = data.ArrayPtr()) {
        std::size_t index = 0;
        if (ItemIndex(*array, curKey, index)) return (*array)[index];
    }
    return nullptr;
}

Value JsonUtil::GetValueX(const Value& origin, std::string_view strKey) {
    Value current = origin;
    ForEachSegment(strKey, [&](std::string_view segment, bool) {
        current = GetKeyPathStep(current, segment);
        return !current.IsNull();
    });
    return current;
}

void JsonUtil::SetValueX(const Value& origin, std::string_view key, Value newValue) {
    Value current = origin;
    ForEachSegment(key, [&](std::string_view segment, bool last) {
        if (!last) {
            current = GetKeyPathStep(current, segment);
            return !current.IsNull();
        }
        if (JsonObject* object = current.ObjectPtr()) {
            object->Set(segment, std::move(newValue));
        } else if (JsonArray* array = current.ArrayPtr()) {
            std::size_t index = 0;
            if (ItemIndex(*array, segment, index)) (*array)[index] = std::move(newValue);
        }
        return false;
    });
}

bool JsonUtil::JsonDataEqual(const Value& data1, const Value& data2) {
    return DeepEquals(data1, data2);
}

}  // namespace dova
