#include "devserver/DevServer.h"

#include "devserver/DevCoreRoutes.h"
#include "devserver/DevLoginRoutes.h"

namespace dova {

DevServer::DevServer(DevServerOptions options) : options_(std::move(options)) {
    DevGateOptions gate;
    gate.ConnectorPort = [this] { return connector_.Port(); };
    gate.Tag = options_.Tag;
    gate.Env = options_.Env;
    gate.UserEnv = options_.UserEnv;
    gate.ClientToken = options_.ClientToken;
    gate_ = std::make_unique<DevGate>(std::move(gate));
    ConnectorScript script;
    script.HeartbeatSeconds = options_.HeartbeatSeconds;
    connector_.SetScript(script);
    RegisterCoreRoutes(connector_);
    RegisterLoginRoutes(connector_);
    rooms_ = std::make_unique<DevRooms>(connector_);
    rooms_->Register();
}

DevServer::~DevServer() {
    Stop();
}

bool DevServer::Start(std::string* error) {
    if (!connector_.Start(options_.ConnectorPort, error)) return false;
    if (!gate_->Start(options_.GatePort, error)) {
        connector_.Stop();
        return false;
    }
    return true;
}

void DevServer::Stop() {
    gate_->Stop();
    connector_.Stop();
}

void DevServer::SetScenario(const DevScenario& scenario) {
    connector_.SetScenario(scenario);
    if (scenario.Table) rooms_->SetDefaults(DevTableOptions::FromJson(scenario.Table, rooms_->Defaults()));
    gate_->SetScript(scenario.Gate);
}

bool DevServer::LoadScenario(const std::filesystem::path& path, std::string* error) {
    auto scenario = DevScenario::FromFile(path);
    if (!scenario) {
        if (error) *error = scenario.Error();
        return false;
    }
    SetScenario(scenario.Value());
    return true;
}

std::string DevServer::GateUrl() const {
    return "http://127.0.0.1:" + std::to_string(GatePort()) + "/gate/entry";
}

}  // namespace dova
