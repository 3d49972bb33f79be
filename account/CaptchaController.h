#pragma once

#include "core/SingletonStore.h"
#include "core/StandInActions.h"

namespace dova {

/// Verification pictures. Until its features are built it only takes its action keys.
class CaptchaController : public SingletonStore<CaptchaController> {
private:
    friend class SingletonStore<CaptchaController>;
    CaptchaController() { RegisterStandInActions(Store::Root(), this, {"captcha.generate"}); }
};

}  // namespace dova
