/*
 * Logs advertisement requests without showing anything, and passes the result of a finished
 * advertisement to local listeners first and then to the server, whose reply is run as commands.
 */
#include "social/AdsController.h"

#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "net/CommandController.h"
#include "net/NetworkSeam.h"

namespace dova {

AdsController::AdsController() {
    Store::Root().Register(this, SHOW, [](Store*, ObserverCallbackEventArgs& e) {
        auto placement = JsonUtil::Get<std::string>(e.Context, "placementId", "");
        Log::Information("ads.show: no advertising service for placement " + placement);
    });
}

void AdsController::OnShowed(std::int32_t identity, std::int32_t result) {
    auto done = JsonObject::Create();
    done->Set("identity", identity);
    done->Set("result", result);
    Do(SHOWED, Value(done));
    // The server gets a separate message without the identity; the local event alone carries it.
    auto message = JsonObject::Create();
    message->Set("result", result);
    NetworkSeam::Request("lobby.ads.showed", message,
                         [](const JsonObjectPtr& reply) { CommandController::ProcessMessage(reply); });
}

}  // namespace dova
