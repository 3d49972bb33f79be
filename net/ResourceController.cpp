#include "net/ResourceController.h"

#include "core/Configuration.h"
#include "core/DataUtil.h"

namespace dova {

int ResourceController::VersionCode() {
    return Configuration::RES_VERSION_CODE;
}

std::string ResourceController::Version() {
    return DataUtil::ToVersionString(VersionCode());
}

void ResourceController::ProcessMessage(const JsonObjectPtr& message) {
    if (!message) return;
    for (const char* key : {"env", "userEnv"}) {
        if (auto env = message->Get(key).AsObject()) Store::Root().Set(env, "resource");
    }
}

Task ResourceController::Init(JsonObjectPtr reply, std::shared_ptr<Operation> operation) {
    ProcessMessage(reply);
    co_return;
}

}  // namespace dova
