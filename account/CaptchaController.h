#pragma once

#include <memory>

#include "core/SingletonStore.h"

namespace dova {

class NetworkController;

/// Fetches a challenge question from the lobby server: the action "captcha.generate" {"type",
/// "identity"} is answered with the event "captcha.generated" {"identity", "id", "question"}
/// (for `Store::Request`); a refused request answers nothing. Main thread only.
class CaptchaController : public SingletonStore<CaptchaController> {
public:
    static constexpr const char* GENERATE_ACTION = "captcha.generate";
    static constexpr const char* GENERATED_EVENT = "captcha.generated";
    static constexpr const char* ROUTE = "lobby.captcha.generate";

    /// A null link means `NetworkController::Instance()`.
    explicit CaptchaController(NetworkController* network = nullptr);
    ~CaptchaController() override;

private:
    NetworkController* network_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace dova
