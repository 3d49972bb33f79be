#pragma once

#include <cstddef>

#include "core/SingletonStore.h"
#include "json/JsonValue.h"
#include "social/RequestGuard.h"

namespace dova {

/// Redemption codes: "redemption.redeem" {identity, "redemptionCode", "captchaId",
/// "captchaAnswer"} sends "lobby.redemption.redeem" and answers "redemption.redeemed"
/// {identity, "successful"}. Codes and answers over their length caps are refused before
/// sending, neither is ever logged, and one redemption is in flight at a time. Main thread only.
class RedemptionController : public SingletonStore<RedemptionController> {
public:
    static constexpr const char* REDEEM = "redemption.redeem";
    static constexpr const char* REDEEMED = "redemption.redeemed";
    static constexpr std::size_t MAX_CODE_LENGTH = 32;
    static constexpr std::size_t MAX_ANSWER_LENGTH = 16;
    static constexpr std::size_t MAX_CAPTCHA_ID_LENGTH = 64;

private:
    friend class SingletonStore<RedemptionController>;
    RedemptionController();
    void OnRedeem(const Value& context);
    RequestGuard _guard;
};

}  // namespace dova
