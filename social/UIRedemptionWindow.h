#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class InputField;
class Text;

/// The redemption window ("RedemptionWindow"): a code, the captcha question and its answer;
/// "兑 换" raises "redemption.redeem" and shows the outcome. The fields are cut to the
/// controller's length caps, nothing typed is logged, and one redemption waits at a time, until
/// its answer or the request time-out ("兑换超时，请稍后再试").
class UIRedemptionWindow : public Component {
public:
    ComponentRef<InputField> CodeInput;
    ComponentRef<InputField> AnswerInput;
    ComponentRef<Text> Question;
    ComponentRef<Text> Result;
    NodeHandle RedeemButton;
    NodeHandle RefreshButton;
    NodeHandle CloseButton;

    static constexpr double kDefaultTimeoutSeconds = 10;

    void OnClickRedeem();
    void RequestCaptcha();
    [[nodiscard]] bool Waiting() const noexcept { return waiting_; }
    [[nodiscard]] const std::string& CaptchaId() const noexcept { return captchaId_; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Redeemed(const Value& context);
    std::string captchaId_;
    bool waiting_ = false;
    std::int32_t timeout_ = 0;
};

}  // namespace dova
