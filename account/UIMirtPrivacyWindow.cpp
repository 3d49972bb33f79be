#include "account/UIMirtPrivacyWindow.h"

#include "core/Cache.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "net/Bridge.h"
#include "ui/UIWindow.h"

namespace dova {

void UIMirtPrivacyWindow::VisitFields(FieldVisitor& v) {
    v.Field("acceptButton", acceptButton);
    v.Field("quitButton", quitButton);
    v.Field("agreementButton", agreementButton);
    v.Field("privacyButton", privacyButton);
}

void UIMirtPrivacyWindow::OnCloseWindow() {
    if (auto* window = GetComponent<UIWindow>()) window->HideWindow();
    Cache::SetString(SHOWN_KEY, "1");
}

void UIMirtPrivacyWindow::OnQuit() {
    Bridge::Instance().ForceQuit();
}

void UIMirtPrivacyWindow::Awake() {
    auto alive = AliveToken();
    auto hook = [alive](ComponentRef<Button>& ref, std::function<void()> action) {
        if (Button* button = ref.Get())
            button->onClick.Subscribe([alive, action = std::move(action)] {
                if (*alive) action();
            });
    };
    hook(acceptButton, [this] { OnCloseWindow(); });
    hook(quitButton, [this] { OnQuit(); });
    hook(agreementButton, [] { Store::Root().Do("user.show.agreement"); });
    hook(privacyButton, [] { Store::Root().Do("user.show.privacy"); });
}

}  // namespace dova
