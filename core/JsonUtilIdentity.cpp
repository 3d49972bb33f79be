// Request identities and reply codes.
#include "core/DataUtil.h"
#include "core/JsonPathParser.h"
#include "core/JsonUtil.h"

namespace dova {

JsonObjectPtr JsonUtil::CreateIdentity() {
    return CreateIdentity(DataUtil::GenerateIdentity());
}

JsonObjectPtr JsonUtil::CreateIdentity(std::int32_t identity) {
    auto result = JsonObject::Create();
    Set(result, IDENTITY_KEY, identity);
    return result;
}

std::int32_t JsonUtil::GetIdentity(const JsonObjectPtr& origin) {
    return Get<std::int32_t>(origin, IDENTITY_KEY, 0);
}

std::int32_t JsonUtil::ExtractIdentity(const JsonObjectPtr& origin) {
    return Extract<std::int32_t>(origin, IDENTITY_KEY, 0);
}

void JsonUtil::SetIdentity(const JsonObjectPtr& origin) {
    SetIdentity(origin, DataUtil::GenerateIdentity());
}

void JsonUtil::SetIdentity(const JsonObjectPtr& origin, std::int32_t identity) {
    if (!origin) json_path::ThrowOriginError();
    origin->Set(IDENTITY_KEY, identity);
}

bool JsonUtil::ContainsIdentity(const JsonObjectPtr& origin) {
    return GetIdentity(origin) != 0;
}

bool JsonUtil::IsIdentity(const JsonObjectPtr& origin, std::int32_t identity) {
    return IsInt(origin, IDENTITY_KEY, identity);
}

bool JsonUtil::IsInt(const JsonObjectPtr& origin, std::string_view key, std::int32_t value) {
    return origin && origin->Contains(key) && Get<std::int32_t>(origin, key, 0) == value;
}

JsonObjectPtr JsonUtil::CreateCode(std::int32_t code) {
    auto result = JsonObject::Create();
    result->Set(CODE_KEY, code);
    return result;
}

bool JsonUtil::IsCode(const JsonObjectPtr& origin, std::int32_t code) {
    return IsInt(origin, CODE_KEY, code);
}

}  // namespace dova
