/*
 * Picks the network link at each call, so a replaced link takes effect at the next call, and
 * raises toasts through the root store.
 */
#include "account/AccountLink.h"

#include <memory>

#include "core/GameToastData.h"
#include "core/Store.h"
#include "net/NetworkController.h"

namespace dova {

NetworkController& AccountLink::Network() {
    return network_ ? *network_ : NetworkController::Instance();
}

void AccountLink::Toast(const std::string& content) {
    Store::Root().Do("toast.pop", Value(std::make_shared<GameToastData>(content)));
}

}  // namespace dova
