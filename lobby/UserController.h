#pragma once

#include <cstdint>

#include "core/Store.h"

namespace dova {

/// The account controller as far as the server link reads it: whether a player is logged in,
/// and the player's id. Both read the store, where the account controller keeps the user.
class UserController {
public:
    /// True when the store path "user" holds a JSON object.
    static bool Logined() { return Store::Root().GetJsonObject("user") != nullptr; }
    /// The int at "user.uid"; 0 when absent.
    static std::int32_t Id() { return Store::Root().GetInt("user.uid", 0); }
};

}  // namespace dova
