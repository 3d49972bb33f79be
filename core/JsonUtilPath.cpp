// Path parsing, path reads and the existence test.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/JsonPathParser.h"
#include "core/JsonUtil.h"

namespace dova {

namespace json_path {

namespace {

bool IsIndexSpace(char c) noexcept {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

[[noreturn]] void ThrowPathError(std::string_view path) {
    std::string message = "Path can not be \"";
    message.append(path);
    message.append("\".");
    throw std::runtime_error(message);
}

}  // namespace

bool ParseInt32(std::string_view text, std::int32_t& out) noexcept {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsIndexSpace(text[begin])) ++begin;
    while (end > begin && IsIndexSpace(text[end - 1])) --end;
    bool negative = false;
    if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
        negative = text[begin] == '-';
        ++begin;
    }
    if (begin == end) return false;
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        if (value > limit) return false;
    }
    out = static_cast<std::int32_t>(negative ? -value : value);
    return true;
}

Step ParseFront(std::string_view path) {
    if (path.empty()) ThrowPathError(path);
    Step step;
    if (path.front() == JsonUtil::ARRAY_ACCESS_OPERATOR) {
        std::size_t close = path.find(JsonUtil::ARRAY_END_OPERATOR);
        if (close == std::string_view::npos || !ParseInt32(path.substr(1, close - 1), step.index))
            ThrowPathError(path);
        step.isArray = true;
        step.fragmentLength = close + 1;
        if (step.fragmentLength < path.size() &&
            path[step.fragmentLength] == JsonUtil::OBJECT_ACCESS_OPERATOR)
            ++step.fragmentLength;
        return step;
    }
    if (path.front() == JsonUtil::OBJECT_ACCESS_OPERATOR) ThrowPathError(path);
    // A plain loop: find_first_of calls memchr once per character.
    std::size_t stop = std::string_view::npos;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == JsonUtil::OBJECT_ACCESS_OPERATOR || path[i] == JsonUtil::ARRAY_ACCESS_OPERATOR) {
            stop = i;
            break;
        }
    }
    if (stop == std::string_view::npos) {
        step.key = path;
        step.fragmentLength = path.size();
    } else {
        step.key = path.substr(0, stop);
        step.fragmentLength = stop + (path[stop] == JsonUtil::OBJECT_ACCESS_OPERATOR ? 1 : 0);
    }
    return step;
}

Step ParseBack(std::string_view path) {
    if (path.empty()) ThrowPathError(path);
    Step step;
    if (path.back() == JsonUtil::ARRAY_END_OPERATOR) {
        std::size_t open = path.rfind(JsonUtil::ARRAY_ACCESS_OPERATOR);
        if (open == std::string_view::npos ||
            !ParseInt32(path.substr(open + 1, path.size() - open - 2), step.index))
            ThrowPathError(path);
        step.isArray = true;
        step.fragmentLength = path.size() - open;
        return step;
    }
    if (path.back() == JsonUtil::OBJECT_ACCESS_OPERATOR) ThrowPathError(path);
    std::size_t dot = path.rfind(JsonUtil::OBJECT_ACCESS_OPERATOR);
    if (dot == std::string_view::npos) {
        step.key = path;
        step.fragmentLength = path.size();
    } else {
        step.key = path.substr(dot + 1);
        step.fragmentLength = path.size() - dot;
    }
    return step;
}

const Value* Locate(const Value& origin, std::string_view path) {
    const Value* current = &origin;
    while (true) {
        // A plain value or null ends the traversal before the rest of the path is parsed.
        if (!current->IsContainer()) return nullptr;
        Step step = ParseFront(path);
        const Value* child;
        if (const JsonObject* object = current->ObjectPtr()) {
            if (step.isArray) return nullptr;
            child = object->Find(step.key);
            if (!child) return nullptr;
        } else {
            const JsonArray* array = current->ArrayPtr();
            if (!step.isArray) return nullptr;
            if (step.index < 0) ThrowIndexError(step.index);
            if (static_cast<std::size_t>(step.index) >= array->Count()) return nullptr;
            child = &(*array)[static_cast<std::size_t>(step.index)];
        }
        if (step.fragmentLength == path.size()) return child;
        path.remove_prefix(step.fragmentLength);
        current = child;
    }
}

void ThrowOriginError() {
    throw std::runtime_error("Origin must be non-null JsonObject or JsonArray.");
}

void ThrowIndexError(std::int32_t index) {
    throw std::out_of_range("Index " + std::to_string(index) + " is out of range.");
}

}  // namespace json_path

namespace {

JsonAccessor ToAccessor(std::string_view path, const json_path::Step& step, bool fromFront) {
    JsonAccessor accessor;
    accessor.Fragment = std::string(fromFront ? path.substr(0, step.fragmentLength)
                                              : path.substr(path.size() - step.fragmentLength));
    accessor.IsArray = step.isArray;
    accessor.Index = step.index;
    if (!step.isArray) accessor.Key = std::string(step.key);
    return accessor;
}

}  // namespace

JsonAccessor JsonUtil::GetFirstAccessor(std::string_view path) {
    return ToAccessor(path, json_path::ParseFront(path), true);
}

std::string JsonUtil::GetPathWithoutFirstAccessor(std::string_view path,
                                                  const JsonAccessor& firstAccessor) {
    return std::string(path.substr(std::min(firstAccessor.Fragment.size(), path.size())));
}

JsonAccessor JsonUtil::GetLastAccessor(std::string_view path) {
    return ToAccessor(path, json_path::ParseBack(path), false);
}

std::string JsonUtil::GetPathWithoutLastAccessor(std::string_view path,
                                                 const JsonAccessor& lastAccessor) {
    return std::string(
        path.substr(0, path.size() - std::min(lastAccessor.Fragment.size(), path.size())));
}

const Value* JsonUtil::Locate(const Value& origin, std::string_view path) {
    return json_path::Locate(origin, path);
}

bool JsonUtil::OriginExists(const Value& origin, std::string_view path) {
    if (!origin.IsContainer()) json_path::ThrowOriginError();
    json_path::Step step = json_path::ParseBack(path);
    std::string_view parentPath = path.substr(0, path.size() - step.fragmentLength);
    const Value* container = &origin;
    if (!parentPath.empty()) {
        container = json_path::Locate(origin, parentPath);
        if (!container) return false;
    }
    if (step.isArray) {
        const JsonArray* array = container->ArrayPtr();
        // A negative index names nothing, as reads and removals agree.
        return array && step.index >= 0 && static_cast<std::size_t>(step.index) < array->Count();
    }
    const JsonObject* object = container->ObjectPtr();
    return object && object->Contains(step.key);
}

}  // namespace dova
