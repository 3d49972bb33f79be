#pragma once

namespace dova {

/// Keys of the main currency items and the user types. Item keys are part of the stored data:
/// each names its amount at the store path "user.items.{key}.amount".
class Const {
public:
    static constexpr const char* ITEM_KEY_KCOIN = "kCoin";
    static constexpr const char* ITEM_KEY_LUCK = "luckCard";
    static constexpr const char* ITEM_KEY_CNCARD = "cnCard";
    static constexpr const char* ITEM_KEY_CASH = "cash";
    static constexpr const char* ITEM_KEY_CRYSTAL = "crystal";
    /// Seven days, in seconds: how early an item's expiry is announced.
    static constexpr int ITEM_EXPIRE_REMAIND_TIME = 604800;
    /// Values of "user.type".
    static constexpr const char* USER_TYPE_GUEST = "guest";
    static constexpr const char* USER_TYPE_USER = "user";
    static constexpr const char* USER_TYPE_ROBOT = "robot";
};

}  // namespace dova
