#pragma once

#include <string>

namespace dova {

class NetworkController;

/// The server link and the toasts the account windows use: `NetworkController::Instance()`
/// unless a test points them at its own link.
struct AccountLink {
    static NetworkController& Network();
    /// Null: back to `NetworkController::Instance()`.
    static void UseNetwork(NetworkController* network) { network_ = network; }
    /// Pops a toast with only its content ("toast.pop").
    static void Toast(const std::string& content);

private:
    static inline NetworkController* network_ = nullptr;
};

}  // namespace dova
