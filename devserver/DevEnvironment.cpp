/*
 * Reads the environment from disk and fills in the gate's address. Load turns a file or a folder
 * into one object through ReadObject, and one part that cannot be read fails the whole load.
 * Resolve walks that object and builds a new tree with the host put in. The loaded tree stays
 * untouched, so it can be resolved again for another address.
 */
#include "devserver/DevEnvironment.h"

#include <algorithm>
#include <vector>

#include "json/JsonLite.h"
#include "core/JsonUtil.h"
#include "core/FileUtil.h"

namespace dova {
namespace {

constexpr std::string_view kHost = "{host}";

// Objects and arrays are rebuilt member by member through recursion, and other values come back as
// they are. Keys are not searched, only values.
Value ResolveValue(const Value& value, const std::string& host) {
    if (value.IsString()) {
        std::string text = value.AsString();
        // The search goes on behind the inserted host, so a host that itself held "{host}" could
        // not make it loop for ever. In "{host}/a" a host of 21 characters moves it on to position
        // 21.
        for (auto at = text.find(kHost); at != std::string::npos; at = text.find(kHost, at))
            text.replace(at, kHost.size(), host), at += host.size();
        return Value(std::move(text));
    }
    if (auto* object = value.ObjectPtr()) {
        auto copy = JsonObject::Create();
        for (const auto& [key, member] : *object) copy->Set(key, ResolveValue(member, host));
        return Value(copy);
    }
    if (auto* array = value.ArrayPtr()) {
        auto copy = JsonArray::Create();
        for (const auto& item : *array) copy->Add(ResolveValue(item, host));
        return Value(copy);
    }
    return value;
}

JsonObjectPtr ReadObject(const std::filesystem::path& file, std::string* error) {
    std::optional<std::string> text;
    try {
        text = CommonUitl::FileUtil::ReadString(file.string());
    } catch (const std::exception& e) {
        if (error) *error = file.string() + ": " + e.what();
        return nullptr;
    }
    if (!text) {
        if (error) *error = file.string() + ": cannot be read";
        return nullptr;
    }
    Value parsed;
    // Valid JSON such as [1] is refused too, because callers merge or hand out an object.
    if (!JsonLite::TryDeserializeObject(*text, parsed) || !parsed.IsObject()) {
        if (error) *error = file.string() + ": not a JSON object";
        return nullptr;
    }
    return parsed.AsObject();
}

}  // namespace

std::filesystem::path DevEnvironment::DefaultFile() {
    return std::filesystem::path(DOVA_DEVSERVER_DATA_DIR) / "env.json";
}

std::filesystem::path DevEnvironment::DefaultFilesFolder() {
    return std::filesystem::path(DOVA_DEVSERVER_DATA_DIR) / "files";
}

JsonObjectPtr DevEnvironment::Load(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec)) return ReadObject(path, error);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(path, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    // Directory order is unspecified, so sorting makes the merge repeatable. Names compare as
    // text: "10.json" comes before "2.json".
    std::sort(files.begin(), files.end());
    auto env = JsonObject::Create();
    for (const auto& file : files) {
        auto part = ReadObject(file, error);
        if (!part) return nullptr;
        (void)JsonUtil::Merge(Value(env), Value(part));
    }
    return env;
}

JsonObjectPtr DevEnvironment::Resolve(const JsonObjectPtr& env, const std::string& host) {
    if (!env) return nullptr;
    return ResolveValue(Value(env), host).AsObject();
}

}  // namespace dova
